#!/usr/bin/env python3
"""Bakes the text sources under assets/ into the folder of files the game loads.

    bake.py --out <asset dir> --work <scratch dir> --review <review dir> --packer <tool> [--jobs N]

Every output is a job with a key: the hash of everything that decides its bytes (SVG text and
size, sound recipe, plist text, ...). A job whose output exists and whose key matches the one
recorded by the last bake is skipped, so only changed sources are baked again. Jobs run in
parallel; the slow ones are the external tools (rsvg-convert, sox, festival, rubberband, lame).

Pictures are rasterised into <work>/raster, then the packer (tc_pack_pictures, built with the
game) trims, premultiplies and packs each source module's pictures into atlas pages
(atlas/<module>-N.png) and the baker writes pictures.index, which tells the engine where every
picture lies. A new module under pictures/ gets pages of its own with no further step; a
patient module's PAGES table moves what one phase alone draws to that phase's own group
(atlas/view1.2-N.png) and what several patients draw to atlas/trays-N.png. Skeleton
pages stay files of their own (their atlases address them by pixel), premultiplied.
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
BAKER_VERSION = "2"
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
    after: bool = False  # reads other baked outputs (not pictures), so it runs once they exist
    where: str = ""  # "raster" or "work": lands in that scratch folder instead
    page: str = ""  # a picture's atlas group when not its module's

    @property
    def sid(self) -> str:
        """The job's name in state.json."""
        return f"{self.where}:{self.out}" if self.where else self.out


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
        kind="icon" if pic.loose else kind,
        key=digest("png", pic.w, pic.h, text),
        run=lambda path, t=text, p=pic: rasterise(t, p.w, p.h, path, work),
        size=(pic.w, pic.h),
        source=str(over.relative_to(ROOT.parent)) if over.exists() else source,
        note=pic.note,
        edges=pic.edges,
        where="" if pic.loose else "raster",
        page=pic.page,
    )


# --- packing -------------------------------------------------------------------------------------
PACK_VERSION = "4"  # bump when the packer's output changes
PAGE_LIMIT = 2048  # the largest texture every GL ES 2 phone and WebGL 1 browser takes


def packed(j: Job) -> bool:
    return j.kind in ("picture", "texture")


def group_of(j: Job) -> str:
    """Pictures are paged by the module that draws them (a scene's module is its pages), unless
    the picture names its own group."""
    if j.page:
        return j.page
    return Path(j.source).stem if j.source.startswith("assets/") else Path(j.source).parent.name


def phase_of(name: str) -> str:
    """The scene-part token of a name (PX_080520_V1S3_... -> V1S3), so each part's pictures
    sit together on as few pages as possible."""
    parts = name.split("_")
    return parts[2] if len(parts) > 3 and parts[0] == "PX" else ""


def pack_jobs(jobs: list[Job], out: Path, work: Path, packer: str) -> list[Job]:
    groups: dict[str, list[Job]] = {}
    for j in jobs:
        if packed(j):
            groups.setdefault(group_of(j), []).append(j)
    result = []
    for group, members in sorted(groups.items()):
        # By scene part, then tallest first (what a skyline packs tightly), then by name. A page
        # of its own for one screen ("start") is tallest first throughout; a phase's group
        # ("view1.3") keeps its scene parts together, so a frame of one part draws from one page.
        one_screen = any(j.page for j in members) and "." not in group
        members.sort(key=lambda j: ("" if one_screen else phase_of(j.out), -j.size[1], -j.size[0], j.out))

        def run(path, group=group, members=members):
            plan = work / "atlas" / f"{group}.list"
            lines = [f"pages atlas/{group}-", f"out {out}", f"index {path}", f"limit {PAGE_LIMIT}"]
            # A group that fits on one page gets the narrowest page that holds it: a full-width
            # page beside a full-screen background would be half empty (texture memory).
            lines.append("narrow")
            lines += [f"picture {j.out} {work / 'raster' / j.out}" for j in members]
            plan.parent.mkdir(parents=True, exist_ok=True)
            (out / "atlas").mkdir(parents=True, exist_ok=True)
            for old in (out / "atlas").glob(f"{group}-*.png"):
                old.unlink()
            plan.write_text("\n".join(lines) + "\n")
            run_tool([packer, "pack", str(plan)])

        key = digest("pack", PACK_VERSION, PAGE_LIMIT, *[j.out + j.key for j in members])
        result.append(Job(out=f"atlas/{group}.index", kind="pack", key=key, run=run, where="work"))
    for j in jobs:
        if j.kind == "skeleton" and j.size:
            result.append(
                Job(
                    out=j.out,
                    kind="premultiplied",
                    key=digest("premultiply", PACK_VERSION, j.key),
                    run=lambda path, j=j: run_tool([packer, "premultiply", str(work / "raster" / j.out), str(path)]),
                )
            )
    return result


