"""The art style kit: one palette and a set of shapes every picture of the game is built from.

Look: bright colours, thick rounded dark-plum outlines, a soft radial shade with a glossy
highlight, big simple shapes. Functions draw into an `Svg` (see svg.py) in SVG space (y down).
`lw` is the outline width; pictures pass a width that suits their size (6 for a 100 pt button).
"""

from __future__ import annotations

import math
import random

from svg import Svg, fmt, pts

# --- palette ---------------------------------------------------------------------------------
OUT = "#4a2c3f"  # every outline
WHITE = "#ffffff"
CREAM = "#fff6e0"
RED = "#ff5a5f"
ORANGE = "#ff9f1c"
YELLOW = "#ffd23f"
GREEN = "#5cc45c"
LIME = "#a6e04e"
TEAL = "#2ec4b6"
BLUE = "#3fa7f5"
SKY = "#8fd3ff"
NAVY = "#3b5bdb"
PURPLE = "#9b5de5"
PINK = "#ff8fc7"
BROWN = "#a0643c"
GREY = "#c9d1da"
SKIN = ["#ffd9b8", "#f7c59a", "#e0a477", "#b97a4f", "#8d5a3b"]
HAIR = {"black": "#3a2a2a", "brown": "#7a4a2a", "blond": "#f2c14e", "red": "#d9622b", "dark": "#2d1e2f"}
DIRT = "#8b6a3e"
GERM = [GREEN, PURPLE, LIME, TEAL, ORANGE, PINK]


def _rgb(c: str):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def mix(a: str, b: str, t: float) -> str:
    ra, rb = _rgb(a), _rgb(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def light(c: str, t: float = 0.35) -> str:
    return mix(c, WHITE, t)


def dark(c: str, t: float = 0.22) -> str:
    return mix(c, "#2a1030", t)


def _with(shape: str, **attrs) -> str:
    """Adds presentation attributes to a bare element such as '<circle cx=.. />'."""
    extra = " ".join(f'{k.replace("_", "-")}="{fmt(v) if isinstance(v, (int, float)) else v}"' for k, v in attrs.items())
    return shape[:-2].rstrip() + " " + extra + "/>"


# --- bare shapes (no paint) ----------------------------------------------------------------------
def circle_el(cx, cy, r):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>'


def ellipse_el(cx, cy, rx, ry):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"/>'


def rrect_el(x, y, w, h, r):
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}"/>'


def path_el(d):
    return f'<path d="{d}"/>'


def poly_el(points):
    return f'<polygon points="{pts(points)}"/>'


def blob_path(cx, cy, r, bumps=7, amp=0.12, seed=1, phase=0.0, squash=1.0) -> str:
    """A closed wobbly round outline (germs, dirt, clouds), smooth through Catmull-Rom curves."""
    rnd = random.Random(seed)
    n = bumps * 2
    p = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1 + (amp if i % 2 == 0 else -amp * 0.4) * (0.7 + 0.6 * rnd.random())
        p.append((cx + math.cos(a) * r * k, cy + math.sin(a) * r * k * squash))
    return smooth_closed(p)


def smooth_closed(p) -> str:
    n = len(p)
    d = f"M{fmt(p[0][0])},{fmt(p[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = p[i - 1], p[i], p[(i + 1) % n], p[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}"
    return d + " Z"


# --- painted shapes ------------------------------------------------------------------------------
def body(svg: Svg, shape: str, color: str, bbox, lw: float = 6, gloss: float = 0.55, shade: bool = True):
    """A filled shape with the kit's soft shade, glossy highlight and thick outline.
    bbox = (x, y, w, h) of the shape, used to place the highlight."""
    x, y, w, h = bbox
    fill = svg.radial([(0, light(color, 0.45), 1), (0.55, color, 1), (1, dark(color, 0.2), 1)]) if shade else color
    svg.add(_with(shape, fill=fill))
    if gloss > 0:
        cp = svg.clip(shape)
        svg.add(
            f'<g clip-path="{cp}"><ellipse cx="{fmt(x + w * 0.36)}" cy="{fmt(y + h * 0.22)}" rx="{fmt(w * 0.24)}" '
            f'ry="{fmt(h * 0.11)}" fill="#fff" opacity="{fmt(gloss)}" transform="rotate(-18 {fmt(x + w * 0.36)} {fmt(y + h * 0.22)})"/></g>'
        )
    if lw > 0:
        svg.add(_with(shape, fill="none", stroke=OUT, stroke_width=lw, stroke_linejoin="round"))


