"""Builds skeleton files (NAME.json, NAME.atlas and the packed page NAME.png) from a character of
the kit plus extra parts, with animations written as data.

Timeline helpers take lists of keys: rot("head", (0, 0), (0.5, 8), (1, 0)) and so on.
"""

from __future__ import annotations

import json
from dataclasses import dataclass, field

import character
from picture import Picture
from svg import Svg


@dataclass
class Extra:
    """A part outside the standard child: picture, slot and the bone it sits on."""

    part: character.Part
    slot: str
    bone: str
    alpha: float = 1.0  # setup alpha; 0 keeps it hidden until an animation shows it
    before: str | None = None  # draw behind this slot (default: in front of everything)
    region_scale: float = 1.0  # page pixels per point, below 1 for big soft pictures


@dataclass
class Rig:
    name: str
    char: character.Character | None
    bones: list = field(default_factory=list)  # extra bones: (name, parent, world position)
    extras: list = field(default_factory=list)
    animations: dict = field(default_factory=dict)
    root_scale: float = 1.0
    char_offset: tuple = (0, 0)  # where the child's feet are, from the skeleton origin
    red_ear: bool = False
    # Page pixels per point for the child's own parts: a rig shown bigger than the kit's child
    # (through root_scale) draws them at its size, so they stay sharp on screen.
    page_scale: float = 1.0


def rot(bone, *keys):
    return {"bone": bone, "type": "rotate", "keys": [{"time": t, "angle": a} for t, a in keys]}


def move(bone, *keys):
    return {"bone": bone, "type": "translate", "keys": [{"time": t, "x": x, "y": y} for t, x, y in keys]}


def scale(bone, *keys):
    return {"bone": bone, "type": "scale", "keys": [{"time": t, "x": x, "y": y} for t, x, y in keys]}


def show(slot, *keys):
    return {"slot": slot, "type": "attachment", "keys": [{"time": t, "name": n} for t, n in keys]}


def alpha(slot, *keys):
    return {"slot": slot, "type": "alpha", "keys": [{"time": t, "alpha": a} for t, a in keys]}


def anim(duration, *timelines):
    return {"duration": duration, "timelines": list(timelines)}


def blink(t0, eyes=("eye_l", "eye_r"), closed="closed", length=0.12):
    """Eyes shut from t0 for `length` seconds."""
    return [show(e, (0, e), (t0, f"{e}_{closed}"), (t0 + length, e)) for e in eyes]


def _slot_of(att: str) -> str:
    if att.startswith("eye_l"):
        return "eye_l"
    if att.startswith("eye_r"):
        return "eye_r"
    if att.startswith("mouth"):
        return "mouth"
    return att


def pack(sizes: dict[str, tuple[int, int]], width=1024, pad=2):
    """Shelf packing: tallest first, left to right, new shelf when a row is full."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    x = y = shelf = 0
    at = {}
    for n in order:
        w, h = sizes[n]
        if x + w + pad > width:
            x, y, shelf = 0, y + shelf + pad, 0
        at[n] = (x + pad, y + pad)
        x += w + pad
        shelf = max(shelf, h)
    return at, width, y + shelf + 2 * pad


def build(rig: Rig):
    """Returns the outputs of one skeleton: its page picture, atlas text and JSON text."""
    ox, oy = rig.char_offset
    world = {"root": (0, 0)}
    bones = [{"name": "root"} | ({"scaleX": rig.root_scale, "scaleY": rig.root_scale} if rig.root_scale != 1 else {})]
    if rig.char:
        bones.append({"name": "child", "parent": "root", "x": ox, "y": oy})
        world["child"] = (0, 0)  # child bones below are measured from the feet
        for name, parent, (x, y) in character.BONES[1:]:
            parent = "child" if parent == "root" else parent
            world[name] = (x, y)
            px, py = world[parent]
            bones.append({"name": name, "parent": parent, "x": x - px, "y": y - py})
    for name, parent, (x, y) in rig.bones:
        world[name] = (x, y)
        px, py = world[parent]
        bones.append({"name": name, "parent": parent, "x": x - px, "y": y - py})

    slots, attachments, parts, scales = [], {}, {}, {}
    if rig.char:
        cparts = character.parts(rig.char, rig.red_ear)
        for slot, bone, att in character.SLOTS:
            if att not in cparts:
                continue
            slots.append({"name": slot, "bone": bone, "attachment": att})
        for att, part in cparts.items():
            slot = _slot_of(att)
            if not any(s["name"] == slot for s in slots):
                continue
            bone = next(b for s, b, _ in character.SLOTS if s == slot)
            bx, by = world[bone]
            attachments.setdefault(slot, {})[att] = {"region": att, "x": part.cx - bx, "y": part.cy - by, "width": part.w, "height": part.h}
            parts[att] = part
            scales[att] = rig.page_scale
    for ex in rig.extras:
        p = ex.part
        bx, by = world[ex.bone]
        s = {"name": ex.slot, "bone": ex.bone, "attachment": p.name}
        if ex.alpha != 1:
            s["color"] = [1, 1, 1, ex.alpha]
        idx = next((i for i, q in enumerate(slots) if q["name"] == ex.before), len(slots)) if ex.before else len(slots)
        if not any(q["name"] == ex.slot for q in slots):
            slots.insert(idx, s)
        attachments.setdefault(ex.slot, {})[p.name] = {"region": p.name, "x": p.cx - bx, "y": p.cy - by, "width": p.w, "height": p.h}
        parts[p.name] = p
        scales[p.name] = ex.region_scale

    sizes = {n: (max(1, round(p.w * scales.get(n, 1))), max(1, round(p.h * scales.get(n, 1)))) for n, p in parts.items()}
    at, pw, ph = pack(sizes)
    page = f"{rig.name}.png"

    def draw_page(s: Svg):
        for n, (x, y) in at.items():
            p = parts[n]
            sub = p.svg(f"{rig.name[-4:]}{n}_")
            k = scales.get(n, 1)
            text = sub.text()
            w, h = sizes[n]
            text = text.replace("<svg ", f'<svg x="{x}" y="{y}" ', 1).replace(f'width="{p.w}" height="{p.h}"', f'width="{w}" height="{h}"', 1)
            s.add(text)

    atlas = [f"# regions of {rig.name}, packed by the asset baker", f"page {page}"]
    atlas += [f"region {n} {x} {y} {sizes[n][0]} {sizes[n][1]}" for n, (x, y) in sorted(at.items())]
    doc = {"format": "tc-skeleton", "version": 1, "bones": bones, "slots": slots, "attachments": attachments, "animations": rig.animations}
    return [
        Picture(page, pw, ph, draw_page, f"atlas page of {rig.name}"),
        (f"{rig.name}.atlas", "\n".join(atlas) + "\n", f"atlas of {rig.name}"),
        (f"{rig.name}.json", json.dumps(doc, indent=1) + "\n", f"skeleton {rig.name}: " + ", ".join(rig.animations)),
    ]
