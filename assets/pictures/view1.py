"""Pictures of the eye patient: the boy's face close up in the examination and the treatment,
the eyes in their looks, the lamp, pluckers, magnifier, dropper, drops, tissue, earbud, dust,
the zoom view with its targets, the syringe in parts, the glasses, the tapping game's panel and
objects, ice bags and the tray items.

Parts that the scene lays over each other are drawn in one shared space, the scene's own (layer
coordinates, y up, as the game places them), and each picture is the window of that space around
the point where the game puts it. So the eye white, the eyeball, the redness and the lids line up
by construction. `Scene.p(x, y)` turns a scene point into the picture's SVG point.
"""

import math
import random

import kit
from kit import OUT, WHITE, circle_el, ellipse_el, path_el, rrect_el
from picture import Picture
from shared import FULL

BOY = kit.SKIN[0]
HAIR = kit.HAIR["brown"]
IRIS = "#3f7fd9"
SORE = "#e8414b"


class Scene:
    """Maps scene points (y up) to the SVG of a picture of w x h centred on the scene point c."""

    def __init__(self, s, c):
        self.s = s
        self.cx, self.cy = c

    def p(self, x, y):
        return (x - self.cx + self.s.w / 2, self.s.h / 2 - (y - self.cy))

    def x(self, x):
        return x - self.cx + self.s.w / 2

    def y(self, y):
        return self.s.h / 2 - (y - self.cy)


def windowed(w, h, centre, fn):
    def draw(s):
        fn(s, Scene(s, centre))

    return draw


# --- the face -------------------------------------------------------------------------------------
# Examination: eyes at y 300 (x 265 and 480), brows at 405. Treatment: eyes at y 500 (x 200, 540).
EXAM = dict(face=(372, 360, 340, 380), eyes=((265, 300), (480, 300)), mouth=(372, 120), nose=(372, 205), ears=330, lid=(100, 60), lid2=(104, 80), iris=40)
TREAT = dict(face=(370, 430, 360, 440), eyes=((200, 500), (540, 500)), mouth=(370, 245), nose=(370, 370), ears=470, lid=(132, 96), lid2=(132, 96), iris=52)


def face(s, S, L):
    fx, fy, rx, ry = L["face"]
    x, y = S.p(fx, fy)
    # ears
    for ex in (fx - rx + 8, fx + rx - 8):
        px, py = S.p(ex, L["ears"])
        kit.ellipse(s, px, py, 58, 78, BOY, 8, gloss=0.2)
        kit.flat(s, ellipse_el(px, py, 28, 44), kit.dark(BOY, 0.15))
    kit.ellipse(s, x, y, rx, ry, BOY, 9, gloss=0.15)
    # hair on top, a fringe falling over the forehead
    top = fy + ry
    hx, hy = S.p(fx, top)
    d = (
        f"M{hx - rx * 0.95},{hy + ry * 0.55} Q{hx - rx * 1.05},{hy - 30} {hx - rx * 0.3},{hy - 40} Q{hx + rx * 0.2},{hy - 70} {hx + rx * 0.8},{hy - 20} "
        f"Q{hx + rx * 1.08},{hy + 40} {hx + rx * 0.96},{hy + ry * 0.55} Q{hx + rx * 0.8},{hy + ry * 0.25} {hx + rx * 0.55},{hy + ry * 0.3} "
        f"L{hx + rx * 0.42},{hy + ry * 0.16} L{hx + rx * 0.2},{hy + ry * 0.32} L{hx},{hy + ry * 0.14} L{hx - rx * 0.25},{hy + ry * 0.3} "
        f"L{hx - rx * 0.45},{hy + ry * 0.15} L{hx - rx * 0.62},{hy + ry * 0.32} Q{hx - rx * 0.85},{hy + ry * 0.28} {hx - rx * 0.95},{hy + ry * 0.55} Z"
    )
    kit.body(s, path_el(d), HAIR, (hx - rx, hy - 70, 2 * rx, ry * 0.6), 9, 0.4)
    # cheeks and nose
    for (ex, ey) in L["eyes"]:
        px, py = S.p(ex + (-30 if ex < fx else 30), ey - L["lid"][1] - 70)
        kit.flat(s, ellipse_el(px, py, 48, 26), kit.PINK, opacity=0.5)
    nx, ny = S.p(*L["nose"])
    kit.ellipse(s, nx, ny, 34, 26, kit.dark(BOY, 0.08), 6, gloss=0.4)


def mouth(s, S, L, happy):
    mx, my = S.p(*L["mouth"])
    if happy:
        kit.flat(s, path_el(f"M{mx - 80},{my - 20} Q{mx},{my + 80} {mx + 80},{my - 20} Q{mx},{my + 8} {mx - 80},{my - 20} Z"), "#a3263f", 7)
        kit.flat(s, path_el(f"M{mx - 34},{my + 22} Q{mx},{my + 46} {mx + 34},{my + 22} Q{mx},{my + 14} {mx - 34},{my + 22} Z"), "#ff7a8a")
        kit.flat(s, path_el(f"M{mx - 62},{my - 12} Q{mx},{my + 4} {mx + 62},{my - 12} L{mx + 56},{my} Q{mx},{my + 14} {mx - 56},{my} Z"), WHITE)
    else:
        # a wobbly unhappy mouth
        kit.stroke_path(s, f"M{mx - 66},{my + 22} Q{mx - 34},{my - 14} {mx},{my - 2} Q{mx + 34},{my - 14} {mx + 66},{my + 22}", 12)


def brows(s, S, L):
    for (ex, ey) in L["eyes"]:
        k = -1 if ex < L["face"][0] else 1
        bx, by = S.p(ex, ey + L["lid"][1] + 70)
        # worried: the inner ends go up, the outer ends droop
        kit.stroke_path(s, f"M{bx + k * 70},{by + 10} Q{bx},{by - 10} {bx - k * 56},{by - 28}", 16, kit.dark(HAIR, 0.1))


def eye_opening(ex, ey, rx, ry, S):
    x, y = S.p(ex, ey)
    # an almond: fuller on top
    return f"M{x - rx},{y} Q{x - rx * 0.5},{y - ry * 1.35} {x},{y - ry * 1.02} Q{x + rx * 0.55},{y - ry * 1.3} {x + rx},{y} Q{x + rx * 0.4},{y + ry * 1.12} {x},{y + ry * 1.02} Q{x - rx * 0.45},{y + ry * 1.12} {x - rx},{y} Z"


def eye_back(L, i, look2):
    """The lids around the opening: a soft darker ring of skin and lashes; with the plucker
    holding it the upper lid is lifted and the lashes fan out."""

    def fn(s, S):
        ex, ey = L["eyes"][i]
        rx, ry = L["lid2" if look2 else "lid"]
        x, y = S.p(ex, ey)
        kit.flat(s, ellipse_el(x, y, rx + 26, ry + 30), kit.dark(BOY, 0.1), opacity=0.7)
        kit.flat(s, path_el(eye_opening(ex, ey, rx + 6, ry + 6, S)), "#6b3a4a")
        # lashes on the upper lid
        for k in range(5):
            t = (k + 0.5) / 5
            lx = x - rx * 0.8 + t * rx * 1.6
            ly = y - ry * (1.05 - 0.25 * (2 * t - 1) ** 2) - 4
            lean = (t - 0.5) * (30 if look2 else 18)
            kit.line(s, [(lx, ly), (lx + lean, ly - (22 if look2 else 14))], 7)

    return fn


