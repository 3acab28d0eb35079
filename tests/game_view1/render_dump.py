#!/usr/bin/env python3
"""Draws a script-driver dump of the running scene as a PNG, from the baked pictures, so the look
of a scene can be checked without a window.

    render_dump.py DUMP.json ASSET_DIR OUT.png [LINE]

LINE picks which dump of a multi-dump file (one JSON a line) to draw, 1 by default. Sprites and
progress bars are drawn; particle systems and skeletons show as outlined boxes.
"""

import base64
import json
import struct
import subprocess
import sys
from pathlib import Path

W, H = 768, 1024


def png_size(path: Path):
    with path.open("rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    dump_file, assets, out = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    line = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    dump = json.loads(dump_file.read_text().splitlines()[line - 1])
    parts = []
    cache = {}

    def image(name):
        if name not in cache:
            p = assets / name
            cache[name] = (png_size(p), base64.b64encode(p.read_bytes()).decode()) if p.exists() else None
        return cache[name]

    def node(n):
        if not n.get("visible", True):
            return
        pic = n.get("picture")
        img = image(pic) if pic else None
        if img:
            w, h = img[0]
        elif n["type"] in ("Sprite", "ProgressTimer", "ParticleSystem", "SkeletonNode"):
            w, h = 0, 0
        else:
            w, h = W, H
        ax, ay = n["anchor"]
        px, py = n["pos"]
        sx, sy = n["scale"]
        layerish = n["type"] not in ("Sprite", "ProgressTimer", "ParticleSystem", "SkeletonNode", "Node")
        if layerish:
            px, py = px + ax * w, py + ay * h
        t = f"translate({px},{py}) rotate({-n['rotation']}) scale({sx},{sy}) translate({-ax * w},{-ay * h})"
        parts.append(f'<g transform="{t}">')
        kids = n.get("children", [])
        for c in kids:
            if c["z"] < 0:
                node(c)
        if img:
            flip = f"matrix(-1 0 0 -1 {w} {h})" if n.get("flipX") else f"matrix(1 0 0 -1 0 {h})"
            clip = ""
            if n["type"] == "ProgressTimer":
                pct = n.get("percentage", 100) / 100
                parts.append(f'<clipPath id="c{id(n)}"><rect x="0" y="0" width="{w * pct}" height="{h}"/></clipPath>')
                clip = f' clip-path="url(#c{id(n)})"'
            parts.append(f'<g{clip}><image width="{w}" height="{h}" opacity="{n["opacity"] / 255:.3f}" transform="{flip}" xlink:href="data:image/png;base64,{img[1]}"/></g>')
        elif n["type"] in ("ParticleSystem", "SkeletonNode"):
            parts.append('<circle r="14" fill="none" stroke="#f0f" stroke-width="4"/>')
        for c in kids:
            if c["z"] >= 0:
                node(c)
        parts.append("</g>")

    node(dump["tree"])
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}">'
        f'<rect width="{W}" height="{H}" fill="#000"/><g transform="matrix(1 0 0 -1 0 {H})">{"".join(parts)}</g></svg>'
    )
    tmp = out.with_suffix(".svg")
    tmp.write_text(svg)
    subprocess.run(["rsvg-convert", "-o", str(out), str(tmp)], check=True)
    tmp.unlink()


if __name__ == "__main__":
    main()
