#!/usr/bin/env python3
"""Writes the seed corpus of one fuzz harness: inputs made from the baked assets (each file as
the harness takes it), a few made here for the paths the assets do not reach, and every
regression input kept in fuzz/regressions/HARNESS/ (a name ending in .hex holds the bytes as
hexadecimal text).

    make_corpus.py HARNESS ASSET_DIR OUT_DIR
"""
import re
import shutil
import struct
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def picture_names_to_dot(text):
    # Every picture a file names becomes the harness's one-pixel picture, so the reader goes on
    # to draw instead of stopping at a missing file.
    return re.sub(r"[\w./-]+\.png", "dot.png", text)


def png(width, height, colour_type, depth, rows, palette=None):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + r for r in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(
        ">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", palette)
        out += chunk(b"tRNS", bytes([255, 128]))
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def made_pngs():
    # Grey, grey and alpha, RGB, RGBA, palette and 16 bits a channel: the decoder's main paths.
    yield "grey1.png", png(8, 2, 0, 1, [b"\xaa", b"\x55"])
    yield "grey8.png", png(3, 2, 0, 8, [b"\x00\x80\xff"] * 2)
    yield "grey_alpha.png", png(2, 2, 4, 8, [b"\x10\xff\x20\x80"] * 2)
    yield "rgb.png", png(2, 2, 2, 8, [b"\xff\x00\x00\x00\xff\x00"] * 2)
    yield "rgba16.png", png(1, 2, 6, 16, [b"\xff\xff\x00\x00\x00\x00\xff\xff"] * 2)
    yield "palette.png", png(4, 1, 3, 2, [b"\x1b"], palette=b"\xff\x00\x00\x00\x00\xff")


def seeds(harness, assets):
    if harness == "particles":
        for f in sorted(assets.glob("*.plist")):
            yield f.name, picture_names_to_dot(f.read_text()).encode()
    elif harness == "skeleton":
        for atlas in sorted(assets.glob("*.atlas")):
            skeleton = atlas.with_suffix(".json")
            if skeleton.exists():
                yield atlas.stem, (picture_names_to_dot(atlas.read_text()).encode() + b"\0" +
                                   skeleton.read_bytes())
    elif harness == "settings":
        yield "first_launch.json", b'{\n  "FirstTimeRateUs": false\n}\n'
        yield "second_launch.json", b'{\n  "FirstTimeRateUs": true\n}\n'
        yield "other_keys.json", b'{"FirstTimeRateUs": 1, "Sound": true, "x": [1, {"y": null}]}'
    elif harness == "png":
        for f in sorted(assets.rglob("*.png")):
            if f.stat().st_size <= 32 * 1024:
                yield f.name, f.read_bytes()
        yield from made_pngs()
    elif harness == "font":
        font = assets / "fonts" / "arial.ttf"
        if font.exists():
            yield "arial.ttf", font.read_bytes()
    elif harness == "script":
        demo = HERE.parent / "scripts" / "demo.script"
        if demo.exists():
            yield "demo.script", demo.read_bytes()
        yield "every_command.script", (
            b"# each command once\nseed 42\njump Demo 1\nwait 0.25\nframes 3\ntap 384 512\n"
            b"down 100 100\nmove 120 140\nup 120 140\ndrag 10 10 700 900 0.2\ndump\nback\n")
    else:
        sys.exit(f"make_corpus: no harness {harness}")


def main():
    harness, assets, out = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    count = 0
    for name, data in seeds(harness, assets):
        (out / name).write_bytes(data)
        count += 1
    regressions = HERE / "regressions" / harness
    for f in sorted(regressions.glob("*")) if regressions.is_dir() else []:
        if f.name.endswith(".hex"):
            data = bytes.fromhex("".join(f.read_text().split()))
            (out / ("regression-" + f.name[:-4])).write_bytes(data)
        else:
            shutil.copyfile(f, out / ("regression-" + f.name))
        count += 1
    if count == 0:
        sys.exit(f"make_corpus: no seeds for {harness} (are the assets baked in {assets}?)")


if __name__ == "__main__":
    main()
