#!/usr/bin/env python3
"""Bakes the text sources under assets/ into the folder of files the game loads.

    bake.py --out <asset dir> --work <scratch dir> --review <review dir> [--jobs N]

Every output is a job with a key: the hash of everything that decides its bytes (SVG text and
size, sound recipe, plist text, ...). A job whose output exists and whose key matches the one
recorded by the last bake is skipped, so only changed sources are baked again. Jobs run in
parallel; the slow ones are the external tools (rsvg-convert, sox, festival, rubberband, lame).
"""

from __future__ import annotations

import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__ folders

import argparse
import concurrent.futures as cf
import hashlib
import importlib.util
import json
import os
import shutil
import subprocess
import time
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent  # assets/
sys.path.insert(0, str(HERE))

from picture import Picture  # noqa: E402
from svg import Svg  # noqa: E402

# Bumping this re-bakes everything (for a change in how the baker itself turns sources to files).
BAKER_VERSION = "1"
FONT_SOURCE = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"


@dataclass
class Job:
    out: str  # file name inside the asset folder
    kind: str  # picture, sound, particle, skeleton, font
    key: str
    run: object = field(repr=False)  # run(path) writes the output file
    size: tuple | None = None  # points, for pictures
    edges: str = ""  # sides a picture's drawing may touch (see picture.py)
    source: str = ""
    note: str = ""
    review: bool = False  # lands in the review folder instead of the asset folder
    after: bool = False  # reads other outputs, so it runs once they are baked


def digest(*parts) -> str:
    h = hashlib.sha256(BAKER_VERSION.encode())
    for p in parts:
        h.update(b"\0")
        h.update(p if isinstance(p, bytes) else str(p).encode())
    return h.hexdigest()[:24]


def load_module(path: Path):
    found = importlib.util.spec_from_file_location(f"assets_{path.parent.name}_{path.stem}", path)
    mod = importlib.util.module_from_spec(found)
    sys.path.insert(0, str(path.parent))
    found.loader.exec_module(mod)
    return mod


def source_modules(folder: str):
    for p in sorted((ROOT / folder).glob("*.py")):
        if not p.name.startswith("_"):
            yield p, load_module(p)


def run_tool(args, **kw):
    r = subprocess.run(args, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        raise RuntimeError(f"{args[0]} failed ({r.returncode}): {r.stderr.strip()[:500]}")
    return r


def write_atomic(path: Path, data: bytes):
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)


# --- pictures --------------------------------------------------------------------------------------
def svg_text(pic: Picture) -> str:
    override = ROOT / "art" / (Path(pic.name).stem + ".svg")
    if override.exists():  # an artist's hand-drawn SVG replaces the generated one
        return override.read_text()
    s = Svg(pic.w, pic.h)
    pic.draw(s)
    return s.text()


