#!/usr/bin/env python3
"""Packs the assets the game names into the page's data file.

    pack_assets.py --assets DIR --names FILE --stage DIR --packager FILE_PACKAGER
                   --data OUT.data --js OUT.js --list OUT.txt

What goes in: every name of the required-names list, and what those files name in turn (the
pages of a skeleton's atlas, the texture of a particle file). A picture the baker packed into an
atlas page is found through pictures.index, which goes in with the pages it names. The files are
copied from the baked folder into the stage folder and handed to emscripten's file packager,
which mounts them at /assets. A looping sound goes in as its sample-exact WAV twin alone
("X.wav" beside "X.mp3"): the page plays the WAV wherever there is one, as the desktop does, so
its MP3 would never be read. Review files, the WAVs of sounds the game does not name, and anything
else in the baked folder stay out. A name that is not baked stops the pack.
The list file holds every packed file with its size, for the size report.
"""

from __future__ import annotations

import argparse
import plistlib
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "assets" / "baker"))
from names import read_names  # noqa: E402


def referenced(path: Path) -> list[str]:
    """Asset names a baked file names itself."""
    if path.suffix == ".atlas":
        out = []
        for line in path.read_text().splitlines():
            words = line.split()
            if len(words) >= 2 and words[0] == "page":
                out.append(words[1])
        return out
    if path.suffix == ".plist":
        with path.open("rb") as f:
            tex = plistlib.load(f).get("textureFileName", "")
        return [tex] if tex else []
    return []


def loop_twin(assets: Path, name: str) -> str | None:
    """The baked WAV the sound backends play in place of the MP3 `name`, if there is one."""
    if not name.endswith(".mp3"):
        return None
    wav = name[: -len(".mp3")] + ".wav"
    return wav if (assets / wav).is_file() else None


def picture_pages(index: Path) -> dict[str, str]:
    """Packed picture name -> the atlas page holding it, from the baker's pictures.index."""
    pages = {}
    if index.is_file():
        for line in index.read_text().splitlines():
            words = line.split()
            if len(words) >= 3 and words[0] in ("frame", "swatch"):
                pages[words[1]] = words[2]
    return pages


def main() -> int:
    ap = argparse.ArgumentParser()
    for flag in ("--assets", "--names", "--stage", "--packager", "--data", "--js", "--list"):
        ap.add_argument(flag, required=True, type=Path)
    a = ap.parse_args()

    names, _ = read_names(a.names)
    pages = picture_pages(a.assets / "pictures.index")
    todo, packed, missing = list(names), [], []
    if pages:
        todo.append("pictures.index")
    seen: set[str] = set()
    while todo:
        name = todo.pop(0)
        if name in seen:
            continue
        seen.add(name)
        src = a.assets / name
        if src.is_file():
            twin = loop_twin(a.assets, name)
            if twin:
                todo.append(twin)
                continue
            packed.append(name)
            todo += referenced(src)
        elif name in pages:
            todo.append(pages[name])
        else:
            missing.append(name)
    if missing:
        for name in missing:
            print(f"pack_assets: {name} is named but not baked in {a.assets}", file=sys.stderr)
        return 1

    if a.stage.exists():
        shutil.rmtree(a.stage)
    for name in packed:
        dst = a.stage / name
        dst.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(a.assets / name, dst)

    subprocess.run([sys.executable, str(a.packager), str(a.data), "--preload", f"{a.stage}@/assets",
                    f"--js-output={a.js}", "--no-node"], check=True)
    total = 0
    with a.list.open("w") as out:
        for name in sorted(packed):
            size = (a.stage / name).stat().st_size
            total += size
            out.write(f"{size:9d}  {name}\n")
        out.write(f"{total:9d}  total, {len(packed)} files\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