def eye_white(L, i, look2):
    def fn(s, S):
        ex, ey = L["eyes"][i]
        rx, ry = L["lid2" if look2 else "lid"]
        shape = path_el(eye_opening(ex, ey, rx, ry, S))
        g = s.radial([(0, WHITE, 1), (0.8, "#f4f1f6", 1), (1, "#dcd3e6", 1)])
        s.add(kit._with(shape, fill=g))
        s.add(kit._with(shape, fill="none", stroke=OUT, stroke_width=7, stroke_linejoin="round"))

    return fn


def eyeball(r, cx=None, look=(0.0, 0.0)):
    """Iris and pupil with two highlights, centred in its own picture."""

    def draw(s):
        c = s.w / 2
        x, y = c + look[0] * r * 0.2, c + look[1] * r * 0.2
        kit.circle(s, x, y, r, IRIS, 6, gloss=0.2)
        kit.flat(s, circle_el(x, y, r * 0.7), kit.light(IRIS, 0.2), opacity=0.6)
        kit.flat(s, circle_el(x, y, r * 0.45), "#22121c")
        kit.flat(s, circle_el(x - r * 0.33, y - r * 0.35, r * 0.24), WHITE)
        kit.flat(s, circle_el(x + r * 0.3, y + r * 0.28, r * 0.1), WHITE)

    return draw


def redness_veins(L, i, look2, seed):
    """Sore red veins on the white, from the corners inwards, stopping short of the iris."""

    def fn(s, S):
        ex, ey = L["eyes"][i]
        rx, ry = L["lid2" if look2 else "lid"]
        cp = s.clip(path_el(eye_opening(ex, ey, rx, ry, S)))
        rnd = random.Random(seed)
        x, y = S.p(ex, ey)
        parts = [f'<g clip-path="{cp}">']
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry * 1.1}" fill="#ff9aa2" opacity="0.45"/>')
        for k in range(8):
            a = math.radians(k * 45 + rnd.uniform(-12, 12))
            x1, y1 = x + math.cos(a) * rx * 1.05, y + math.sin(a) * ry * 1.1
            x2, y2 = x + math.cos(a) * (L["iris"] + 10), y + math.sin(a) * (L["iris"] + 8)
            mx, my = (x1 + x2) / 2 + rnd.uniform(-12, 12), (y1 + y2) / 2 + rnd.uniform(-10, 10)
            parts.append(f'<path d="M{x1:.1f},{y1:.1f} Q{mx:.1f},{my:.1f} {x2:.1f},{y2:.1f}" stroke="{SORE}" stroke-width="5" fill="none" stroke-linecap="round"/>')
            parts.append(f'<path d="M{mx:.1f},{my:.1f} l{rnd.uniform(-18, 18):.1f},{rnd.uniform(-14, 14):.1f}" stroke="{SORE}" stroke-width="3" fill="none" stroke-linecap="round"/>')
        parts.append("</g>")
        s.add("".join(parts))

    return fn


def redness_rim(L, i, look2):
    """Swollen red rims along both lids."""

    def fn(s, S):
        ex, ey = L["eyes"][i]
        rx, ry = L["lid2" if look2 else "lid"]
        d = eye_opening(ex, ey, rx + 8, ry + 8, S)
        s.add(f'<path d="{d}" fill="none" stroke="{SORE}" stroke-width="14" opacity="0.75" stroke-linejoin="round"/>')
        x, y = S.p(ex, ey)
        s.add(f'<ellipse cx="{x}" cy="{y + ry + 22}" rx="{rx * 0.8}" ry="14" fill="{SORE}" opacity="0.35"/>')

    return fn


# --- phase 2 props --------------------------------------------------------------------------------
def exam_bg(s):
    """Examination corner: a calm blue wall with a soft lamp glow and a tiled floor far below."""
    g = s.linear([(0, "#cfe9ff", 1), (1, "#eaf6ff", 1)])
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="{g}"/>')
    for j in range(8):
        for i in range(6):
            x, y = 60 + i * 130 + (j % 2) * 65, 60 + j * 150
            kit.star(s, x, y, 12, "#ffffff", 0, 0)
    s.add(f'<rect x="0" y="{s.h - 160}" width="{s.w}" height="160" fill="#bfe3f7"/>')


def treat_bg(s):
    """Treatment room: a warm wall with hearts and plus signs."""
    g = s.linear([(0, "#ffe9f1", 1), (1, "#fff6e8", 1)])
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="{g}"/>')
    for j in range(9):
        for i in range(6):
            x, y = 60 + i * 130 + (j % 2) * 65, 60 + j * 140
            if (i + j) % 2:
                kit.medical_cross(s, x, y, 22, "#ffd3df", 0)
            else:
                s.add(f'<path d="{kit.heart_path(x, y, 11)}" fill="#ffe0b8"/>')


def lamp_spring(s):
    """The lamp's arm hanging from the ceiling (its top runs on past the top of the screen): a
    pole with a coiled spring, its rounded foot going into the lamp's socket."""
    w, h = s.w, s.h
    kit.rrect(s, w / 2 - 12, -16, 24, h + 12, 12, kit.GREY, 6, gloss=0.4)
    for k in range(7):
        y = 40 + k * 26
        kit.ellipse(s, w / 2, y, 28, 9, kit.light(kit.GREY, 0.3), 5, gloss=0)


def lamp(s):
    """A big friendly examination lamp: a dome shade opening downwards with a bright bulb rim."""
    w, h = s.w, s.h
    d = f"M{w * 0.5 - 44},{22} Q{w * 0.5},{10} {w * 0.5 + 44},{22} L{w - 14},{h * 0.72} Q{w * 0.5},{h * 0.86} 14,{h * 0.72} Z"
    # the socket the arm's foot goes into (the arm's last 15 points lie over it)
    kit.rrect(s, w / 2 - 20, 4, 40, 26, 10, kit.dark(kit.GREY, 0.1), 5, gloss=0.4)
    kit.body(s, path_el(d), kit.ORANGE, (14, 10, w - 28, h * 0.8), 7, 0.45)
    kit.ellipse(s, w / 2, h * 0.74, w / 2 - 18, h * 0.14, kit.light(kit.YELLOW, 0.5), 7, gloss=0.5)
    kit.ellipse(s, w / 2, h * 0.77, w * 0.2, h * 0.07, WHITE, 4, gloss=0.7)


def lamp_button(s):
    c = s.w / 2
    kit.circle(s, c, c, c - 6, kit.GREEN, 6, gloss=0.55)
    kit.flat(s, path_el(f"M{c},{c - 16} L{c},{c - 2}"), "none", 0)
    kit.stroke_path(s, f"M{c - 11},{c - 10} A15,15 0 1 0 {c + 11},{c - 10}", 6, WHITE)
    kit.line(s, [(c, c - 20), (c, c - 3)], 6, WHITE)


