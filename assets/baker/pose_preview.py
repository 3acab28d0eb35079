"""Review sheet of skeletons: each animation drawn at a few moments, from the baked JSON, atlas and
page, so an artist sees poses without running the game. Follows the rules of
docs/skeleton-format.md (setup pose plus keyed values, linear or stepped)."""

from __future__ import annotations

import base64
import json
import math
from pathlib import Path

from svg import fmt


def _value(keys, t, fields):
    if t <= keys[0]["time"]:
        k = keys[0]
        return [k.get(f) for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            if a.get("interp") == "stepped" or isinstance(a.get(fields[0]), str) or a.get(fields[0]) is None:
                return [a.get(f) for f in fields]
            u = (t - a["time"]) / (b["time"] - a["time"])
            return [a[f] + (b[f] - a[f]) * u for f in fields]
    k = keys[-1]
    return [k.get(f) for f in fields]


def pose(doc, anim, t):
    """World matrices of the bones and the attachment/alpha of each slot at time t."""
    off = {b["name"]: {"r": 0.0, "x": 0.0, "y": 0.0, "sx": 1.0, "sy": 1.0} for b in doc["bones"]}
    slots = {s["name"]: {"att": s.get("attachment"), "a": (s.get("color") or [1, 1, 1, 1])[3]} for s in doc["slots"]}
    for tl in (anim or {}).get("timelines", []):
        ty = tl["type"]
        if ty == "rotate":
            off[tl["bone"]]["r"] = _value(tl["keys"], t, ["angle"])[0]
        elif ty == "translate":
            off[tl["bone"]]["x"], off[tl["bone"]]["y"] = _value(tl["keys"], t, ["x", "y"])
        elif ty == "scale":
            off[tl["bone"]]["sx"], off[tl["bone"]]["sy"] = _value(tl["keys"], t, ["x", "y"])
        elif ty == "attachment":
            slots[tl["slot"]]["att"] = _value(tl["keys"], t, ["name"])[0]
        elif ty == "alpha":
            slots[tl["slot"]]["a"] = _value(tl["keys"], t, ["alpha"])[0]
    world = {}
    for b in doc["bones"]:
        o = off[b["name"]]
        r = math.radians(b.get("rotation", 0) + o["r"])
        sx, sy = b.get("scaleX", 1) * o["sx"], b.get("scaleY", 1) * o["sy"]
        m = (math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy, b.get("x", 0) + o["x"], b.get("y", 0) + o["y"])
        p = world.get(b.get("parent"))
        world[b["name"]] = _mul(p, m) if p else m
    return world, slots


def _mul(p, m):
    a, b, c, d, e, f = p
    A, B, C, D, E, F = m
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def read_atlas(path: Path):
    regions, page = {}, None
    for line in path.read_text().splitlines():
        w = line.split()
        if not w or w[0].startswith("#"):
            continue
        if w[0] == "page":
            page = w[1]
        elif w[0] == "region":
            regions[w[1]] = (page, *map(int, w[2:6]))
    return regions


def frame_svg(doc, regions, pages, anim, t, x0, y0, k):
    """One pose at (x0, y0) of the sheet (the skeleton origin), scaled by k."""
    world, slots = pose(doc, anim, t)
    bone_of = {s["name"]: s["bone"] for s in doc["slots"]}
    out = [f'<g transform="translate({fmt(x0)},{fmt(y0)}) scale({fmt(k)},{fmt(-k)})">']
    for s in doc["slots"]:
        st = slots[s["name"]]
        if not st["att"] or st["a"] <= 0:
            continue
        att = doc["attachments"].get(s["name"], {}).get(st["att"])
        if not att:
            continue
        page, rx, ry, rw, rh = regions[att.get("region", st["att"])]
        m = world[bone_of[s["name"]]]
        w, h = att.get("width", rw) * att.get("scaleX", 1), att.get("height", rh) * att.get("scaleY", 1)
        pw, ph = pages[page][1]
        out.append(
            f'<g transform="matrix({",".join(fmt(v) for v in m)}) translate({fmt(att.get("x", 0))},{fmt(att.get("y", 0))}) rotate({fmt(att.get("rotation", 0))}) scale(1,-1)" opacity="{fmt(st["a"])}">'
            f'<svg x="{fmt(-w / 2)}" y="{fmt(-h / 2)}" width="{fmt(w)}" height="{fmt(h)}" viewBox="{rx} {ry} {rw} {rh}" preserveAspectRatio="none">'
            f'<use xlink:href="#{pages[page][0]}"/></svg></g>'
        )
    out.append("</g>")
    return "".join(out)


def sheet(asset_dir: Path, names, page_dir: Path, cell=260, frames=5):
    """page_dir holds the pages as drawn (the asset folder's copies are premultiplied)."""
    rows = []
    for n in names:
        doc = json.loads((asset_dir / f"{n}.json").read_text())
        for a in doc["animations"]:
            rows.append((n, a, doc))
    w, h = 220 + frames * cell, len(rows) * (cell + 20) + 20
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" viewBox="0 0 {w} {h}">']
    parts.append(f'<rect width="{w}" height="{h}" fill="#eef6ff"/>')
    defs, pages, regions_all = [], {}, {}
    for n in names:
        regions = read_atlas(asset_dir / f"{n}.atlas")
        regions_all[n] = regions
        for page in {r[0] for r in regions.values()}:
            if page not in pages:
                data = (page_dir / page).read_bytes()
                import struct

                size = struct.unpack(">II", data[16:24])
                pid = f"page{len(pages)}"
                pages[page] = (pid, size)
                defs.append(f'<image id="{pid}" width="{size[0]}" height="{size[1]}" xlink:href="data:image/png;base64,{base64.b64encode(data).decode()}"/>')
    parts.append(f"<defs>{''.join(defs)}</defs>")
    for i, (n, a, doc) in enumerate(rows):
        y = 20 + i * (cell + 20)
        parts.append(f'<text x="10" y="{y + 30}" font-family="Liberation Sans" font-size="16" font-weight="bold">{n}</text>')
        parts.append(f'<text x="10" y="{y + 54}" font-family="Liberation Sans" font-size="16">{a}</text>')
        anim = doc["animations"][a]
        d = anim.get("duration", 1)
        tall = "Loading" in n
        for f in range(frames):
            t = d * f / frames
            x = 220 + f * cell
            parts.append(f'<rect x="{x}" y="{y}" width="{cell - 10}" height="{cell}" fill="#fff" stroke="#cbd"/>')
            parts.append(f'<text x="{x + 6}" y="{y + 16}" font-family="Liberation Sans" font-size="12" fill="#888">t = {t:.2f}</text>')
            k = cell / 1300 if tall else cell / 620
            # a skeleton scaled up at its root (a patient drawn big) is shown whole
            k /= max(1.0, doc["bones"][0].get("scaleY", 1))
            parts.append(f'<svg x="{x}" y="{y}" width="{cell - 10}" height="{cell}">{frame_svg(doc, regions_all[n], pages, anim, t, (cell - 10) / 2, cell - 8, k)}</svg>')
    parts.append("</svg>")
    return "".join(parts), (w, h)