def rasterise(svg: str, w: int, h: int, out: Path, work: Path):
    src = work / "svg" / (out.stem + ".svg")
    src.parent.mkdir(parents=True, exist_ok=True)
    src.write_text(svg)
    tmp = out.with_name(out.name + ".tmp.png")
    run_tool(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", str(tmp), str(src)])
    os.replace(tmp, out)


def picture_job(pic: Picture, source: str, work: Path, kind="picture") -> Job:
    text = svg_text(pic)
    over = ROOT / "art" / (Path(pic.name).stem + ".svg")
    return Job(
        out=pic.name,
        kind=kind,
        key=digest("png", pic.w, pic.h, text),
        run=lambda path, t=text, p=pic: rasterise(t, p.w, p.h, path, work),
        size=(pic.w, pic.h),
        source=str(over.relative_to(ROOT.parent)) if over.exists() else source,
        note=pic.note,
        edges=pic.edges,
    )


def text_job(name: str, text: str, kind: str, source: str, note: str = "") -> Job:
    data = text.encode()
    return Job(out=name, kind=kind, key=digest("text", data), run=lambda path, d=data: write_atomic(path, d), source=source, note=note)


def mix_rules_job(recipes) -> Job:
    """audio_mix.json: which sounds are voices (with their lengths), music and under sounds, and
    the ducking gains; the sound backends read it at launch."""
    import sound

    def run(path: Path):
        out = path.parent
        write_atomic(path, (json.dumps(sound.mix_rules(recipes, out), indent=1, sort_keys=True) + "\n").encode())

    key = digest("mix", sound.DUCK_MUSIC_DB, sound.DUCK_UNDER_DB, sound.DUCK_ATTACK, sound.DUCK_RELEASE, *[repr(r) for r in recipes])
    return Job(out="audio_mix.json", kind="mix", key=key, run=run, source="assets/baker/sound.py", note="voices, music and ducking gains", after=True)


# --- collecting every job ----------------------------------------------------------------------------
def collect(work: Path) -> list[Job]:
    jobs: list[Job] = []
    for path, mod in source_modules("pictures"):
        src = str(path.relative_to(ROOT.parent))
        for pic in mod.pictures():
            jobs.append(picture_job(pic, src, work))
    import sound

    recipes = []
    for path, mod in source_modules("sounds"):
        src = str(path.relative_to(ROOT.parent))
        for snd in mod.sounds():
            recipes.append(snd)
            jobs.extend(sound.jobs(snd, src, work, Job, digest))
    jobs.append(mix_rules_job(recipes))
    for folder in ("particles", "skeletons"):
        for path, mod in source_modules(folder):
            src = str(path.relative_to(ROOT.parent))
            for item in mod.outputs():
                if isinstance(item, Picture):
                    jobs.append(picture_job(item, src, work, kind="texture" if folder == "particles" else "skeleton"))
                else:
                    name, text, note = item
                    jobs.append(text_job(name, text, folder[:-1], src, note))
    font = Path(FONT_SOURCE)
    jobs.append(
        Job(
            out="fonts/arial.ttf",
            kind="font",
            key=digest("font", font.read_bytes()),
            run=lambda path: shutil.copyfile(font, path),
            source=FONT_SOURCE,
            note="Liberation Sans Regular (metric-compatible sans)",
        )
    )
    names = [j.out for j in jobs]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        raise SystemExit(f"bake: more than one source makes {sorted(dupes)}")
    return jobs


def run_jobs(jobs: list[Job], out: Path, review: Path, state: dict, workers: int) -> tuple[int, list[str]]:
    todo = []
    for j in jobs:
        target = (review if j.review else out) / j.out
        if state.get(j.out) != j.key or not target.exists():
            todo.append((j, target))
    errors = []

    def one(item):
        j, target = item
        target.parent.mkdir(parents=True, exist_ok=True)
        j.run(target)
        return j

    with cf.ThreadPoolExecutor(max_workers=workers) as pool:
        futs = {pool.submit(one, it): it[0] for it in todo}
        for f in cf.as_completed(futs):
            j = futs[f]
            try:
                f.result()
                state[j.out] = j.key
            except Exception as e:  # noqa: BLE001 - report every failing asset, then fail the bake
                state.pop(j.out, None)
                errors.append(f"{j.out}: {e}")
    return len(todo), errors


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True, type=Path)
    ap.add_argument("--work", required=True, type=Path)
    ap.add_argument("--review", required=True, type=Path)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--stamp", type=Path)
    a = ap.parse_args()
    t0 = time.monotonic()
    for d in (a.out, a.work, a.review):
        d.mkdir(parents=True, exist_ok=True)
    state_file = a.work / "state.json"
    state = json.loads(state_file.read_text()) if state_file.exists() else {}

    jobs = collect(a.work)
    import review

    jobs += review.jobs(jobs, a.out, a.review, a.work, Job, digest)

    # outputs that no source makes any more are removed, so the folder holds exactly the set
    wanted = {j.out for j in jobs}
    for name in list(state):
        if name not in wanted:
            for base in (a.out, a.review):
                p = base / name
                if p.exists():
                    p.unlink()
            del state[name]

    # review jobs and jobs that read other outputs run after the rest
    main_jobs = [j for j in jobs if not j.review]
    n1, errors = run_jobs([j for j in main_jobs if not j.after], a.out, a.review, state, a.jobs)
    n2 = 0
    if not errors:
        n2, errors = run_jobs([j for j in jobs if j.after or j.review], a.out, a.review, state, a.jobs)
    state_file.write_text(json.dumps(state, indent=0, sort_keys=True))
    if errors:
        for e in errors:
            print(f"bake: error: {e}", file=sys.stderr)
        return 1
    review.write_manifest(main_jobs, a.out, a.review)
    if a.stamp:
        a.stamp.write_text(f"{len(jobs)} assets\n")
    dt = time.monotonic() - t0
    print(f"bake: {len(main_jobs)} assets, {n1 + n2} baked, {len(jobs) - n1 - n2} up to date, {dt:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