def flat(svg: Svg, shape: str, color: str, lw: float = 0, opacity: float = 1):
    attrs = {"fill": color}
    if opacity != 1:
        attrs["opacity"] = opacity
    if lw:
        attrs.update(stroke=OUT, stroke_width=lw, stroke_linejoin="round")
    svg.add(_with(shape, **attrs))


def circle(svg, cx, cy, r, color, lw=6, gloss=0.55):
    body(svg, circle_el(cx, cy, r), color, (cx - r, cy - r, 2 * r, 2 * r), lw, gloss)


def ellipse(svg, cx, cy, rx, ry, color, lw=6, gloss=0.55):
    body(svg, ellipse_el(cx, cy, rx, ry), color, (cx - rx, cy - ry, 2 * rx, 2 * ry), lw, gloss)


def rrect(svg, x, y, w, h, r, color, lw=6, gloss=0.45):
    body(svg, rrect_el(x, y, w, h, r), color, (x, y, w, h), lw, gloss)


def shadow(svg, cx, cy, rx, ry, opacity=0.22):
    svg.add(_with(ellipse_el(cx, cy, rx, ry), fill=OUT, opacity=opacity))


def line(svg, points, width, color=OUT, cap="round"):
    svg.add(
        f'<polyline points="{pts(points)}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" '
        f'stroke-linecap="{cap}" stroke-linejoin="round"/>'
    )


