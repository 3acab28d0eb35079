"""Sound recipes and how they are baked.

A sound is a mix of layers, each made by one tool and placed at a time offset:
  Notes  a tune: (note, seconds) pairs played one after another on a sox synth voice
  Synth  one sox synth call (sweeps, noises) with effects
  Speak  a line spoken by festival's HTS voice, lifted to a child's pitch by rubberband
  Say    a robot-like line from espeak-ng, with sox effects (not for words a child must follow)
The mix gets master effects (always normalised) and is encoded to MP3 by lame. A sound that
loops is also written as a WAV of exactly its length (the MP3 encoder pads the end with about
26 ms of silence, which would be heard as a gap each time round); the sound backend prefers that
WAV. A sound with a Speak layer is a voice: the mixer lowers the music and the jingles while a
voice plays (see mix_rules).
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
class Speak:
    """A spoken line. festival's HTS voice (an adult woman, very clear) is made child-like by
    rubberband: `formant` semitones move pitch and formants together (a smaller mouth), then
    `pitch` more semitones raise the pitch alone with the formants kept, so the words stay as
    clear as the original voice (tools/voice_check measures that)."""

    text: str
    pitch: float = 5.0
    formant: float = 1.0
    stretch: float = 1.0  # >1 speaks slower
    fx: tuple = ()
    at: float = 0.0
    vol: float = 1.0


# Every spoken line is evened out (quiet syllables brought up, peaks held) so that it carries
# over the music at the same peak level. No reverb or EQ: both cost the recogniser words.
SPEECH_FX = ("highpass", 120, "compand", "0.01,0.15", "6:-60,-40,-30,-14,-10,-8", "-4", "-60", "0.02")

# The voices of the game: a cheering child, and the patients (a boy a little lower than a girl).
CHEER_VOICE = dict(pitch=5.0, formant=1.0)
GIRL_VOICE = dict(pitch=5.0, formant=1.0, stretch=1.05)
BOY_VOICE = dict(pitch=3.0, formant=1.0, stretch=1.05)

# How a sound takes part in ducking: "music" and "under" sounds are turned down by the mixer
# while a voice plays, "music" more (it runs all the time), "under" a little (jingles that start
# together with a cheer).
MUSIC, UNDER = "music", "under"


@dataclass(frozen=True)
class Sound:
    name: str
    note: str  # what a listener should hear
    layers: tuple
    master: tuple = ()  # sox effects on the mix
    level: float = -1.0  # normalised peak, dB
    bitrate: int = 96
    loop: bool = False  # played looping: also baked as a sample-exact WAV
    duck: str = ""  # MUSIC, UNDER or "" (see above)

    @property
    def voice(self) -> bool:
        return any(isinstance(layer, Speak) for layer in self.layers)

    @property
    def text(self) -> str:
        return " ".join(layer.text for layer in self.layers if isinstance(layer, Speak))


# Gains the mixer applies while a voice plays, in dB, and how fast it turns down and back up.
DUCK_MUSIC_DB = -12.0
DUCK_UNDER_DB = -12.0
DUCK_ATTACK = 0.06
DUCK_RELEASE = 0.35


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
    if isinstance(layer, Speak):
        text = tmp / (out.stem + "_speak.txt")
        text.write_text(layer.text + "\n")
        raw, shifted, kept = (tmp / (out.stem + s) for s in ("_speak.wav", "_formant.wav", "_pitch.wav"))
        stretch = f"(Parameter.set 'Duration_Stretch {_s(float(layer.stretch))})"
        return [
            ["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval", stretch, "-o", str(raw), str(text)],
            ["rubberband", "-q", "-3", "-p", _s(float(layer.formant)), str(raw), str(shifted)],
            ["rubberband", "-q", "-3", "-F", "-p", _s(float(layer.pitch)), str(shifted), str(kept)],
            ["sox", str(kept), "-r", str(RATE), "-c", "1", "-b", "16", str(out), *map(_s, SPEECH_FX), *map(_s, layer.fx), "pad", _s(layer.at)],
        ]
    if isinstance(layer, Say):
        raw = tmp / (out.stem + "_say.wav")
        return [
            ["espeak-ng", "-v", layer.voice, "-p", str(layer.pitch), "-s", str(layer.speed), "-a", "180", "-w", str(raw), layer.text],
            ["sox", str(raw), "-r", str(RATE), "-c", "1", "-b", "16", str(out), *map(_s, layer.fx), "pad", _s(layer.at)],
        ]
    raise TypeError(layer)


def bake(snd: Sound, path: Path, work: Path, wav: Path | None = None):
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
    mix = tmp / "mix.wav"
    head = ["sox", "-m", *mix_in] if len(snd.layers) > 1 else ["sox", *mix_in]
    _run([*head, str(mix), *map(_s, snd.master), "norm", _s(snd.level)])
    mp3 = tmp / "out.mp3"
    _run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(snd.bitrate), str(mix), str(mp3)])
    if wav is not None:
        wav.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(mix, wav)
    mp3.replace(path)
    shutil.rmtree(tmp, ignore_errors=True)


def _run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)[:300]} -> {r.stderr.strip()[:400]}")


def loop_name(snd: Sound) -> str:
    return str(Path(snd.name).with_suffix(".wav"))


def jobs(snd: Sound, source: str, work: Path, Job, digest):
    """The MP3 (and, for a loop, its WAV twin, baked in the same run) of one recipe. The key
    holds this module's text too: a change in how voices or mixes are made re-bakes them."""
    key = digest("mp3", repr(snd), Path(__file__).read_text())
    if not snd.loop:
        return [Job(out=snd.name, kind="sound", key=key, run=lambda path, s=snd: bake(s, path, work), source=source, note=snd.note)]
    twin = work / "loops" / loop_name(snd)

    def run_mp3(path, s=snd):
        bake(s, path, work, twin)

    def run_wav(path, s=snd):
        # The MP3 job leaves the exact mix in the work folder; this job runs after it. When the
        # MP3 was up to date and the work folder is gone, the recipe is baked again here.
        if not twin.exists():
            bake(s, work / "loops" / (Path(s.name).stem + ".again.mp3"), work, twin)
        shutil.copyfile(twin, path)

    return [
        Job(out=snd.name, kind="sound", key=key, run=run_mp3, source=source, note=snd.note),
        Job(out=loop_name(snd), kind="loop", key=key, run=run_wav, source=source, note=f"sample-exact loop of {snd.name}", after=True),
    ]


def sound_length(path: Path) -> float:
    r = subprocess.run(["soxi", "-D", str(path)], capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"soxi {path.name}: {r.stderr.strip()[:200]}")
    return float(r.stdout)


def mix_rules(recipes: list[Sound], out: Path) -> dict:
    """What the sound backends need to duck: every voice with its length (the recording backend
    has no decoder and models the ducking from it), the music and under sounds, the gains."""
    return {
        "music_gain_db": DUCK_MUSIC_DB,
        "under_gain_db": DUCK_UNDER_DB,
        "attack": DUCK_ATTACK,
        "release": DUCK_RELEASE,
        "voices": {s.name: {"length": round(sound_length(out / s.name), 3), "text": s.text} for s in sorted(recipes, key=lambda s: s.name) if s.voice},
        "music": sorted(s.name for s in recipes if s.duck == MUSIC),
        "under": sorted(s.name for s in recipes if s.duck == UNDER),
    }
