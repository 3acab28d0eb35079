"""Review outputs of a bake: the manifest, a contact sheet of every picture and a listening list."""

from __future__ import annotations

import base64
import html
import json
import os
from pathlib import Path

import kit
from svg import fmt

CELL_W, CELL_H, IMG = 230, 262, 200
COLS = 7


def contact_sheet_svg(pictures, out: Path, assets: Path) -> str:
    rows = (len(pictures) + COLS - 1) // COLS
    w, h = COLS * CELL_W + 20, rows * CELL_H + 80
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
        '<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse"><rect width="20" height="20" fill="#ffffff"/>'
        '<rect width="10" height="10" fill="#e6e6e6"/><rect x="10" y="10" width="10" height="10" fill="#e6e6e6"/></pattern></defs>',
        f'<rect width="{w}" height="{h}" fill="#f4f0f7"/>',
        f'<text x="20" y="46" font-family="Liberation Sans" font-weight="bold" font-size="30" fill="{kit.OUT}">Pictures: {len(pictures)}</text>',
    ]
    for i, j in enumerate(pictures):
        col, row = i % COLS, i // COLS
        x, y = 10 + col * CELL_W, 70 + row * CELL_H
        pw, ph = j.size
        k = min(IMG / pw, IMG / ph, 1.0)
        dw, dh = pw * k, ph * k
        ix, iy = x + (CELL_W - dw) / 2, y + (IMG - dh) / 2
        # Loose pictures (the program's icons) are baked straight into the asset folder.
        data = base64.b64encode(((assets if j.kind == "icon" else out) / j.out).read_bytes()).decode()
        parts.append(f'<rect x="{x + 5}" y="{y}" width="{CELL_W - 10}" height="{IMG}" fill="url(#chk)" stroke="#cbbfd6"/>')
        parts.append(f'<image x="{fmt(ix)}" y="{fmt(iy)}" width="{fmt(dw)}" height="{fmt(dh)}" xlink:href="data:image/png;base64,{data}"/>')
        label = html.escape(j.out if len(j.out) <= 34 else "…" + j.out[-33:])
        parts.append(f'<text x="{x + CELL_W / 2}" y="{y + IMG + 22}" font-family="Liberation Sans" font-size="13" text-anchor="middle" fill="#222">{label}</text>')
        parts.append(f'<text x="{x + CELL_W / 2}" y="{y + IMG + 42}" font-family="Liberation Sans" font-size="12" text-anchor="middle" fill="#777">{pw} x {ph}</text>')
    parts.append("</svg>")
    return "".join(parts)


def jobs(all_jobs, out: Path, review: Path, work: Path, Job, digest):
    import bake

    pics = sorted([j for j in all_jobs if j.size], key=lambda j: (j.kind != "picture", j.out.lower()))

    def sheet(path: Path):
        bake.rasterise(contact_sheet_svg(pics, work / "raster", out), *sheet_size(len(pics)), path, work)

    def listening(path: Path):
        path.write_text(listening_html(all_jobs))

    key = digest("sheet", *[p.out + p.key for p in pics])
    sounds = [j for j in all_jobs if j.kind == "sound"]
    skels = sorted(j.out[:-5] for j in all_jobs if j.kind == "skeleton" and j.out.endswith(".json"))

    def poses(path: Path):
        text, size = pose_preview.sheet(out, skels, work / "raster")
        bake.rasterise(text, *size, path, work)

    import inspect

    import pose_preview

    # The sheet is drawn again when the skeletons or the way it is drawn change.
    skel_key = digest("poses", inspect.getsource(pose_preview), *[j.out + j.key for j in all_jobs if j.kind == "skeleton"])

    def kit_sheet(path: Path):
        text, size = kit_sheet_svg()
        bake.rasterise(text, *size, path, work)

    kit_key = digest("kit", inspect.getsource(kit), inspect.getsource(kit_sheet_svg))
    return [
        Job(out="kit_sheet.png", kind="review", key=kit_key, run=kit_sheet, review=True),
        Job(out="skeleton_poses.png", kind="review", key=skel_key, run=poses, review=True),
        Job(out="contact_sheet.png", kind="review", key=key, run=sheet, review=True),
        Job(out="listening.html", kind="review", key=digest("listen", *[s.out + s.key + s.note for s in sounds]), run=listening, review=True),
    ]