def lamp_light(s):
    """The lamp's light: a soft warm cone coming out of the lamp (its top edge is the lamp's
    rim) and fading out before its end."""
    w, h = s.w, s.h
    g = s.linear([(0, "#fff3a8", 0.75), (0.8, "#fff3a8", 0.12), (1, "#fff3a8", 0)])
    s.add(f'<path d="M{w * 0.5 - 80},0 L{w * 0.5 + 80},0 L{w - 4},{h} L4,{h} Z" fill="{g}"/>')
    rays = s.linear([(0, "#ffffff", 0.25), (0.85, "#ffffff", 0.05), (1, "#ffffff", 0)])
    for k in range(5):
        x = w * (0.2 + 0.15 * k)
        s.add(f'<path d="M{w / 2},{0} L{x},{h - 4}" stroke="{rays}" stroke-width="10"/>')


def plucker_exam(s):
    """A lid clip: a blue handle from the left edge and a silver wire hook that holds the upper
    lid open. Its box runs 210 points either side of its centre."""
    w, h = s.w, s.h
    kit.rrect(s, 10, h / 2 - 26, 244, 52, 26, kit.BLUE, 7, gloss=0.5)
    for k in range(4):
        kit.line(s, [(40 + k * 40, h / 2 - 14), (40 + k * 40, h / 2 + 14)], 5, kit.dark(kit.BLUE, 0.2))
    kit.rrect(s, 240, h / 2 - 14, 40, 28, 10, kit.GREY, 6, gloss=0.4)
    d = f"M276,{h / 2} C330,{h / 2} 356,{h / 2 - 40} 384,{h / 2 - 52} Q402,{h / 2 - 60} 400,{h / 2 - 36}"
    kit.stroke_path(s, d, 18)
    kit.stroke_path(s, d, 9, "#e8eef5")
    kit.circle(s, 398, h / 2 - 34, 9, kit.GREY, 5, gloss=0.6)


def plucker_treat(s):
    """The treatment's lid clip, seen bigger: a handle off the left edge, an arm that climbs to the
    top of the eye and a soft hook holding the upper lid. The hook is near the right end."""
    # the scene puts this picture's centre at (-190, 510); the hook sits at about (185, 650)
    S = Scene(s, (-190, 510))
    hx, hy = S.p(-560, 505)
    kit.rrect(s, hx, hy - 32, 560, 64, 32, kit.BLUE, 8, gloss=0.5)
    for k in range(6):
        x = hx + 380 + k * 30
        kit.line(s, [(x, hy - 18), (x, hy + 18)], 5, kit.dark(kit.BLUE, 0.2))
    jx, jy = S.p(10, 505)
    kit.rrect(s, jx - 20, jy - 18, 50, 36, 12, kit.GREY, 6, gloss=0.4)
    ax, ay = S.p(30, 505)
    tx, ty = S.p(185, 650)
    d = f"M{ax},{ay} C{ax + 70},{ay} {tx - 100},{ty + 10} {tx - 20},{ty - 6} Q{tx + 6},{ty - 12} {tx + 2},{ty + 22}"
    kit.stroke_path(s, d, 22)
    kit.stroke_path(s, d, 11, "#e8eef5")
    kit.rrect(s, tx - 14, ty + 12, 34, 22, 10, kit.light(kit.BLUE, 0.4), 5, gloss=0.5)


def tray(s):
    """A rounded blue tray near the bottom of the screen; tools rest on its middle."""
    w, h = s.w, s.h
    kit.shadow(s, w / 2, 282, w * 0.46, 16, 0.25)
    kit.rrect(s, 8, 90, w - 16, 190, 40, kit.SKY, 8, gloss=0.25)
    kit.rrect(s, 30, 108, w - 60, 150, 30, kit.light(kit.SKY, 0.45), 5, gloss=0)
    kit.medical_cross(s, w - 44, 250, 26, kit.RED, 3)


def magnifier_item(s):
    kit.magnifier(s, s.w * 0.42, s.h * 0.42, s.w * 0.26, 7)


LENS_R = 72  # the clear glass of the magnifier in hand; the scene shows the eye larger in it


def magnifier_in_hand(s):
    """Lens on top (centre 91 points above the picture's centre), handle straight down. The
    glass is clear, with only a faint tint at its rim and a highlight, so the eye shows through
    (the scene draws it larger inside the lens)."""
    c = s.w / 2
    ly = s.h / 2 - 91
    kit.rrect(s, c - 22, ly + 96, 44, 180, 22, kit.ORANGE, 7, gloss=0.45)
    kit.rrect(s, c - 26, ly + 84, 52, 30, 10, kit.GREY, 6, gloss=0.4)
    glass = s.radial([(0, WHITE, 0.0), (0.75, kit.light(kit.SKY, 0.5), 0.08), (1, kit.light(kit.SKY, 0.3), 0.35)])
    s.add(kit._with(circle_el(c, ly, LENS_R), fill=glass))
    # the rim: a ring, so nothing but the glass lies over the middle
    rim = (90 + LENS_R) / 2
    s.add(kit._with(circle_el(c, ly, rim), fill="none", stroke=kit.NAVY, stroke_width=90 - LENS_R))
    s.add(kit._with(circle_el(c, ly, 90), fill="none", stroke=OUT, stroke_width=8))
    s.add(f'<path d="M{c - 44},{ly - 6} A46,46 0 0 1 {c - 6},{ly - 44}" stroke="#fff" stroke-width="9" fill="none" stroke-linecap="round" opacity="0.75"/>')
    s.add(kit._with(circle_el(c, ly, LENS_R), fill="none", stroke=OUT, stroke_width=6))


# --- phase 3 props --------------------------------------------------------------------------------
def dust_spot(seed):
    """A clump of grit: grey-brown crumbs a child wants to wipe off."""

    def draw(s):
        c = s.w / 2
        rnd = random.Random(seed)
        kit.flat(s, path_el(kit.blob_path(c, c, c * 0.62, bumps=6, amp=0.25, seed=seed)), "#9a8a78", 4, opacity=0.95)
        for _ in range(6):
            a, d = rnd.random() * 6.28, rnd.random() * c * 0.5
            kit.flat(s, circle_el(c + math.cos(a) * d, c + math.sin(a) * d, c * (0.08 + 0.08 * rnd.random())), "#5e4d3e")
        kit.flat(s, circle_el(c - c * 0.25, c - c * 0.25, c * 0.12), "#c9bcad")

    return draw


def eye_drop(n):
    """The medicine drop resting on the lower lid; the second drop makes a bigger pool."""

    def draw(s):
        c = s.w / 2
        if n == 1:
            kit.drop(s, c, s.h * 0.6, s.w * 0.55, kit.SKY, 5)
        else:
            kit.ellipse(s, c, s.h * 0.7, s.w * 0.42, s.h * 0.2, kit.light(kit.SKY, 0.2), 5, gloss=0.6)
            kit.drop(s, c, s.h * 0.46, s.w * 0.5, kit.SKY, 5)

    return draw