def index_job(pack: list[Job], jobs: list[Job], work: Path) -> Job:
    """pictures.index: every group's pages and frames, and the premultiplied loose pictures."""
    loose = sorted((j.out, j.size) for j in jobs if j.kind == "skeleton" and j.size)

    def run(path):
        text = "# Where every baked picture lies (written by the baker; see engine/texture.h).\n"
        for p in pack:
            if p.kind == "pack":
                text += (work / p.out).read_text()
        text += "".join(f"loose {n} {w} {h}\n" for n, (w, h) in loose)
        write_atomic(path, text.encode())

    key = digest("index", *[p.out + p.key for p in pack], *[f"{n}{s}" for n, s in loose])
    return Job(out="pictures.index", kind="index", key=key, run=run)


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
        # A patient module names the atlas group of the pictures one phase alone draws.
        page_of = {n: g for g, names in getattr(mod, "PAGES", {}).items() for n in names}
        pics = mod.pictures()
        unknown = sorted(set(page_of) - {p.name for p in pics})
        if unknown:
            raise ValueError(f"{src}: PAGES names pictures it does not draw: {unknown}")
        for pic in pics:
            if not pic.page and pic.name in page_of:
                pic.page = page_of[pic.name]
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


def target_of(j: Job, out: Path, review: Path, work: Path) -> Path:
    base = {"raster": work / "raster", "work": work}.get(j.where, review if j.review else out)
    return base / j.out


def run_jobs(jobs: list[Job], out: Path, review: Path, work: Path, state: dict, workers: int) -> tuple[int, list[str]]:
    todo = []
    for j in jobs:
        target = target_of(j, out, review, work)
        if state.get(j.sid) != j.key or not target.exists():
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
                state[j.sid] = j.key
            except Exception as e:  # noqa: BLE001 - report every failing asset, then fail the bake
                state.pop(j.sid, None)
                errors.append(f"{j.out}: {e}")
    return len(todo), errors


def index_names(path: Path) -> list[str]:
    if not path.exists():
        return []
    return [w[1] for w in (line.split() for line in path.read_text().splitlines()) if len(w) > 1 and w[0] == "page"]


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True, type=Path)
    ap.add_argument("--work", required=True, type=Path)
    ap.add_argument("--review", required=True, type=Path)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--stamp", type=Path)
    ap.add_argument("--packer", required=True, help="the tc_pack_pictures tool of a build")
    a = ap.parse_args()
    t0 = time.monotonic()
    for d in (a.out, a.work, a.review):
        d.mkdir(parents=True, exist_ok=True)
    state_file = a.work / "state.json"
    state = json.loads(state_file.read_text()) if state_file.exists() else {}

    jobs = collect(a.work)
    pack = pack_jobs(jobs, a.out, a.work, a.packer)
    index = index_job(pack, jobs, a.work)
    import review

    reviews = review.jobs(jobs, a.out, a.review, a.work, Job, digest)
    jobs += pack + [index] + reviews

    # outputs that no source makes any more are removed, so the folder holds exactly the set
    wanted = {j.sid for j in jobs}
    for name in list(state):
        if name not in wanted:
            where, _, rest = name.rpartition(":")
            bases = {"raster": [a.work / "raster"], "work": [a.work]}.get(where, [a.out, a.review])
            for base in bases:
                p = base / rest
                if p.exists():
                    p.unlink()
            del state[name]

    # Each stage reads what the one before made: rasters, then pages, then the index, then
    # the review files.
    main_jobs = [j for j in jobs if not j.review and j not in pack and j is not index]
    later = [j for j in main_jobs if j.after]
    n1, errors = run_jobs([j for j in main_jobs if not j.after], a.out, a.review, a.work, state, a.jobs)
    n2 = 0
    for stage in (pack, [index], later, reviews):
        if not errors:
            n, errors = run_jobs(stage, a.out, a.review, a.work, state, a.jobs)
            n2 += n
    if not errors:
        # Pages of a module that is gone, or of a group that now needs fewer pages.
        listed = set(index_names(a.out / "pictures.index"))
        for page in (a.out / "atlas").glob("*.png"):
            if f"atlas/{page.name}" not in listed:
                page.unlink()
    state_file.write_text(json.dumps(state, indent=0, sort_keys=True))
    if errors:
        for e in errors:
            print(f"bake: error: {e}", file=sys.stderr)
        return 1
    review.write_manifest(main_jobs, a.out, a.review, a.work / "raster")
    if a.stamp:
        a.stamp.write_text(f"{len(jobs)} assets\n")
    dt = time.monotonic() - t0
    print(f"bake: {len(main_jobs)} assets, {n1 + n2} baked, {len(jobs) - n1 - n2} up to date, {dt:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