def kit_sheet_svg():
    """Every shared shape of the style kit with the call that draws it, for artists and for the
    scenes that build their art from it."""
    from svg import Svg

    cells = [
        ("round_button + icon_play", lambda s, x, y: (kit.round_button(s, x, y, 60, kit.GREEN), kit.icon_play(s, x, y, 66, 5))),
        ("icon_speaker on/off", lambda s, x, y: (kit.round_button(s, x, y, 60, kit.BLUE), kit.icon_speaker(s, x, y, 66, 5, False))),
        ("icon_house / icon_grid", lambda s, x, y: (kit.round_button(s, x - 40, y, 36, kit.ORANGE), kit.icon_house(s, x - 40, y, 40, 3), kit.round_button(s, x + 40, y, 36, kit.NAVY), kit.icon_grid(s, x + 40, y, 40, 3))),
        ("icon_tick / icon_cross", lambda s, x, y: (kit.round_button(s, x - 40, y, 36, kit.GREEN), kit.icon_tick(s, x - 40, y, 40, 3), kit.round_button(s, x + 40, y, 36, kit.RED), kit.icon_cross(s, x + 40, y, 40, 3))),
        ("tray", lambda s, x, y: kit.tray(s, x - 80, y - 50, 160, 100, kit.SKY)),
        ("spot (pimple)", lambda s, x, y: (kit.spot(s, x - 30, y, 16), kit.spot(s, x + 30, y + 10, 12, kit.ORANGE))),
        ("dirt", lambda s, x, y: (kit.dirt(s, x - 30, y, 34, seed=1), kit.dirt(s, x + 36, y + 10, 26, kit.LIME, seed=5))),
        ("germ", lambda s, x, y: (kit.germ(s, x - 36, y, 34, kit.GREEN, seed=1), kit.germ(s, x + 40, y + 6, 28, kit.PURPLE, seed=2))),
        ("drop", lambda s, x, y: (kit.drop(s, x - 30, y + 10, 40), kit.drop(s, x + 30, y + 10, 32, kit.LIME))),
        ("eye (clear / sore)", lambda s, x, y: (kit.eye(s, x - 36, y, 30, 36), kit.eye(s, x + 36, y, 30, 36, red=1.0))),
        ("magnifier", lambda s, x, y: kit.magnifier(s, x - 20, y - 20, 36)),
        ("dropper", lambda s, x, y: kit.dropper(s, x - 30, y - 70, 60, 140)),
        ("syringe", lambda s, x, y: kit.syringe(s, x - 80, y - 30, 160, 60)),
        ("cotton_bud", lambda s, x, y: kit.cotton_bud(s, x - 80, y - 16, 160, 32, angle=-20)),
        ("star / heart / medical_cross", lambda s, x, y: (kit.star(s, x - 50, y, 26), kit.heart(s, x, y, 24), kit.medical_cross(s, x + 50, y, 50))),
        ("cloud", lambda s, x, y: kit.cloud(s, x, y + 20, 150, kit.WHITE, 5)),
    ]
    cols, cw, ch = 4, 240, 230
    rows = (len(cells) + cols - 1) // cols
    s = Svg(cols * cw, rows * ch + 20, "k")
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="#eaf4fb"/>')
    for i, (label, fn) in enumerate(cells):
        x, y = (i % cols) * cw, (i // cols) * ch + 10
        s.add(f'<rect x="{x + 6}" y="{y}" width="{cw - 12}" height="{ch - 12}" rx="14" fill="#fff" stroke="#cbd"/>')
        fn(s, x + cw / 2, y + 95)
        s.add(f'<text x="{x + cw / 2}" y="{y + ch - 24}" font-family="Liberation Sans" font-size="14" text-anchor="middle" fill="#333">{label}</text>')
    return s.text(), (s.w, s.h)


def sheet_size(n):
    rows = (n + COLS - 1) // COLS
    return COLS * CELL_W + 20, rows * CELL_H + 80


def listening_html(all_jobs) -> str:
    sounds = sorted([j for j in all_jobs if j.kind == "sound"], key=lambda j: j.out.lower())
    rows = []
    for s in sounds:
        src = html.escape(os.path.relpath("assets", "assets-review") + "/" + s.out)
        rows.append(f"<tr><td>{html.escape(s.out)}</td><td>{html.escape(s.note)}</td><td><audio controls preload='none' src='{src}'></audio></td></tr>")
    return (
        "<!doctype html><meta charset='utf-8'><title>Listening list</title>"
        "<style>body{font-family:sans-serif}td{padding:4px 10px;border-bottom:1px solid #ddd}</style>"
        f"<h1>Sounds ({len(sounds)})</h1><table>{''.join(rows)}</table>\n"
    )


def write_manifest(jobs, out: Path, review: Path, raster: Path):
    entries = []
    for j in sorted(jobs, key=lambda j: j.out):
        # A packed picture's bytes are those of its own drawing, before it went onto a page.
        f = raster / j.out if j.kind in ("picture", "texture") else out / j.out
        e = {"name": j.out, "kind": j.kind, "source": j.source, "bytes": f.stat().st_size}
        if j.size:
            e["size"] = list(j.size)
        if j.note:
            e["note"] = j.note
        if j.edges:
            e["edges"] = j.edges.split()
        entries.append(e)
    text = json.dumps({"assets": entries}, indent=1) + "\n"
    (review / "manifest.json").write_text(text)
    lines = [f"{j.out}\t{j.kind}\t{j.note}" for j in sorted(jobs, key=lambda j: j.out) if j.kind == "sound"]
    (review / "listening.txt").write_text("\n".join(lines) + "\n")
