#!/usr/bin/env python3
"""How well the game's spoken lines can be understood.

    tools/voice_check.py [--assets build/default/assets] [--espeak] [--verbose]

1. Recognition: a closed-vocabulary recogniser (pocketsphinx with a grammar of exactly the
   game's phrases) listens to every baked voice and names the phrase it heard. A phrase counts
   when the recogniser names it; the total is written in docs/assets.md. --espeak also scores
   plain espeak-ng speaking the same phrases, as a yardstick.
2. Loudness over the mix: each voice against the music and the loudest jingle starting with it,
   with the mixer's ducking applied (the figure the asset checks hold at 6 dB or more).

The phrases and the lengths come from the baked audio_mix.json, so a new patient's lines are
measured with no change here. Needs the Debian packages pocketsphinx, pocketsphinx-en-us and
sox (the recogniser is not part of the test command).
"""

from __future__ import annotations

import argparse
import json
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "assets"))
import check_assets  # noqa: E402

MODEL = Path("/usr/share/pocketsphinx/model/en-us")


def words(text: str) -> str:
    return " ".join(re.findall(r"[a-z']+", text.lower()))


def recognise(wav: Path, grammar: Path) -> str:
    with tempfile.NamedTemporaryFile(suffix=".wav") as t:
        subprocess.run(["sox", str(wav), "-r", "16000", "-c", "1", "-b", "16", t.name], check=True, capture_output=True)
        r = subprocess.run(
            ["pocketsphinx_continuous", "-infile", t.name, "-jsgf", str(grammar), "-dict", str(MODEL / "cmudict-en-us.dict"),
             "-hmm", str(MODEL / "en-us"), "-logfn", "/dev/null"],
            capture_output=True, text=True,
        )
    return " ".join(r.stdout.split())


def score(files: dict[str, str], grammar: Path, verbose: bool) -> int:
    with ThreadPoolExecutor(max_workers=6) as pool:
        heard = dict(zip(files, pool.map(lambda f: recognise(Path(f), grammar), files)))
    hits = 0
    for f, text in files.items():
        ok = heard[f] == words(text)
        hits += ok
        if verbose or not ok:
            print(f"  {'ok  ' if ok else 'MISS'} {Path(f).name}: {text!r} heard as {heard[f]!r}")
    return hits


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", type=Path, default=ROOT / "build" / "default" / "assets")
    ap.add_argument("--espeak", action="store_true", help="also score plain espeak-ng on the same phrases")
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--min", type=float, default=0.9, help="share of voices that must be recognised (exit 1 below it)")
    a = ap.parse_args()
    mix = json.loads((a.assets / "audio_mix.json").read_text())
    voices = mix["voices"]
    phrases = sorted({words(v["text"]) for v in voices.values()})
    dictionary = {line.split()[0] for line in (MODEL / "cmudict-en-us.dict").read_text().splitlines() if line}
    unknown = sorted({w for p in phrases for w in p.split()} - dictionary)
    if unknown:
        print(f"voice_check: the recogniser's dictionary lacks {unknown}", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as tmp:
        grammar = Path(tmp) / "phrases.jsgf"
        grammar.write_text("#JSGF V1.0;\ngrammar phrases;\npublic <phrase> = " + " | ".join(phrases) + ";\n")
        baked = score({str(a.assets / n): v["text"] for n, v in voices.items()}, grammar, a.verbose)
        print(f"baked voices: {baked} of {len(voices)} recognised")
        if a.espeak:
            plain = {}
            for i, (n, v) in enumerate(sorted(voices.items())):
                out = Path(tmp) / f"espeak{i}.wav"
                subprocess.run(["espeak-ng", "-v", "en-us", "-w", str(out), v["text"]], check=True)
                plain[str(out)] = v["text"]
            print(f"plain espeak-ng: {score(plain, grammar, a.verbose)} of {len(voices)} recognised")
    margins = check_assets.voice_margins(a.assets, mix)
    worst = min(margins.values())
    print(f"voice over music and jingle, ducked: {worst:.1f} dB at worst ({min(margins, key=margins.get)}), "
          f"{max(margins.values()):.1f} dB at best")
    return 0 if baked >= a.min * len(voices) else 1


if __name__ == "__main__":
    sys.exit(main())