def water_drop(s):
    kit.drop(s, s.w / 2, s.h * 0.58, s.w * 0.7, kit.SKY, 5)


def dropper_upright(s, x, y, w, h, tip_up=False):
    """The eye dropper: red rubber bulb, glass tube with blue medicine, tip up or down."""
    g = f'<g transform="rotate(180 {x + w / 2} {y + h / 2})">' if tip_up else "<g>"
    s.add(g)
    kit.dropper(s, x, y, w, h, kit.SKY, 6)
    s.add("</g>")


def dropper_item(s):
    dropper_upright(s, 14, 8, s.w - 28, s.h - 16)


def dropper_in_hand(s):
    """The tip points up, 182 points above the centre (the rotation on the eye turns it left);
    the bulb ends 47 points below the centre, where the finger holds it, so that over the right
    eye (at x 705, turned -110 degrees) the whole dropper stays on the screen. The picture's
    lower part stays empty: its box is what the child taps for a drop."""
    dropper_upright(s, 8, 4, s.w - 16, s.h / 2 + 47 - 4, tip_up=True)


def tissue_item(s):
    """A box of tissues with one tissue popping out."""
    w, h = s.w, s.h
    kit.rrect(s, 14, h * 0.4, w - 28, h * 0.55, 18, kit.PINK, 7, gloss=0.35)
    kit.heart(s, w / 2, h * 0.7, 20, kit.RED, 4)
    d = f"M{w * 0.3},{h * 0.46} Q{w * 0.28},{h * 0.12} {w * 0.46},{h * 0.08} Q{w * 0.52},{h * 0.2} {w * 0.6},{h * 0.06} Q{w * 0.74},{h * 0.14} {w * 0.7},{h * 0.46} Z"
    kit.body(s, path_el(d), WHITE, (w * 0.28, h * 0.06, w * 0.46, h * 0.4), 6, 0.3)


def tissue_in_hand(s):
    w, h = s.w, s.h
    d = kit.blob_path(w / 2, h / 2, min(w, h) * 0.36, bumps=7, amp=0.14, seed=5)
    kit.body(s, path_el(d), WHITE, (8, 8, w - 16, h - 16), 6, 0.3)
    kit.stroke_path(s, f"M{w * 0.3},{h * 0.4} Q{w * 0.5},{h * 0.55} {w * 0.7},{h * 0.38}", 4, "#d9d2e0")
    kit.stroke_path(s, f"M{w * 0.35},{h * 0.65} Q{w * 0.5},{h * 0.58} {w * 0.62},{h * 0.7}", 4, "#d9d2e0")


def earbud_item(s):
    """A little cup of cotton buds."""
    w, h = s.w, s.h
    for k, a in enumerate((-18, -6, 6, 18)):
        cx = w / 2 + a * 2.2
        s.add(f'<g transform="rotate({a} {cx} {h * 0.55})">')
        kit.rrect(s, cx - 6, h * 0.12, 12, h * 0.5, 6, kit.light(kit.BLUE, 0.5), 4, gloss=0)
        kit.ellipse(s, cx, h * 0.12, 16, 22, WHITE, 5, gloss=0.4)
        s.add("</g>")
    kit.rrect(s, w * 0.22, h * 0.48, w * 0.56, h * 0.46, 22, kit.YELLOW, 7, gloss=0.4)
    kit.star(s, w / 2, h * 0.7, 18, kit.ORANGE, 4)


def earbud_in_hand(s):
    """One cotton bud standing up; its cotton tip is 125 points above the picture's centre (the
    point the earbud step rubs with), the other end as far below."""
    w, h = s.w, s.h
    tip, foot = h / 2 - 125, h / 2 + 115
    kit.rrect(s, w / 2 - 8, tip, 16, foot - tip, 8, kit.light(kit.BLUE, 0.5), 5, gloss=0.3)
    kit.ellipse(s, w / 2, tip, 26, 30, WHITE, 6, gloss=0.5)
    kit.ellipse(s, w / 2, foot, 18, 22, WHITE, 5, gloss=0.4)


def zoom_view(s):
    """The magnifier over the eye: a big lens showing a close-up of the sore eye white, its handle
    running down to the left. The two red bumps of the zoom targets sit inside the lens."""
    S = Scene(s, (384, 395))
    cx, cy = S.p(480, 620)
    r = 225
    hx, hy = S.p(300, 420)
    kit.line(s, [(hx, hy), (hx - 190, hy + 250)], 74 + 16)
    kit.line(s, [(hx, hy), (hx - 190, hy + 250)], 74, kit.ORANGE)
    kit.circle(s, cx, cy, r + 26, kit.NAVY, 9, gloss=0.3)
    cp = s.clip(circle_el(cx, cy, r))
    s.add(f'<g clip-path="{cp}">')
    s.add(f'<rect x="{cx - r}" y="{cy - r}" width="{2 * r}" height="{2 * r}" fill="#fbeff2"/>')
    rnd = random.Random(3)
    for k in range(9):
        a = math.radians(k * 40 + 10)
        x1, y1 = cx + math.cos(a) * r, cy + math.sin(a) * r
        x2, y2 = cx - 90 + math.cos(a) * 90, cy + 90 + math.sin(a) * 90
        s.add(f'<path d="M{x1:.1f},{y1:.1f} Q{(x1 + x2) / 2 + rnd.uniform(-20, 20):.1f},{(y1 + y2) / 2:.1f} {x2:.1f},{y2:.1f}" stroke="{SORE}" stroke-width="7" fill="none" opacity="0.7"/>')
    kit.circle(s, cx - 110, cy + 120, 96, IRIS, 7, gloss=0.2)
    kit.flat(s, circle_el(cx - 110, cy + 120, 52), "#22121c")
    kit.flat(s, circle_el(cx - 140, cy + 90, 20), WHITE)
    s.add("</g>")
    s.add(kit._with(circle_el(cx, cy, r), fill="none", stroke=OUT, stroke_width=7))
    s.add(f'<path d="M{cx - 150},{cy - 40} A160,160 0 0 1 {cx - 40},{cy - 150}" stroke="#fff" stroke-width="14" fill="none" stroke-linecap="round" opacity="0.7"/>')


def zoom_target(seed):
    """A red sore bump with a pulsing ring: the place the syringe goes."""

    def draw(s):
        c = s.w / 2
        s.add(f'<circle cx="{c}" cy="{c}" r="{c - 5}" fill="none" stroke="{kit.YELLOW}" stroke-width="6" stroke-dasharray="10 8"/>')
        kit.flat(s, circle_el(c, c, c * 0.62), "#ffb3b8", opacity=0.8)
        kit.circle(s, c, c, c * 0.4, SORE, 5, gloss=0.6)
        rnd = random.Random(seed)
        for _ in range(3):
            a = rnd.random() * 6.28
            kit.flat(s, circle_el(c + math.cos(a) * c * 0.2, c + math.sin(a) * c * 0.2, 4), "#a3263f")

    return draw