def stroke_path(svg, d, width, color=OUT):
    svg.add(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" stroke-linecap="round" stroke-linejoin="round"/>')


def glyph(svg, shape: str, lw: float, fill: str = WHITE, round_: float = 0):
    """An icon shape in `fill` with rounded corners and the kit outline around it."""
    svg.add(_with(shape, fill=OUT, stroke=OUT, stroke_width=round_ + 2 * lw, stroke_linejoin="round"))
    svg.add(_with(shape, fill=fill, stroke=fill, stroke_width=max(round_, 0.01), stroke_linejoin="round"))


def glyph_line(svg, points, width, lw, fill=WHITE):
    line(svg, points, width + 2 * lw, OUT)
    line(svg, points, width, fill)


def glyph_path_stroke(svg, d, width, lw, fill=WHITE):
    stroke_path(svg, d, width + 2 * lw, OUT)
    stroke_path(svg, d, width, fill)


def rainbow_text(svg, x, y, s, size, colors, lw=6, family="Liberation Sans"):
    """A word with each letter in its own colour, one outline around all of them."""
    spans = "".join(f'<tspan fill="{colors[i % len(colors)]}">{ch}</tspan>' for i, ch in enumerate(s))
    svg.add(
        f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-weight="bold" font-size="{fmt(size)}" '
        f'text-anchor="middle" stroke="{OUT}" stroke-width="{fmt(2 * lw)}" stroke-linejoin="round" '
        f'paint-order="stroke">{spans}</text>'
    )


def text(svg, x, y, s, size, fill=WHITE, lw=6, anchor="middle", weight="bold", family="Liberation Sans"):
    """Chunky outlined lettering (used for the game's name only; buttons never carry words)."""
    svg.add(
        f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-weight="{weight}" font-size="{fmt(size)}" '
        f'text-anchor="{anchor}" fill="{fill}" stroke="{OUT}" stroke-width="{fmt(2 * lw)}" stroke-linejoin="round" '
        f'paint-order="stroke">{s}</text>'
    )


# --- icons (white glyphs centred at cx, cy, about s points across) --------------------------------
def icon_play(svg, cx, cy, s, lw):
    glyph(svg, poly_el([(cx - 0.26 * s, cy - 0.36 * s), (cx + 0.38 * s, cy), (cx - 0.26 * s, cy + 0.36 * s)]), lw, round_=0.12 * s)


def icon_speaker(svg, cx, cy, s, lw, on=True):
    x0 = cx - 0.42 * s
    shape = poly_el(
        [(x0, cy - 0.13 * s), (x0 + 0.2 * s, cy - 0.13 * s), (x0 + 0.46 * s, cy - 0.36 * s), (x0 + 0.46 * s, cy + 0.36 * s), (x0 + 0.2 * s, cy + 0.13 * s), (x0, cy + 0.13 * s)]
    )
    glyph(svg, shape, lw, round_=0.07 * s)
    wx = x0 + 0.5 * s
    if on:
        for r in (0.2 * s, 0.36 * s):
            dx, dy = r * 0.64, r * 0.77
            d = f"M{fmt(wx + dx)},{fmt(cy - dy)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(wx + dx)},{fmt(cy + dy)}"
            glyph_path_stroke(svg, d, 0.085 * s, lw)
    else:
        c = wx + 0.24 * s
        k = 0.15 * s
        glyph_line(svg, [(c - k, cy - k), (c + k, cy + k)], 0.1 * s, lw, RED)
        glyph_line(svg, [(c - k, cy + k), (c + k, cy - k)], 0.1 * s, lw, RED)


def icon_house(svg, cx, cy, s, lw, door=ORANGE):
    w = 0.62 * s
    shape = poly_el(
        [(cx, cy - 0.42 * s), (cx + 0.44 * s, cy - 0.02 * s), (cx + w / 2, cy - 0.02 * s), (cx + w / 2, cy + 0.36 * s), (cx - w / 2, cy + 0.36 * s), (cx - w / 2, cy - 0.02 * s), (cx - 0.44 * s, cy - 0.02 * s)]
    )
    glyph(svg, shape, lw, round_=0.08 * s)
    flat(svg, rrect_el(cx - 0.09 * s, cy + 0.1 * s, 0.18 * s, 0.26 * s, 0.05 * s), door, lw * 0.7)


def icon_grid(svg, cx, cy, s, lw, n=3):
    cell = 0.78 * s / n
    gap = cell * 0.18
    x0 = cx - (cell * n) / 2
    for i in range(n):
        for j in range(n):
            glyph(svg, rrect_el(x0 + i * cell + gap / 2, x0 - cx + cy + j * cell + gap / 2, cell - gap, cell - gap, cell * 0.22), lw * 0.8)


def icon_tiles(svg, cx, cy, s, lw):
    """Four bright game tiles: 'more games'."""
    cell = 0.38 * s
    cols = [RED, YELLOW, GREEN, BLUE]
    k = 0
    for j in range(2):
        for i in range(2):
            x = cx - cell - 0.03 * s + i * (cell + 0.06 * s)
            y = cy - cell - 0.03 * s + j * (cell + 0.06 * s)
            rrect(svg, x, y, cell, cell, cell * 0.25, cols[k], lw * 0.8, gloss=0.5)
            k += 1
    # a small star on one tile so it reads as a game
    star(svg, cx + 0.22 * s, cy - 0.22 * s, 0.12 * s, WHITE, lw * 0.5)


def icon_arrow(svg, cx, cy, s, lw):
    shape = poly_el(
        [(cx - 0.36 * s, cy - 0.12 * s), (cx + 0.02 * s, cy - 0.12 * s), (cx + 0.02 * s, cy - 0.32 * s), (cx + 0.38 * s, cy), (cx + 0.02 * s, cy + 0.32 * s), (cx + 0.02 * s, cy + 0.12 * s), (cx - 0.36 * s, cy + 0.12 * s)]
    )
    glyph(svg, shape, lw, round_=0.08 * s)


def icon_tick(svg, cx, cy, s, lw, fill=WHITE):
    glyph_line(svg, [(cx - 0.32 * s, cy + 0.02 * s), (cx - 0.08 * s, cy + 0.26 * s), (cx + 0.34 * s, cy - 0.26 * s)], 0.17 * s, lw, fill)


def icon_cross(svg, cx, cy, s, lw, fill=WHITE):
    k = 0.27 * s
    glyph_line(svg, [(cx - k, cy - k), (cx + k, cy + k)], 0.17 * s, lw, fill)
    glyph_line(svg, [(cx - k, cy + k), (cx + k, cy - k)], 0.17 * s, lw, fill)


def icon_tv(svg, cx, cy, s, lw):
    """A little television with a play triangle: 'watch videos'."""
    line(svg, [(cx - 0.2 * s, cy - 0.42 * s), (cx, cy - 0.24 * s), (cx + 0.22 * s, cy - 0.44 * s)], 0.06 * s + 2 * lw)
    line(svg, [(cx - 0.2 * s, cy - 0.42 * s), (cx, cy - 0.24 * s), (cx + 0.22 * s, cy - 0.44 * s)], 0.06 * s, WHITE)
    rrect(svg, cx - 0.44 * s, cy - 0.26 * s, 0.88 * s, 0.62 * s, 0.14 * s, WHITE, lw, gloss=0)
    rrect(svg, cx - 0.34 * s, cy - 0.17 * s, 0.68 * s, 0.44 * s, 0.1 * s, RED, lw * 0.6, gloss=0.4)
    glyph(svg, poly_el([(cx - 0.08 * s, cy - 0.06 * s), (cx + 0.14 * s, cy + 0.05 * s), (cx - 0.08 * s, cy + 0.16 * s)]), lw * 0.5, round_=0.04 * s)


# --- buttons ------------------------------------------------------------------------------------
def round_button(svg, cx, cy, r, color, lw=6):
    """The disc every round button is made of; draw its icon on top."""
    shadow(svg, cx, cy + r * 0.1, r * 0.98, r * 0.95, 0.28)
    svg.add(_with(circle_el(cx, cy, r), fill=dark(color, 0.18)))
    inner = circle_el(cx, cy - r * 0.04, r * 0.86)
    body(svg, inner, light(color, 0.08), (cx - r * 0.86, cy - r * 0.9, r * 1.72, r * 1.72), lw=0, gloss=0)
    cp = svg.clip(inner)
    svg.add(
        f'<g clip-path="{cp}"><ellipse cx="{fmt(cx)}" cy="{fmt(cy - r * 0.5)}" rx="{fmt(r * 0.62)}" ry="{fmt(r * 0.32)}" fill="#fff" opacity="0.35"/></g>'
    )
    svg.add(_with(circle_el(cx, cy, r), fill="none", stroke=OUT, stroke_width=lw))


def star_points(cx, cy, r, n=5, inner=0.5, rot=-90):
    p = []
    for i in range(2 * n):
        a = math.radians(rot + 180 * i / n)
        rr = r if i % 2 == 0 else r * inner
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return p


def star(svg, cx, cy, r, color=YELLOW, lw=4, gloss=0.5):
    shape = poly_el(star_points(cx, cy, r))
    body(svg, shape, color, (cx - r, cy - r, 2 * r, 2 * r), 0, gloss)
    svg.add(_with(shape, fill="none", stroke=OUT, stroke_width=lw, stroke_linejoin="round"))


def heart_path(cx, cy, s):
    """Heart of width about 2 s, centred."""
    return (
        f"M{fmt(cx)},{fmt(cy + 0.85 * s)} C{fmt(cx - 0.2 * s)},{fmt(cy + 0.65 * s)} {fmt(cx - s)},{fmt(cy + 0.2 * s)} {fmt(cx - s)},{fmt(cy - 0.3 * s)} "
        f"C{fmt(cx - s)},{fmt(cy - 0.85 * s)} {fmt(cx - 0.25 * s)},{fmt(cy - 0.95 * s)} {fmt(cx)},{fmt(cy - 0.45 * s)} "
        f"C{fmt(cx + 0.25 * s)},{fmt(cy - 0.95 * s)} {fmt(cx + s)},{fmt(cy - 0.85 * s)} {fmt(cx + s)},{fmt(cy - 0.3 * s)} "
        f"C{fmt(cx + s)},{fmt(cy + 0.2 * s)} {fmt(cx + 0.2 * s)},{fmt(cy + 0.65 * s)} {fmt(cx)},{fmt(cy + 0.85 * s)} Z"
    )


def heart(svg, cx, cy, s, color=RED, lw=5):
    body(svg, path_el(heart_path(cx, cy, s)), color, (cx - s, cy - s, 2 * s, 1.85 * s), lw)


def medical_cross(svg, cx, cy, s, color=RED, lw=5):
    a, b = 0.18 * s, 0.5 * s
    shape = poly_el([(cx - a, cy - b), (cx + a, cy - b), (cx + a, cy - a), (cx + b, cy - a), (cx + b, cy + a), (cx + a, cy + a), (cx + a, cy + b), (cx - a, cy + b), (cx - a, cy + a), (cx - b, cy + a), (cx - b, cy - a), (cx - a, cy - a)])
    body(svg, shape, color, (cx - b, cy - b, 2 * b, 2 * b), lw, 0.4)


def cloud(svg, cx, cy, w, color=WHITE, lw=0, opacity=1.0):
    h = w * 0.45
    d = (
        f"M{fmt(cx - w * 0.45)},{fmt(cy + h * 0.35)} "
        f"a{fmt(w * 0.16)},{fmt(w * 0.16)} 0 0 1 {fmt(w * 0.12)},{fmt(-h * 0.62)} "
        f"a{fmt(w * 0.2)},{fmt(w * 0.2)} 0 0 1 {fmt(w * 0.3)},{fmt(-h * 0.3)} "
        f"a{fmt(w * 0.18)},{fmt(w * 0.18)} 0 0 1 {fmt(w * 0.3)},{fmt(h * 0.2)} "
        f"a{fmt(w * 0.15)},{fmt(w * 0.15)} 0 0 1 {fmt(w * 0.18)},{fmt(h * 0.72)} Z"
    )
    attrs = {"fill": color}
    if opacity != 1:
        attrs["opacity"] = opacity
    if lw:
        attrs.update(stroke=OUT, stroke_width=lw, stroke_linejoin="round")
    svg.add(_with(path_el(d), **attrs))


# --- treatment things: trays, spots, dirt, germs, drops ---------------------------------------------
def tray(svg, x, y, w, h, color=SKY, lw=6):
    """A shallow tray seen from the front: rim on top, front face below."""
    shadow(svg, x + w / 2, y + h * 0.92, w * 0.48, h * 0.1)
    face = path_el(
        f"M{fmt(x)},{fmt(y + h * 0.3)} L{fmt(x + w)},{fmt(y + h * 0.3)} L{fmt(x + w * 0.94)},{fmt(y + h * 0.86)} "
        f"Q{fmt(x + w * 0.93)},{fmt(y + h * 0.94)} {fmt(x + w * 0.86)},{fmt(y + h * 0.94)} L{fmt(x + w * 0.14)},{fmt(y + h * 0.94)} "
        f"Q{fmt(x + w * 0.07)},{fmt(y + h * 0.94)} {fmt(x + w * 0.06)},{fmt(y + h * 0.86)} Z"
    )
    body(svg, face, color, (x, y + h * 0.3, w, h * 0.64), lw, 0.3)
    body(svg, ellipse_el(x + w / 2, y + h * 0.3, w / 2, h * 0.22), light(color, 0.25), (x, y + h * 0.08, w, h * 0.44), lw, 0.2)
    flat(svg, ellipse_el(x + w / 2, y + h * 0.32, w * 0.44, h * 0.15), dark(color, 0.12))


def spot(svg, cx, cy, r, color=RED, lw=3):
    """A pimple: a raised dot with a soft halo and a shiny top."""
    flat(svg, circle_el(cx, cy, r * 1.45), light(color, 0.35), opacity=0.55)
    circle(svg, cx, cy, r, color, lw, gloss=0.7)


def dirt(svg, cx, cy, r, color=DIRT, seed=1, lw=0):
    """A smudge of dirt: soft irregular blob with darker specks."""
    rnd = random.Random(seed)
    flat(svg, path_el(blob_path(cx, cy, r, bumps=6, amp=0.22, seed=seed)), color, lw, opacity=0.92)
    flat(svg, path_el(blob_path(cx + r * 0.1, cy + r * 0.1, r * 0.6, bumps=5, amp=0.25, seed=seed + 7)), dark(color, 0.2), opacity=0.7)
    for _ in range(5):
        a = rnd.random() * 6.28
        d = r * (0.3 + 0.6 * rnd.random())
        flat(svg, circle_el(cx + math.cos(a) * d, cy + math.sin(a) * d, r * (0.06 + 0.08 * rnd.random())), dark(color, 0.35))


def eye(svg, cx, cy, rx, ry, look=(0, 0.15), lw=4, iris="#5a3a22", white=WHITE, red=0.0):
    """A big cartoon eye: white, dark iris with two highlights. red > 0 adds sore red veins."""
    svg.add(_with(ellipse_el(cx, cy, rx, ry), fill=white))
    if red > 0:
        cp = svg.clip(ellipse_el(cx, cy, rx, ry))
        g = [f'<g clip-path="{cp}" opacity="{fmt(red)}">']
        g.append(_with(ellipse_el(cx, cy, rx, ry), fill="#ffb3b3", opacity=0.8))
        for k in range(6):
            a = math.radians(k * 60 + 20)
            x1, y1 = cx + math.cos(a) * rx, cy + math.sin(a) * ry
            x2, y2 = cx + math.cos(a + 0.3) * rx * 0.45, cy + math.sin(a + 0.3) * ry * 0.45
            g.append(f'<path d="M{fmt(x1)},{fmt(y1)} Q{fmt((x1 + x2) / 2 + 3)},{fmt((y1 + y2) / 2)} {fmt(x2)},{fmt(y2)}" stroke="#e23b3b" stroke-width="{fmt(rx * 0.08)}" fill="none" stroke-linecap="round"/>')
        g.append("</g>")
        svg.add("".join(g))
    ir = min(rx, ry) * 0.62
    ix, iy = cx + look[0] * rx * 0.4, cy + look[1] * ry * 0.4
    cp = svg.clip(ellipse_el(cx, cy, rx, ry))
    svg.add(f'<g clip-path="{cp}">')
    svg.add(_with(circle_el(ix, iy, ir), fill=iris))
    svg.add(_with(circle_el(ix, iy, ir * 0.55), fill="#22121c"))
    svg.add(_with(circle_el(ix - ir * 0.35, iy - ir * 0.38, ir * 0.32), fill=WHITE))
    svg.add(_with(circle_el(ix + ir * 0.35, iy + ir * 0.3, ir * 0.14), fill=WHITE))
    svg.add("</g>")
    svg.add(_with(ellipse_el(cx, cy, rx, ry), fill="none", stroke=OUT, stroke_width=lw))


def germ(svg, cx, cy, r, color=GREEN, seed=1, lw=5, mood="grin"):
    """A cheeky germ: blobby body with feelers, two big eyes and a toothy grin."""
    rnd = random.Random(seed)
    n = 6 + seed % 3
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.random() * 0.3
        x1, y1 = cx + math.cos(a) * r * 0.9, cy + math.sin(a) * r * 0.9
        x2, y2 = cx + math.cos(a) * r * 1.28, cy + math.sin(a) * r * 1.28
        line(svg, [(x1, y1), (x2, y2)], lw * 1.6, OUT)
        circle(svg, x2, y2, r * 0.13, dark(color, 0.1), lw * 0.7, gloss=0.5)
    body(svg, path_el(blob_path(cx, cy, r, bumps=8, amp=0.08, seed=seed)), color, (cx - r, cy - r, 2 * r, 2 * r), lw, 0.5)
    for k in range(3):
        a = rnd.random() * 6.28
        flat(svg, circle_el(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55 + r * 0.1, r * 0.1), dark(color, 0.15))
    ex = r * 0.34
    eye(svg, cx - ex, cy - r * 0.18, r * 0.26, r * 0.3, look=(0.5, 0.2), lw=lw * 0.7)
    eye(svg, cx + ex, cy - r * 0.18, r * 0.26, r * 0.3, look=(-0.3, 0.2), lw=lw * 0.7)
    line(svg, [(cx - ex - r * 0.25, cy - r * 0.55), (cx - ex + r * 0.2, cy - r * 0.45)], lw, OUT)
    line(svg, [(cx + ex + r * 0.25, cy - r * 0.55), (cx + ex - r * 0.2, cy - r * 0.45)], lw, OUT)
    m = f"M{fmt(cx - r * 0.4)},{fmt(cy + r * 0.22)} Q{fmt(cx)},{fmt(cy + r * 0.75)} {fmt(cx + r * 0.4)},{fmt(cy + r * 0.22)} Z"
    flat(svg, path_el(m), "#7a1f3d", lw * 0.8)
    flat(svg, poly_el([(cx - r * 0.2, cy + r * 0.25), (cx - r * 0.1, cy + r * 0.4), (cx, cy + r * 0.27)]), WHITE)
    flat(svg, poly_el([(cx + r * 0.05, cy + r * 0.27), (cx + r * 0.15, cy + r * 0.42), (cx + r * 0.25, cy + r * 0.26)]), WHITE)


def drop_path(cx, cy, s):
    """A water drop about s wide, point up, centred on its round part."""
    return (
        f"M{fmt(cx)},{fmt(cy - s * 0.95)} C{fmt(cx + s * 0.15)},{fmt(cy - s * 0.55)} {fmt(cx + s * 0.5)},{fmt(cy - s * 0.2)} {fmt(cx + s * 0.5)},{fmt(cy + s * 0.12)} "
        f"A{fmt(s * 0.5)},{fmt(s * 0.5)} 0 0 1 {fmt(cx - s * 0.5)},{fmt(cy + s * 0.12)} C{fmt(cx - s * 0.5)},{fmt(cy - s * 0.2)} {fmt(cx - s * 0.15)},{fmt(cy - s * 0.55)} {fmt(cx)},{fmt(cy - s * 0.95)} Z"
    )


def drop(svg, cx, cy, s, color=SKY, lw=4):
    body(svg, path_el(drop_path(cx, cy, s)), color, (cx - s / 2, cy - s, s, s * 1.6), lw, 0.7)


def drop_filling(svg, w, h, color=SKY, lw=4):
    """A drop as big as fits a w x h picture, outline included, point up."""
    s = min(w - 2 * lw - 2, (h - 2 * lw - 2) / 1.57)
    drop(svg, w / 2, (h - 1.57 * s) / 2 + 0.95 * s, s, color, lw)


# --- tools ---------------------------------------------------------------------------------------
def magnifier(svg, cx, cy, s, lw=6):
    """Magnifying glass, lens centred at (cx, cy), handle down-right; s = lens radius."""
    hx, hy = cx + s * 0.75, cy + s * 0.75
    line(svg, [(hx, hy), (hx + s * 0.85, hy + s * 0.85)], s * 0.42 + 2 * lw)
    line(svg, [(hx, hy), (hx + s * 0.85, hy + s * 0.85)], s * 0.42, ORANGE)
    circle(svg, cx, cy, s * 1.12, NAVY, lw, gloss=0.3)
    svg.add(_with(circle_el(cx, cy, s * 0.9), fill=light(SKY, 0.45), opacity=0.85))
    svg.add(f'<path d="M{fmt(cx - s * 0.55)},{fmt(cy - s * 0.05)} A{fmt(s * 0.6)},{fmt(s * 0.6)} 0 0 1 {fmt(cx - s * 0.05)},{fmt(cy - s * 0.55)}" stroke="#fff" stroke-width="{fmt(s * 0.14)}" fill="none" stroke-linecap="round"/>')
    svg.add(_with(circle_el(cx, cy, s * 0.9), fill="none", stroke=OUT, stroke_width=lw * 0.8))


def dropper(svg, x, y, w, h, liquid=SKY, lw=5):
    """Eye dropper standing upright in the box (x, y, w, h): rubber bulb on top, glass tube below."""
    cx = x + w / 2
    tube = path_el(f"M{fmt(cx - w * 0.22)},{fmt(y + h * 0.38)} L{fmt(cx + w * 0.22)},{fmt(y + h * 0.38)} L{fmt(cx + w * 0.16)},{fmt(y + h * 0.86)} L{fmt(cx + w * 0.04)},{fmt(y + h)} L{fmt(cx - w * 0.04)},{fmt(y + h)} L{fmt(cx - w * 0.16)},{fmt(y + h * 0.86)} Z")
    body(svg, tube, light(SKY, 0.6), (cx - w * 0.22, y + h * 0.38, w * 0.44, h * 0.62), lw, 0.6)
    flat(svg, rrect_el(cx - w * 0.14, y + h * 0.6, w * 0.28, h * 0.26, w * 0.06), liquid, opacity=0.8)
    rrect(svg, cx - w * 0.32, y + h * 0.33, w * 0.64, h * 0.08, w * 0.04, GREY, lw * 0.8)
    ellipse(svg, cx, y + h * 0.19, w * 0.28, h * 0.17, RED, lw)


def syringe(svg, x, y, w, h, liquid=LIME, lw=5):
    """A friendly syringe lying flat in (x, y, w, h), needle to the right."""
    cy = y + h / 2
    line(svg, [(x + w * 0.78, cy), (x + w, cy)], h * 0.07 + 2 * lw * 0.6)
    line(svg, [(x + w * 0.78, cy), (x + w, cy)], h * 0.07, GREY)
    rrect(svg, x + w * 0.02, cy - h * 0.06, w * 0.2, h * 0.12, h * 0.05, GREY, lw * 0.8)
    rrect(svg, x, cy - h * 0.32, w * 0.06, h * 0.64, w * 0.02, BLUE, lw * 0.8)
    rrect(svg, x + w * 0.2, cy - h * 0.28, w * 0.56, h * 0.56, h * 0.12, light(SKY, 0.7), lw, 0.6)
    flat(svg, rrect_el(x + w * 0.42, cy - h * 0.2, w * 0.32, h * 0.4, h * 0.08), liquid, opacity=0.85)
    for i in range(4):
        line(svg, [(x + w * (0.3 + 0.1 * i), cy - h * 0.28), (x + w * (0.3 + 0.1 * i), cy - h * 0.1)], lw * 0.6)
    rrect(svg, x + w * 0.18, cy - h * 0.42, w * 0.05, h * 0.84, w * 0.02, BLUE, lw * 0.8)
    rrect(svg, x + w * 0.74, cy - h * 0.12, w * 0.06, h * 0.24, w * 0.02, GREY, lw * 0.8)


def cotton_bud(svg, x, y, w, h, lw=4, angle=0):
    cx, cy = x + w / 2, y + h / 2
    svg.add(f'<g transform="rotate({fmt(angle)} {fmt(cx)} {fmt(cy)})">')
    rrect(svg, x + w * 0.12, cy - h * 0.12, w * 0.76, h * 0.24, h * 0.12, light(BLUE, 0.5), lw)
    ellipse(svg, x + w * 0.1, cy, w * 0.1, h * 0.42, WHITE, lw)
    ellipse(svg, x + w * 0.9, cy, w * 0.1, h * 0.42, WHITE, lw)
    svg.add("</g>")
