"""Sound recipes and how they are baked.

A sound is a mix of layers, each made by one tool and placed at a time offset:
  Notes  a tune: (note, seconds) pairs played one after another on a sox synth voice
  Synth  one sox synth call (sweeps, noises) with effects
  Say    a line spoken by espeak-ng, with sox effects (pitch, echo)
The mix gets master effects (always normalised) and is encoded to MP3 by lame.
"""

from __future__ import annotations

import re
import shutil
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

RATE = 44100
NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def semitones(note: str) -> int:
    """'C5' -> semitones from A4 (440 Hz); sharps as 'C#5', flats as 'Bb4'."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", note)
    if not m:
        raise ValueError(f"bad note {note}")
    n = NOTE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + 12 * (int(m.group(3)) - 4)
    return n


@dataclass(frozen=True)
class Notes:
    notes: tuple  # ((note or chord "C5+E5" or None for a rest, seconds), ...)
    voice: str = "pluck"
    fx: tuple = ()
    at: float = 0.0
    vol: float = 1.0
    tail: float = 0.04  # fade at the end of every note, so notes never end in a click


@dataclass(frozen=True)
class Synth:
    args: tuple  # what follows "synth", for example (0.3, "sine", "300-900")
    fx: tuple = ()
    at: float = 0.0
    vol: float = 1.0


@dataclass(frozen=True)
class Say:
    text: str
    voice: str = "en-us+f4"
    pitch: int = 70
    speed: int = 150
    fx: tuple = ()
    at: float = 0.0
    vol: float = 1.0


@dataclass(frozen=True)
class Sound:
    name: str
    note: str  # what a listener should hear
    layers: tuple
    master: tuple = ()  # sox effects on the mix
    level: float = -1.0  # normalised peak, dB
    bitrate: int = 96


def _s(v) -> str:
    return f"{v:.4f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def note_cmd(note, dur: float, voice: str, tail: float) -> str:
    base = f"sox -n -r {RATE} -c 1 -b 16 -p"
    if note is None:
        return f"{base} trim 0 {_s(dur)}"
    tones = [f"%{semitones(n)}" for n in note.split("+")]
    synths = " ".join(f"synth {_s(dur)} {voice} {t}" if i == 0 else f"synth {_s(dur)} {voice} mix {t}" for i, t in enumerate(tones))
    gain = " gain -3" if len(tones) > 1 else ""
    return f"{base} {synths}{gain} fade 0.004 {_s(dur)} {_s(min(tail, dur / 2))}"


def layer_commands(layer, out: Path, tmp: Path) -> list[list[str]]:
    if isinstance(layer, Notes):
        ins = [f"|{note_cmd(n, d, layer.voice, layer.tail)}" for n, d in layer.notes]
        return [["sox", *ins, "-r", str(RATE), "-c", "1", "-b", "16", str(out), *map(_s, layer.fx), "pad", _s(layer.at)]]
    if isinstance(layer, Synth):
        return [["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", str(out), "synth", *map(_s, layer.args), *map(_s, layer.fx), "pad", _s(layer.at)]]
    if isinstance(layer, Say):
        raw = tmp / (out.stem + "_say.wav")
        return [
            ["espeak-ng", "-v", layer.voice, "-p", str(layer.pitch), "-s", str(layer.speed), "-a", "180", "-w", str(raw), layer.text],
            ["sox", str(raw), "-r", str(RATE), "-c", "1", "-b", "16", str(out), *map(_s, layer.fx), "pad", _s(layer.at)],
        ]
    raise TypeError(layer)


def bake(snd: Sound, path: Path, work: Path):
    tmp = work / "snd" / path.stem.replace(" ", "_")
    if tmp.exists():
        shutil.rmtree(tmp)
    tmp.mkdir(parents=True)
    mix_in = []
    for i, layer in enumerate(snd.layers):
        out = tmp / f"l{i}.wav"
        for cmd in layer_commands(layer, out, tmp):
            _run(cmd)
        mix_in += ["-v", _s(layer.vol), str(out)]
    wav = tmp / "mix.wav"
    head = ["sox", "-m", *mix_in] if len(snd.layers) > 1 else ["sox", *mix_in]
    _run([*head, str(wav), *map(_s, snd.master), "norm", _s(snd.level)])
    mp3 = tmp / "out.mp3"
    _run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(snd.bitrate), str(wav), str(mp3)])
    mp3.replace(path)
    shutil.rmtree(tmp, ignore_errors=True)


def _run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)[:300]} -> {r.stderr.strip()[:400]}")


def job(snd: Sound, source: str, work: Path, Job, digest):
    return Job(out=snd.name, kind="sound", key=digest("mp3", repr(snd)), run=lambda path, s=snd: bake(s, path, work), source=source, note=snd.note)