# The syringe stands upright in its own space (needle up; the game turns it 45 degrees). Its
# parts sit at node points: body 152 x 400, plunger at (76, 50), front glass and the shot frame at
# (76, 175). Drawn in node coordinates (y up) so they fit.
SYR = (152, 400)
STOPPER_TOP, STOPPER_H = 118, 22  # the stopper's top before the first shot (node y) and height
EMPTY_BARREL = kit.light(kit.SKY, 0.7)


def syr_scene(s, pos):
    return Scene(s, pos)


def syringe_body(s):
    S = syr_scene(s, (76, 200))
    # needle and hub
    nx, ny = S.p(76, 372)
    hx, hy = S.p(76, 290)
    kit.line(s, [(hx, hy), (nx, ny)], 8 + 10)
    kit.line(s, [(hx, hy), (nx, ny)], 8, kit.GREY)
    x, y = S.p(58, 300)
    kit.rrect(s, x, y, 36, 30, 8, kit.LIME, 6, gloss=0.4)
    # barrel back with the medicine above the stopper's first place
    bx, by = S.p(21, 278)
    kit.rrect(s, bx, by, 110, 206, 22, EMPTY_BARREL, 7, gloss=0.2)
    lx, ly = S.p(31, 268)
    kit.flat(s, rrect_el(lx, ly, 90, 268 - STOPPER_TOP, 16), kit.LIME, opacity=0.9)
    # finger grips
    gx, gy = S.p(4, 84)
    kit.rrect(s, gx, gy, 144, 22, 10, kit.BLUE, 6, gloss=0.4)


def syringe_plunger(s):
    """The plunger: a thumb rest, a rod and, at its top, the rubber stopper that pushes the
    medicine out. Each shot pushes it 35 points towards the needle."""
    S = Scene(s, (76, 50))
    rx, ry = S.p(62, STOPPER_TOP - 20)
    kit.rrect(s, rx, ry, 28, STOPPER_TOP - 20 - 26, 8, kit.BLUE, 6, gloss=0.3)
    tx, ty = S.p(24, 30)
    kit.rrect(s, tx, ty, 104, 24, 12, kit.BLUE, 6, gloss=0.5)
    x, y = S.p(27, STOPPER_TOP)
    kit.rrect(s, x, y, 98, STOPPER_H, 8, "#3a2a3a", 5, gloss=0.3)


def syringe_front(s):
    """Glass highlights and the measuring marks over the barrel."""
    S = Scene(s, (76, 175))
    for k in range(6):
        x, y = S.p(34, 100 + k * 30)
        kit.line(s, [(x, y), (x + 22, y)], 5)
    x, y = S.p(104, 260)
    s.add(f'<rect x="{x}" y="{y}" width="12" height="150" rx="6" fill="#fff" opacity="0.7"/>')


def syringe_shot(n):
    """After shot n the stopper (on the plunger, drawn over this) has moved 35 points up per
    shot, and the barrel below it is empty glass: each shot leaves less medicine."""

    def draw(s):
        S = Scene(s, (76, 175))
        bottom = STOPPER_TOP - STOPPER_H + 35 * n + 4  # just under the stopper, in node y
        x, y = S.p(31, bottom)
        kit.flat(s, rrect_el(x, y, 90, bottom - 84, 12), EMPTY_BARREL)

    return draw


def syringe_item(s):
    kit.syringe(s, 10, 20, s.w - 20, s.h - 40, kit.LIME, 6)


def glasses(n):
    """Bright round spectacles over both eyes; n 2 and 3 light up the lens of the eye whose game
    is on (left, right) with a glow and sparkles."""

    def draw(s):
        S = Scene(s, (370, 503))
        for i, ex in enumerate((200, 540)):
            x, y = S.p(ex, 500)
            lit = (n == 2 and i == 0) or (n == 3 and i == 1)
            if lit:
                s.add(f'<circle cx="{x}" cy="{y}" r="128" fill="{kit.YELLOW}" opacity="0.35"/>')
            s.add(f'<circle cx="{x}" cy="{y}" r="112" fill="#d8f3ff" opacity="{0.45 if lit else 0.25}"/>')
            s.add(f'<circle cx="{x}" cy="{y}" r="112" fill="none" stroke="{OUT}" stroke-width="30"/>')
            s.add(f'<circle cx="{x}" cy="{y}" r="112" fill="none" stroke="{kit.RED if not lit else kit.ORANGE}" stroke-width="18"/>')
            s.add(f'<path d="M{x - 70},{y - 40} A82,82 0 0 1 {x - 30},{y - 78}" stroke="#fff" stroke-width="12" fill="none" stroke-linecap="round" opacity="0.8"/>')
            if lit:
                for dx, dy, r in ((60, -60, 16), (-60, 50, 11), (72, 40, 9)):
                    kit.star(s, x + dx, y + dy, r, WHITE, 3)
        x1, y1 = S.p(312, 520)
        x2, y2 = S.p(428, 520)
        kit.stroke_path(s, f"M{x1},{y1} Q{(x1 + x2) / 2},{y1 - 34} {x2},{y2}", 26)
        kit.stroke_path(s, f"M{x1},{y1} Q{(x1 + x2) / 2},{y1 - 34} {x2},{y2}", 12, kit.RED)
        for ex, k in ((88, -1), (652, 1)):
            x, y = S.p(ex, 530)
            kit.line(s, [(x, y), (x + k * 34, y - 14)], 26)
            kit.line(s, [(x, y), (x + k * 34, y - 14)], 12, kit.RED)

    return draw


def glass_item(s):
    w, h = s.w, s.h
    for x in (w * 0.28, w * 0.72):
        s.add(f'<circle cx="{x}" cy="{h * 0.55}" r="{h * 0.33}" fill="#d8f3ff" stroke="{OUT}" stroke-width="16"/>')
        s.add(f'<circle cx="{x}" cy="{h * 0.55}" r="{h * 0.33}" fill="none" stroke="{kit.RED}" stroke-width="8"/>')
    kit.stroke_path(s, f"M{w * 0.44},{h * 0.5} Q{w / 2},{h * 0.38} {w * 0.56},{h * 0.5}", 16)
    kit.stroke_path(s, f"M{w * 0.44},{h * 0.5} Q{w / 2},{h * 0.38} {w * 0.56},{h * 0.5}", 8, kit.RED)


def ice_bag(s):
    """A soft blue ice bag with a screw cap, ice cubes showing through."""
    w, h = s.w, s.h
    d = f"M{w * 0.14},{h * 0.5} Q{w * 0.1},{h * 0.9} {w * 0.5},{h * 0.93} Q{w * 0.9},{h * 0.9} {w * 0.86},{h * 0.5} Q{w * 0.8},{h * 0.22} {w * 0.62},{h * 0.2} L{w * 0.38},{h * 0.2} Q{w * 0.2},{h * 0.22} {w * 0.14},{h * 0.5} Z"
    kit.body(s, path_el(d), kit.SKY, (w * 0.1, h * 0.2, w * 0.8, h * 0.73), 7, 0.5)
    for x, y, a in ((0.36, 0.6, 12), (0.58, 0.66, -10), (0.47, 0.45, 4)):
        s.add(f'<g transform="rotate({a} {w * x} {h * y})">')
        kit.rrect(s, w * x - 20, h * y - 20, 40, 40, 9, "#f2fbff", 4, gloss=0.6)
        s.add("</g>")
    kit.rrect(s, w * 0.36, h * 0.04, w * 0.28, h * 0.18, 10, kit.RED, 6, gloss=0.5)


def mini_panel(s):
    """The game's panel: a tall friendly sky column with bubbles, framed in yellow."""
    w, h = s.w, s.h
    g = s.linear([(0, "#b9e6ff", 1), (1, "#e5f6ff", 1)])
    s.add(f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="40" fill="{g}" stroke="{OUT}" stroke-width="8"/>')
    s.add(f'<rect x="22" y="22" width="{w - 44}" height="{h - 44}" rx="30" fill="none" stroke="{kit.YELLOW}" stroke-width="10"/>')
    rnd = random.Random(9)
    for _ in range(14):
        x, y, r = rnd.uniform(40, w - 40), rnd.uniform(40, h - 40), rnd.uniform(8, 22)
        s.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#fff" opacity="0.55" stroke="#ffffff" stroke-width="3"/>')


# --- the tapping game's objects ------------------------------------------------------------------
def happy_face(s, cx, cy, r, lw=4):
    for dx in (-0.3, 0.3):
        kit.flat(s, ellipse_el(cx + dx * r, cy - 0.12 * r, r * 0.09, r * 0.13), OUT)
    kit.stroke_path(s, f"M{cx - 0.3 * r},{cy + 0.18 * r} Q{cx},{cy + 0.45 * r} {cx + 0.3 * r},{cy + 0.18 * r}", lw + 1)


def grumpy_face(s, cx, cy, r, lw=4):
    for dx in (-0.3, 0.3):
        kit.flat(s, circle_el(cx + dx * r, cy - 0.08 * r, r * 0.12), WHITE, 3)
        kit.flat(s, circle_el(cx + dx * r, cy - 0.05 * r, r * 0.06), OUT)
        kit.line(s, [(cx + dx * r - 0.14 * r * (1 if dx < 0 else -1), cy - 0.3 * r), (cx + dx * r + 0.14 * r * (1 if dx < 0 else -1), cy - 0.2 * r)], lw + 1)
    kit.stroke_path(s, f"M{cx - 0.28 * r},{cy + 0.35 * r} Q{cx},{cy + 0.12 * r} {cx + 0.28 * r},{cy + 0.35 * r}", lw + 1)


def good_ring(s, c):
    s.add(f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="#e9ffe0" stroke="{kit.GREEN}" stroke-width="8"/>')


def bad_ring(s, c):
    s.add(f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="#4a3a4a" opacity="0.25"/>')


def good_object(look, side):
    """Kind 1, the ones to tap: bright smiling things that are good for eyes, on a green ring."""

    def draw(s):
        c = s.w / 2
        r = c * 0.6
        good_ring(s, c)
        if look == 1:  # carrot
            d = f"M{c - r * 0.45},{c - r * 0.35} Q{c},{c - r * 0.6} {c + r * 0.45},{c - r * 0.35} L{c + r * 0.1},{c + r * 0.95} Q{c},{c + r * 1.05} {c - r * 0.1},{c + r * 0.95} Z"
            for a in (-25, 0, 25):
                s.add(f'<g transform="rotate({a} {c} {c - r * 0.5})">')
                kit.ellipse(s, c, c - r * 0.8, r * 0.14, r * 0.36, kit.GREEN, 4, gloss=0.3)
                s.add("</g>")
            kit.body(s, path_el(d), kit.ORANGE, (c - r * 0.45, c - r * 0.6, r * 0.9, r * 1.6), 5, 0.4)
            happy_face(s, c, c - r * 0.1, r * 0.6)
        elif look == 2:  # star
            kit.star(s, c, c + 2, r * 1.05, kit.YELLOW if side == 1 else kit.ORANGE, 5)
            happy_face(s, c, c + 4, r * 0.6)
        elif look == 3:  # heart
            kit.heart(s, c, c, r * 0.95, kit.PINK if side == 1 else kit.RED, 5)
            happy_face(s, c, c - 2, r * 0.6)
        elif look == 4:  # blueberry
            kit.circle(s, c, c + 4, r * 0.9, kit.NAVY if side == 1 else kit.PURPLE, 5, gloss=0.5)
            kit.star(s, c, c - r * 0.72, r * 0.22, kit.dark(kit.NAVY, 0.3), 3, 0)
            happy_face(s, c, c + 8, r * 0.7)
        else:  # clean water drop
            kit.drop(s, c, c + r * 0.25, r * 1.4, kit.SKY if side == 1 else kit.TEAL, 5)
            happy_face(s, c, c + r * 0.3, r * 0.55)

    return draw


def bad_object(look, side):
    """Kind 2, the ones to leave alone: grey, grumpy things that hurt eyes (dust, sand, smoke,
    a buzzing fly, a thorny burr), on a dark ring."""

    def draw(s):
        c = s.w / 2
        r = c * 0.6
        bad_ring(s, c)
        grey = "#8d8597" if side == 1 else "#7a6f66"
        if look == 1:  # dust bunny
            kit.body(s, path_el(kit.blob_path(c, c, r, bumps=9, amp=0.22, seed=4)), grey, (c - r, c - r, 2 * r, 2 * r), 5, 0.2)
        elif look == 2:  # sand ball
            kit.circle(s, c, c, r * 0.95, "#c2a36b", 5, gloss=0.2)
            rnd = random.Random(side)
            for _ in range(9):
                a, d = rnd.random() * 6.28, rnd.random() * r * 0.8
                kit.flat(s, circle_el(c + math.cos(a) * d, c + math.sin(a) * d, 3), "#7a5f35")
        elif look == 3:  # smoke cloud
            kit.cloud(s, c, c + r * 0.3, r * 2.1, "#6f6878", 5)
        elif look == 4:  # fly
            for dx in (-1, 1):
                kit.ellipse(s, c + dx * r * 0.55, c - r * 0.55, r * 0.42, r * 0.28, "#dfe8f0", 4, gloss=0.3)
            kit.circle(s, c, c, r * 0.75, "#3a3340", 5, gloss=0.3)
        else:  # thorny burr
            pts = kit.star_points(c, c, r * 1.05, n=9, inner=0.7)
            kit.body(s, kit.poly_el(pts), "#5f7d3a" if side == 1 else "#6b5a3a", (c - r, c - r, 2 * r, 2 * r), 5, 0.2)
        grumpy_face(s, c, c, r * 0.75)
        # a small red cross mark says 'no'
        kit.circle(s, s.w - 26, 26, 18, kit.RED, 4, gloss=0.4)
        kit.icon_cross(s, s.w - 26, 26, 24, 2)

    return draw


# --- every picture ---------------------------------------------------------------------------------
FACE = (880, 1280)


def pictures():
    P = Picture
    out = [
        P("PX_080520_V1S2_BG2.png", *FULL, exam_bg, "examination background", edges="all"),
        P("PX_080520_V1S3_BG3.png", *FULL, treat_bg, "treatment background", edges="all"),
    ]
    # the face, lips and brows of both phases
    for tag, L, brow_pos, brow_size in (("S2", EXAM, (375, 405), (560, 150)), ("S3", TREAT, (368, 666), (640, 150))):
        # as tall as the screen and wider, so the chin and the ears are whole
        out.append(P(f"PX_080520_V1{tag}_Character.png", *FACE, windowed(*FACE, (384, 512), lambda s, S, L=L: face(s, S, L)), "the boy's face close up"))
        out.append(P(f"PX_080520_V1{tag}_CharacterLip1.png", 360, 1024, windowed(360, 1024, (384, 512), lambda s, S, L=L: mouth(s, S, L, False)), "unhappy mouth"))
        out.append(P(f"PX_080520_V1{tag}_CharacterEyeB.png", *brow_size, windowed(*brow_size, brow_pos, lambda s, S, L=L: brows(s, S, L)), "worried brows"))
    out.append(P("PX_080520_V1S3_CharacterLip2.png", 360, 1024, windowed(360, 1024, (384, 512), lambda s, S: mouth(s, S, TREAT, True)), "big smile"))

    # examination eyes, first and second look
    for look2, table in ((False, "1"), (True, "2")):
        for i, side in enumerate("LR"):
            first = {"L": ((384, 512), (380, 524), (265, 300), (378, 513), (382, 512)), "R": ((384, 512), (389, 524), (480, 300), (385, 513), (383, 510))}
            second = {"L": ((384, 515), (384, 517), (265, 307), (384, 518), (386, 521)), "R": ((382, 514), (380, 512), (482, 306), (376, 519), (377, 517))}
            pos = (second if look2 else first)[side]
            W, H = 560, 720
            pre = f"PX_080520_V1S2_{side}{table}Eye"
            out.append(P(pre + "Back.png", W, H, windowed(W, H, pos[0], eye_back(EXAM, i, look2)), "lids and lashes"))
            out.append(P(pre + "White.png", W, H, windowed(W, H, pos[1], eye_white(EXAM, i, look2)), "eye white"))
            r = EXAM["iris"] + (5 if look2 else 0)
            out.append(P(pre + "Ball.png", 2 * r + 20, 2 * r + 20, eyeball(r), "iris and pupil"))
            out.append(P(pre + "Red1.png", W, H, windowed(W, H, pos[3], redness_veins(EXAM, i, look2, 11 + i)), "red veins"))
            out.append(P(pre + "Red2.png", W, H, windowed(W, H, pos[4], redness_rim(EXAM, i, look2)), "sore red rims"))

    out += [
        P("PX_080520_V1S2_LampSpring.png", 67, 300, lamp_spring, "lamp arm, hanging from above the screen", edges="top"),
        P("PX_080520_V1S2_Lamp.png", 240, 200, lamp, "examination lamp"),
        P("PX_080520_V1S2_LampBtn2.png", 70, 70, lamp_button, "lamp switch"),
        P("PX_080520_V1S2_LampEff.png", 520, 600, lamp_light, "lamp light, coming out of the lamp's rim", edges="top"),
        P("PX_080520_V1S2_PluckerU.png", 420, 160, plucker_exam, "lid clip"),
        P("PX_080520_V1S2_Tray.png", 320, 320, tray, "tool tray"),
        P("PX_080520_V1S2_MGlassP.png", 200, 200, magnifier_item, "magnifier on the tray"),
        P("PX_080520_V1S2_MGlassU.png", 200, 400, magnifier_in_hand, "magnifier in hand"),
    ]

    # treatment eyes
    W, H = 720, 360
    for i, side in enumerate("LR"):
        pre = f"PX_080520_V1S3_{side}Eye"
        out.append(P(pre + "Back.png", W, H, windowed(W, H, (384, 512), eye_back(TREAT, i, True)), "lids and lashes"))
        out.append(P(pre + "White.png", W, H, windowed(W, H, (384, 512), eye_white(TREAT, i, True)), "eye white"))
        out.append(P(pre + "Ball.png", 124, 124, eyeball(TREAT["iris"]), "iris and pupil"))
        out.append(P(pre + "Red1.png", W, H, windowed(W, H, (384, 512), redness_veins(TREAT, i, True, 21 + i)), "red veins"))
        out.append(P(pre + "Red2.png", W, H, windowed(W, H, (384, 512), redness_rim(TREAT, i, True)), "sore red rims"))
        for k in range(1, 5):
            out.append(P(f"{pre}Dust{k}.png", 64, 64, dust_spot(k * 7 + i * 3), "grit on the eye"))
        for n in (1, 2):
            out.append(P(f"{pre}Drop{n}.png", 64, 84, eye_drop(n), "medicine drop on the lid" if n == 1 else "second drop"))

    out += [
        P("PX_080520_V1S3_PluckerU.png", 800, 420, plucker_treat, "lid clip holding the upper lid"),
        P("PX_080520_V1S3_WaterDrop.png", 60, 80, water_drop, "falling drop"),
        P("PX_080520_V1S3_DropperP.png", 110, 230, dropper_item, "dropper on the tray"),
        P("PX_080520_V1S3_DropperU.png", 120, 380, dropper_in_hand, "dropper in hand, tip up"),
        P("PX_080520_V1S3_TissueP.png", 220, 190, tissue_item, "box of tissues"),
        P("PX_080520_V1S3_TissueU.png", 140, 120, tissue_in_hand, "a tissue"),
        P("PX_080520_V1S3_EarbudP.png", 200, 210, earbud_item, "cup of cotton buds"),
        P("PX_080520_V1S3_Earbud2U.png", 80, 340, earbud_in_hand, "cotton bud in hand, tip up"),
        P("PX_080520_V1S3_MGlassP.png", 200, 200, magnifier_item, "magnifier on the tray"),
        P("PX_080520_V1S4_MGlassZoom.png", 720, 980, zoom_view, "magnified eye"),
        P("PX_080520_V1S4_MGlassZoom1.png", 96, 96, zoom_target(1), "first sore spot"),
        P("PX_080520_V1S4_MGlassZoom2.png", 96, 96, zoom_target(2), "second sore spot"),
        P("PX_080520_V1S4_InjectionP.png", 230, 110, syringe_item, "syringe on the tray"),
        P("PX_080520_V1S4_InjectionT.png", *SYR, syringe_body, "syringe body, needle up"),
        P("PX_080520_V1S4_InjectionB.png", 152, 150, syringe_plunger, "syringe plunger with its stopper"),
        P("PX_080520_V1S4_InjectionF.png", 152, 200, syringe_front, "syringe glass front"),
        P("PX_080520_V1S4_InjectionAn1.png", 152, 200, syringe_shot(1), "syringe after one shot"),
        P("PX_080520_V1S4_InjectionAn2.png", 152, 200, syringe_shot(2), "syringe after two shots"),
        P("PX_080520_V1S5_GlassP.png", 220, 130, glass_item, "glasses on the tray"),
        P("PX_080520_V1S5_IceBagP.png", 200, 170, ice_bag, "ice bag on the tray"),
        P("PX_080520_V1S5_IceBagU.png", 220, 190, ice_bag, "ice bag in hand"),
        P("PX_080520_V1S5_MiniBG.png", 330, 1280, mini_panel, "tapping game panel"),
    ]
    for n in (1, 2, 3):
        out.append(P(f"PX_080520_V1S5_Glass{n}U.png", 720, 300, glasses(n), ["glasses", "glasses, left lens lit", "glasses, right lens lit"][n - 1]))
    for side in (1, 2):
        for look in range(1, 6):
            out.append(P(f"PX_080520_V1S5_MiniOb{side}1{look}.png", 120, 120, good_object(look, side), "tap me: a happy thing"))
            out.append(P(f"PX_080520_V1S5_MiniOb{side}2{look}.png", 120, 120, bad_object(look, side), "leave me: a grumpy thing"))
    return out


# Atlas groups by phase: written by tools/phase_pages.py from a play of every patient.
# A picture one phase alone draws sits on that phase's pages, one several patients
# draw on "trays"; the others on the module's common pages. The flow fetches a phase's
# pages ahead (flow::PageGroups); tests/tools/phase_pages_test.cpp checks this table.
PAGES = {
    "view1.2": (
        "PX_080520_V1S2_BG2.png",
        "PX_080520_V1S2_Character.png",
        "PX_080520_V1S2_CharacterEyeB.png",
        "PX_080520_V1S2_CharacterLip1.png",
        "PX_080520_V1S2_L1EyeBack.png",
        "PX_080520_V1S2_L1EyeBall.png",
        "PX_080520_V1S2_L1EyeRed1.png",
        "PX_080520_V1S2_L1EyeRed2.png",
        "PX_080520_V1S2_L1EyeWhite.png",
        "PX_080520_V1S2_L2EyeBack.png",
        "PX_080520_V1S2_L2EyeBall.png",
        "PX_080520_V1S2_L2EyeRed1.png",
        "PX_080520_V1S2_L2EyeRed2.png",
        "PX_080520_V1S2_L2EyeWhite.png",
        "PX_080520_V1S2_Lamp.png",
        "PX_080520_V1S2_LampBtn2.png",
        "PX_080520_V1S2_LampEff.png",
        "PX_080520_V1S2_LampSpring.png",
        "PX_080520_V1S2_MGlassP.png",
        "PX_080520_V1S2_MGlassU.png",
        "PX_080520_V1S2_PluckerU.png",
        "PX_080520_V1S2_R1EyeBack.png",
        "PX_080520_V1S2_R1EyeBall.png",
        "PX_080520_V1S2_R1EyeRed1.png",
        "PX_080520_V1S2_R1EyeRed2.png",
        "PX_080520_V1S2_R1EyeWhite.png",
        "PX_080520_V1S2_R2EyeBack.png",
        "PX_080520_V1S2_R2EyeBall.png",
        "PX_080520_V1S2_R2EyeRed1.png",
        "PX_080520_V1S2_R2EyeRed2.png",
        "PX_080520_V1S2_R2EyeWhite.png",
    ),
    "view1.3": (
        "PX_080520_V1S3_BG3.png",
        "PX_080520_V1S3_Character.png",
        "PX_080520_V1S3_CharacterEyeB.png",
        "PX_080520_V1S3_CharacterLip1.png",
        "PX_080520_V1S3_CharacterLip2.png",
        "PX_080520_V1S3_DropperP.png",
        "PX_080520_V1S3_DropperU.png",
        "PX_080520_V1S3_Earbud2U.png",
        "PX_080520_V1S3_EarbudP.png",
        "PX_080520_V1S3_LEyeBack.png",
        "PX_080520_V1S3_LEyeBall.png",
        "PX_080520_V1S3_LEyeDrop1.png",
        "PX_080520_V1S3_LEyeDrop2.png",
        "PX_080520_V1S3_LEyeDust1.png",
        "PX_080520_V1S3_LEyeDust2.png",
        "PX_080520_V1S3_LEyeDust3.png",
        "PX_080520_V1S3_LEyeDust4.png",
        "PX_080520_V1S3_LEyeRed1.png",
        "PX_080520_V1S3_LEyeRed2.png",
        "PX_080520_V1S3_LEyeWhite.png",
        "PX_080520_V1S3_MGlassP.png",
        "PX_080520_V1S3_PluckerU.png",
        "PX_080520_V1S3_REyeBack.png",
        "PX_080520_V1S3_REyeBall.png",
        "PX_080520_V1S3_REyeDrop1.png",
        "PX_080520_V1S3_REyeDrop2.png",
        "PX_080520_V1S3_REyeDust1.png",
        "PX_080520_V1S3_REyeDust2.png",
        "PX_080520_V1S3_REyeDust3.png",
        "PX_080520_V1S3_REyeDust4.png",
        "PX_080520_V1S3_REyeRed1.png",
        "PX_080520_V1S3_REyeRed2.png",
        "PX_080520_V1S3_REyeWhite.png",
        "PX_080520_V1S3_TissueP.png",
        "PX_080520_V1S3_TissueU.png",
        "PX_080520_V1S3_WaterDrop.png",
        "PX_080520_V1S4_InjectionAn1.png",
        "PX_080520_V1S4_InjectionAn2.png",
        "PX_080520_V1S4_InjectionB.png",
        "PX_080520_V1S4_InjectionF.png",
        "PX_080520_V1S4_InjectionP.png",
        "PX_080520_V1S4_InjectionT.png",
        "PX_080520_V1S4_MGlassZoom.png",
        "PX_080520_V1S4_MGlassZoom1.png",
        "PX_080520_V1S4_MGlassZoom2.png",
        "PX_080520_V1S5_Glass1U.png",
        "PX_080520_V1S5_Glass2U.png",
        "PX_080520_V1S5_Glass3U.png",
        "PX_080520_V1S5_GlassP.png",
        "PX_080520_V1S5_IceBagP.png",
        "PX_080520_V1S5_IceBagU.png",
        "PX_080520_V1S5_MiniBG.png",
        "PX_080520_V1S5_MiniOb112.png",
        "PX_080520_V1S5_MiniOb113.png",
        "PX_080520_V1S5_MiniOb114.png",
        "PX_080520_V1S5_MiniOb115.png",
        "PX_080520_V1S5_MiniOb121.png",
        "PX_080520_V1S5_MiniOb211.png",
        "PX_080520_V1S5_MiniOb212.png",
        "PX_080520_V1S5_MiniOb214.png",
        "PX_080520_V1S5_MiniOb215.png",
        "PX_080520_V1S5_MiniOb221.png",
        "PX_080520_V1S5_MiniOb222.png",
        "PX_080520_V1S5_MiniOb224.png",
        "PX_080520_V1S5_MiniOb225.png",
    ),
}
# (end of the atlas groups)
