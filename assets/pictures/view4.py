"""Pictures of the mouth patient: the girl's face close up, her open mouth with its tonsils,
blood spots and pimples, the tools of the treatment (scissors, laser, cutter, suction, cream)
and their tray pictures, and the germ-shooting game (mouth background and teeth, the bubble
cannon, its bubbles and five germs).

The close-up, the open mouth and the pieces laid on it are drawn in one space, the scene's own
(layer coordinates, y up, as the game places them), and each picture is the window of that
space around the point where the game puts it, so the pieces line up by construction.

The open mouth and its overlays are 768 x 1304 and sit, centred, at (384, 512): the mouth's own
space is the layer's moved up by 140 points. The tonsils, blood spots and pimples are children
of the mouth, so their pictures are drawn for the layer points 140 below their mouth positions;
the cream drops, which are on the layer, land on the pimples.
"""

import math
import random

import kit
from kit import OUT, WHITE, circle_el, ellipse_el, path_el, rrect_el
from picture import Picture
from shared import FULL
from view1 import Scene, windowed

import view2

SKIN = kit.SKIN[2]
HAIR = kit.HAIR["red"]
LIP = "#e0607a"
THROAT = "#7a1f3d"
MOUTH_IN = "#b8324f"
TONGUE = "#ff8fa3"
SORE = "#e8414b"
STEEL = "#dfe6ee"

MOUTH = (768, 1304)
MOUTH_OFF = 140  # layer y = mouth y - MOUTH_OFF

# Where the pieces sit on the layer (mouth positions moved down by MOUTH_OFF).
TONSIL = ((267, 534), (499, 526))
TONSIL_TREATED = ((267, 543), (488, 543))
BLOOD = ((210, 534), (542, 522))
PIMPLES = (((163, 567), 90), ((326, 466), 0), ((635, 537), -60), ((586, 572), -60))

# The open mouth: lip corners where the openers' hooks hold them, the top and bottom of the lips.
CORNER_L, CORNER_R = (70, 562), (702, 562)
LIP_TOP, LIP_BOTTOM = 780, 318
# The closed mouth of the close-up, between the hooks of the openers as they are first set.
CLOSED_L, CLOSED_R = (232, 526), (538, 526)


def d(*parts):
    return " ".join(parts)


def P(S, x, y):
    px, py = S.p(x, y)
    return f"{px:.1f},{py:.1f}"


# --- the face close up -----------------------------------------------------------------------------
def mouth_outline(S, inset=0.0):
    """The open mouth as one closed path: an upper and a lower arc between the corners."""
    (lx, ly), (rx, ry) = CORNER_L, CORNER_R
    lx, rx = lx + inset, rx - inset
    top, bot = LIP_TOP - inset, LIP_BOTTOM + inset
    return (
        f"M{P(S, lx, ly)} C{P(S, lx + 40, top - 40)} {P(S, 240, top)} {P(S, 386, top)} "
        f"C{P(S, 532, top)} {P(S, rx - 40, top - 40)} {P(S, rx, ry)} "
        f"C{P(S, rx - 30, bot + 40)} {P(S, 540, bot)} {P(S, 386, bot)} "
        f"C{P(S, 232, bot)} {P(S, lx + 30, bot + 40)} {P(S, lx, ly)} Z"
    )


def close_up(s, S):
    """The girl's face filling the screen: cheeks beyond the edges, sad eyes and brows at the top,
    her red fringe above them, the nose, a pouting closed mouth and the chin near the bottom."""
    # neck and collar below the jaw
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="{kit.dark(SKIN, 0.14)}"/>')
    cx, cy = S.p(384, -150)
    kit.ellipse(s, cx, cy, 520, 150, kit.PURPLE, 8, gloss=0.2)
    # the face: a wide rounded shape whose cheeks leave the screen, chin at y 150
    face = path_el(
        f"M{P(S, -120, 1300)} L{P(S, -120, 620)} C{P(S, -100, 330)} {P(S, 120, 150)} {P(S, 384, 140)} "
        f"C{P(S, 650, 150)} {P(S, 870, 330)} {P(S, 890, 620)} L{P(S, 890, 1300)} Z"
    )
    kit.body(s, face, SKIN, (0, 0, s.w, s.h * 0.9), 9, 0.12)
    # blush on the cheeks
    for x in (80, 690):
        px, py = S.p(x, 760)
        kit.flat(s, ellipse_el(px, py, 70, 40), kit.PINK, opacity=0.5)
    # hair fringe over the forehead at the very top
    fr = path_el(
        f"M{P(S, -40, 1180)} L{P(S, -40, 1090)} Q{P(S, 80, 1150)} {P(S, 160, 1100)} Q{P(S, 250, 1160)} {P(S, 330, 1105)} "
        f"Q{P(S, 420, 1165)} {P(S, 470, 1100)} Q{P(S, 560, 1160)} {P(S, 640, 1095)} Q{P(S, 720, 1150)} {P(S, 810, 1090)} L{P(S, 810, 1180)} Z"
    )
    kit.body(s, fr, HAIR, (0, 0, s.w, 120), 8, 0.4)
    # sad eyes with worried brows
    for ex, k in ((230, -1), (540, 1)):
        x, y = S.p(ex, 965)
        kit.eye(s, x, y, 62, 70, look=(0, 0.45), lw=7)
        kit.flat(s, path_el(f"M{x - 66},{y - 40} Q{x},{y - 92} {x + 66},{y - 40} Q{x},{y - 70} {x - 66},{y - 40} Z"), SKIN)
        kit.stroke_path(s, f"M{x - 66},{y - 38} Q{x},{y - 70} {x + 66},{y - 38}", 8)
        # worried: the inner ends (towards the nose) lift, the outer ends droop
        bx, by = S.p(ex, 1055)
        kit.stroke_path(s, f"M{bx - k * 70},{by - 26} Q{bx},{by - 8} {bx + k * 62},{by + 14}", 15, kit.dark(HAIR, 0.15))
    # nose
    nx, ny = S.p(386, 845)
    kit.ellipse(s, nx, ny, 46, 34, kit.dark(SKIN, 0.08), 7, gloss=0.4)
    for dx in (-16, 16):
        kit.flat(s, ellipse_el(nx + dx, ny + 10, 7, 5), kit.dark(SKIN, 0.3))
    # a sore red glow around the closed mouth
    mx, my = S.p(385, 526)
    kit.flat(s, ellipse_el(mx, my, 200, 90), SORE, opacity=0.18)
    # the closed mouth, its corners turned down: she is not happy
    (lx, ly), (rx, ry) = CLOSED_L, CLOSED_R
    upper = f"M{P(S, lx, ly)} Q{P(S, 300, 612)} {P(S, 385, 594)} Q{P(S, 470, 612)} {P(S, rx, ry)} Q{P(S, 385, 572)} {P(S, lx, ly)} Z"
    lower = f"M{P(S, lx, ly)} Q{P(S, 385, 572)} {P(S, rx, ry)} Q{P(S, 470, 498)} {P(S, 385, 492)} Q{P(S, 300, 498)} {P(S, lx, ly)} Z"
    kit.body(s, path_el(lower), LIP, (S.x(lx), S.y(572), rx - lx, 80), 7, 0.35)
    kit.body(s, path_el(upper), kit.dark(LIP, 0.08), (S.x(lx), S.y(612), rx - lx, 60), 7, 0.2)
    kit.stroke_path(s, f"M{P(S, lx, ly)} Q{P(S, 385, 572)} {P(S, rx, ry)}", 8)
    # chin dimple
    cx, cy = S.p(386, 200)
    kit.stroke_path(s, f"M{cx - 36},{cy} Q{cx},{cy + 14} {cx + 36},{cy}", 6, kit.dark(SKIN, 0.2))


def mouth_inside(s, S):
    """The open mouth: thick lips round a dark red inside, the back of the throat between the
    tonsils, and the tongue at the bottom."""
    lips = path_el(mouth_outline(S))
    kit.body(s, lips, LIP, (S.x(70), S.y(780), 632, 462), 9, 0.3)
    inside = mouth_outline(S, 30)
    s.add(kit._with(path_el(inside), fill=MOUTH_IN))
    cp = s.clip(path_el(inside))
    s.add(f'<g clip-path="{cp}">')
    g = s.radial([(0, "#4a0f25", 1), (0.7, THROAT, 1), (1, MOUTH_IN, 1)], cx=0.5, cy=0.5, r=0.5)
    x, y = S.p(384, 570)
    s.add(f'<ellipse cx="{x}" cy="{y}" rx="190" ry="150" fill="{g}"/>')
    # soft folds of the inner cheeks
    for sx in (140, 632):
        px, py = S.p(sx, 560)
        s.add(f'<ellipse cx="{px}" cy="{py}" rx="70" ry="150" fill="{kit.light(MOUTH_IN, 0.15)}" opacity="0.7"/>')
    # tongue
    tx, ty = S.p(386, 400)
    kit.ellipse(s, tx, ty, 230, 120, TONGUE, 7, gloss=0.4)
    kit.stroke_path(s, f"M{tx},{ty - 80} Q{tx - 6},{ty - 20} {tx},{ty + 30}", 6, kit.dark(TONGUE, 0.2))
    s.add("</g>")
    s.add(kit._with(path_el(inside), fill="none", stroke=OUT, stroke_width=6))


def mouth_top(s, S):
    """The roof of the mouth under the upper lip and the little uvula hanging between the
    tonsils."""
    inside = path_el(mouth_outline(S, 30))
    cp = s.clip(inside)
    s.add(f'<g clip-path="{cp}">')
    arch = f"M{P(S, 60, 620)} Q{P(S, 386, 740)} {P(S, 712, 620)} L{P(S, 712, 800)} L{P(S, 60, 800)} Z"
    kit.body(s, path_el(arch), kit.light(MOUTH_IN, 0.1), (S.x(60), S.y(800), 652, 180), 6, 0.2)
    s.add("</g>")
    x, y = S.p(386, 668)
    uv = f"M{x - 26},{y} Q{x - 26},{y + 58} {x},{y + 76} Q{x + 26},{y + 58} {x + 26},{y} Z"
    kit.body(s, path_el(uv), kit.light(MOUTH_IN, 0.25), (x - 26, y, 52, 76), 5, 0.5)


def teeth(s, S):
    """A row of white teeth under the upper lip and a shorter row above the lower lip."""
    inside = path_el(mouth_outline(S, 30))
    cp = s.clip(inside)
    s.add(f'<g clip-path="{cp}">')
    for i in range(8):
        x = 150 + i * 67
        top = 775 - 40 * ((i - 3.5) / 3.5) ** 2
        px, py = S.p(x, top)
        kit.rrect(s, px, py, 62, 80, 22, WHITE, 5, gloss=0.5)
    for i in range(6):
        x = 190 + i * 67
        bot = 318 + 36 * ((i - 2.5) / 2.5) ** 2
        px, py = S.p(x, bot + 66)
        kit.rrect(s, px, py, 62, 70, 20, WHITE, 5, gloss=0.5)
    s.add("</g>")


def tonsil(s):
    """A sore, swollen tonsil: a puffy red lump with white spots."""
    w, h = s.w, s.h
    shape = path_el(kit.blob_path(w / 2, h / 2, min(w, h) * 0.4, bumps=5, amp=0.08, seed=3, squash=1.3))
    kit.body(s, shape, SORE, (8, 8, w - 16, h - 16), 6, 0.45)
    rnd = random.Random(5)
    for _ in range(5):
        a, r = rnd.random() * 6.28, rnd.random() * w * 0.22
        kit.flat(s, circle_el(w / 2 + math.cos(a) * r, h / 2 + math.sin(a) * r * 1.3, 6 + rnd.random() * 4), "#fff3c4", 3)


def tonsil_treated(side):
    """The tonsil after the laser: small, pale and calm."""

    def draw(s):
        w, h = s.w, s.h
        shape = path_el(kit.blob_path(w / 2, h / 2, min(w, h) * 0.34, bumps=5, amp=0.06, seed=4 + side, squash=1.2))
        kit.body(s, shape, "#f59aa8", (12, 12, w - 24, h - 24), 5, 0.5)

    return draw


def blood(seed):
    """A little red spot left where a tonsil was: a soft, round, shiny patch and two tiny dots."""

    def draw(s):
        w, h = s.w, s.h
        shape = path_el(kit.blob_path(w / 2, h / 2, h * 0.34, bumps=7, amp=0.06, seed=seed, squash=0.78))
        kit.flat(s, ellipse_el(w / 2, h / 2, w * 0.42, h * 0.4), "#ff8a9a", opacity=0.5)
        kit.body(s, shape, "#e23a52", (w / 2 - h * 0.34, h * 0.23, h * 0.68, h * 0.54), 4, 0.6)
        for dx, dy, r in ((-0.36, 0.22, 6), (0.38, -0.18, 5)):
            kit.circle(s, w / 2 + dx * w, h / 2 + dy * h, r, "#e23a52", 3, gloss=0.6)

    return draw


def pimple(s):
    """An upright red bump with a yellow head; the scene turns it to lie along the cheek."""
    w, h = s.w, s.h
    kit.flat(s, ellipse_el(w / 2, h / 2 + 4, w * 0.46, h * 0.4), SORE, opacity=0.35)
    kit.ellipse(s, w / 2, h / 2 + 4, w * 0.32, h * 0.3, "#ff6b7a", 4, gloss=0.5)
    kit.circle(s, w / 2, h / 2 - 2, w * 0.14, "#ffe27a", 3, gloss=0.7)


def cream_drop(s):
    """A dollop of white cream."""
    w, h = s.w, s.h
    d = f"M{w * 0.12},{h * 0.78} Q{w * 0.1},{h * 0.4} {w * 0.4},{h * 0.36} Q{w * 0.45},{h * 0.08} {w * 0.62},{h * 0.22} Q{w * 0.92},{h * 0.32} {w * 0.88},{h * 0.78} Z"
    kit.body(s, path_el(d), CREAM_WHITE, (w * 0.1, h * 0.1, w * 0.8, h * 0.7), 4, 0.6)


CREAM_WHITE = "#f4fbff"


# --- tools ---------------------------------------------------------------------------------------
# Scissors: the blade tips are 176 points right of and 48 below the picture's centre; the set
# scissors are put beside a tonsil so the tips hold it, and the scissors in hand have the same
# layout so one can be laid over the other.
SCISSOR = (420, 240)
SCISSOR_TIP = (176, -48)


def scissors(open_):
    """Round-nosed scissors lying with the rings on the left and the blades pointing right and a
    little down; open in the hand, closed when they hold a tonsil."""

    def draw(s):
        S = Scene(s, (0, 0))
        tx, ty = S.p(*SCISSOR_TIP)
        bx, by = S.p(24, -2)
        ang = math.atan2(ty - by, tx - bx)
        length = math.hypot(tx - bx, ty - by)
        spread = 16 if open_ else 3
        for k, col in ((-1, STEEL), (1, kit.light(STEEL, 0.4))):
            a = ang + k * math.radians(spread)
            ex, ey = bx + math.cos(a) * length, by + math.sin(a) * length
            nx, ny = -math.sin(a), math.cos(a)
            w0, w1 = 15, 9
            blade = (
                f"M{bx + nx * w0:.1f},{by + ny * w0:.1f} L{ex + nx * w1:.1f},{ey + ny * w1:.1f} "
                f"A{w1},{w1} 0 0 0 {ex - nx * w1:.1f},{ey - ny * w1:.1f} L{bx - nx * w0:.1f},{by - ny * w0:.1f} Z"
            )
            kit.body(s, path_el(blade), col, (min(bx, ex) - 15, min(by, ey) - 15, abs(ex - bx) + 30, abs(ey - by) + 30), 5, 0.5)
        # handles to two rings on the left
        for hx, hy in ((-122, 46), (-150, -36)):
            ex, ey = S.p(hx, hy)
            kit.line(s, [(bx, by), (ex, ey)], 32, OUT)
            kit.line(s, [(bx, by), (ex, ey)], 20, kit.ORANGE)
            s.add(kit._with(circle_el(ex, ey, 34), fill="none", stroke=OUT, stroke_width=30))
            s.add(kit._with(circle_el(ex, ey, 34), fill="none", stroke=kit.ORANGE, stroke_width=18))
        kit.circle(s, bx, by, 16, kit.GREY, 5, gloss=0.7)

    return draw


# The laser wand: a long picture whose anchor (the finger) is 224 points below its top; the red
# lens at the top is where the beam (a child 16 points above the top) comes out. Below the pen
# a coiled cable runs to the bottom edge, which is always off screen.
LASER = (236, 1537)


def laser(s):
    w, h = s.w, s.h
    c = w / 2
    # cable from the pen's end down to the bottom edge
    y0 = 330
    pts = []
    for i in range(0, 60):
        y = y0 + i * (h - y0) / 59
        pts.append((c + math.sin(i * 0.9) * 26, y))
    kit.line(s, pts, 16, OUT)
    kit.line(s, pts, 8, kit.GREY)
    # the pen body
    kit.rrect(s, c - 40, 40, 80, 300, 32, kit.NAVY, 7, gloss=0.4)
    kit.rrect(s, c - 44, 150, 88, 110, 26, kit.BLUE, 6, gloss=0.3)  # the grip under the finger
    for k in range(4):
        kit.line(s, [(c - 30, 168 + k * 24), (c + 30, 168 + k * 24)], 5, kit.dark(kit.BLUE, 0.25))
    # the tip and its red lens
    kit.rrect(s, c - 30, 16, 60, 48, 16, kit.GREY, 6, gloss=0.5)
    kit.circle(s, c, 16, 11, kit.RED, 4, gloss=0.8)


# The cutter: a handle with a soft wire loop at its head. In hand it stands upright; the two
# stroke pictures show it reaching a tonsil from below-left and below-right (loop 98 right and 83
# up of the centre, or 107 left and 88 up), and with the tonsil caught in the loop.
CUTTER = (150, 330)
STROKE = (360, 330)
STROKE_HEAD = {1: (98, 83), 2: (-107, 88)}


def loop_tool(s, handle_from, head, caught):
    """Draws the cutter from the end of its handle to the loop at `head` (SVG points)."""
    hx, hy = handle_from
    lx, ly = head
    ang = math.atan2(ly - hy, lx - hx)
    # the wire stem
    nx, ny = lx - math.cos(ang) * 44, ly - math.sin(ang) * 44
    kit.line(s, [(hx, hy), (nx, ny)], 16, OUT)
    kit.line(s, [(hx, hy), (nx, ny)], 7, STEEL)
    # the handle, the back half of the stem
    mx, my = hx + (nx - hx) * 0.55, hy + (ny - hy) * 0.55
    kit.line(s, [(hx, hy), (mx, my)], 44, OUT)
    kit.line(s, [(hx, hy), (mx, my)], 32, kit.GREEN)
    kit.line(s, [(hx + (mx - hx) * 0.15, hy + (my - hy) * 0.15), (hx + (mx - hx) * 0.85, hy + (my - hy) * 0.85)], 8, kit.light(kit.GREEN, 0.4))
    if caught:
        shape = path_el(kit.blob_path(lx, ly, 30, bumps=5, amp=0.06, seed=6, squash=1.2))
        kit.body(s, shape, "#f59aa8", (lx - 30, ly - 36, 60, 72), 5, 0.5)
    s.add(f'<ellipse cx="{lx:.1f}" cy="{ly:.1f}" rx="40" ry="46" fill="none" stroke="{OUT}" stroke-width="14"/>')
    s.add(f'<ellipse cx="{lx:.1f}" cy="{ly:.1f}" rx="40" ry="46" fill="none" stroke="{STEEL}" stroke-width="6"/>')


def cutter_in_hand(s):
    loop_tool(s, (s.w / 2, s.h - 24), (s.w / 2, 58), False)


def cutter_stroke(side, caught):
    def draw(s):
        S = Scene(s, (0, 0))
        head = S.p(*STROKE_HEAD[side])
        end = S.p(-150, -140) if side == 1 else S.p(150, -140)
        loop_tool(s, end, head, caught)

    return draw


# The suction wand: anchor (the finger) 0.853 across and 0.86 up; its nozzle is 260 above and 12
# left of the finger, just under the top edge, and a hose runs down to the bottom edge.
SUCTION = (200, 1980)
SUCTION_ANCHOR = (0.853, 0.86)


def suction(s):
    w, h = s.w, s.h
    ax, ay = w * SUCTION_ANCHOR[0], h * (1 - SUCTION_ANCHOR[1])
    nx, ny = ax - 12, ay - 260
    # hose
    pts = [(nx + 10, ay + 150 + i * (h - ay - 150) / 40 + 0) for i in range(41)]
    pts = [(x + math.sin(i * 0.5) * 18 - 20, y) for i, (x, y) in enumerate(pts)]
    kit.line(s, pts, 34, OUT)
    kit.line(s, pts, 22, kit.light(kit.SKY, 0.3))
    # handle and clear tube
    kit.rrect(s, nx - 34, ay - 60, 68, 220, 30, kit.TEAL, 7, gloss=0.4)
    kit.rrect(s, nx - 16, ny, 32, ay - 60 - ny + 10, 14, kit.light(kit.SKY, 0.6), 6, gloss=0.5)
    kit.flat(s, rrect_el(nx - 8, ny + 16, 16, ay - 90 - ny, 8), "#ffb3bf", opacity=0.6)
    # the soft round nozzle
    kit.ellipse(s, nx, ny, 22, 12, kit.light(kit.TEAL, 0.3), 5, gloss=0.6)


# The cream tube lies flat with its nozzle 125 left of and 5 below the finger; the squeeze of
# cream is a picture of the same size shown over it, its dollop just past the nozzle.
TUBE = (300, 130)


def cream_tube(s):
    w, h = s.w, s.h
    cy = h / 2 + 5
    body_ = f"M60,{cy - 40} L{w - 40},{cy - 52} Q{w - 28},{cy} {w - 40},{cy + 52} L60,{cy + 40} Q48,{cy} 60,{cy - 40} Z"
    kit.body(s, path_el(body_), WHITE, (48, cy - 52, w - 80, 104), 7, 0.5)
    kit.rrect(s, w - 48, cy - 56, 28, 112, 8, kit.PINK, 6, gloss=0.3)
    kit.flat(s, rrect_el(110, cy - 22, 110, 44, 18), kit.PINK, 4)
    kit.heart(s, 165, cy, 14, WHITE, 3)
    kit.rrect(s, 30, cy - 18, 36, 36, 10, kit.PINK, 6, gloss=0.4)
    kit.rrect(s, 14, cy - 10, 22, 20, 6, kit.light(kit.PINK, 0.3), 5, gloss=0.4)


def cream_squeeze(s):
    h = s.h
    cy = h / 2 + 5
    kit.body(s, path_el(kit.blob_path(18, cy, 10, bumps=5, amp=0.2, seed=2)), CREAM_WHITE, (8, cy - 10, 20, 20), 4, 0.6)


# --- tray pictures -----------------------------------------------------------------------------------
def scissors_item(s):
    s.add(f'<g transform="translate({s.w / 2},{s.h / 2}) rotate(-28) scale(0.42) translate({-SCISSOR[0] / 2},{-SCISSOR[1] / 2})">')
    scissors(False)(_Sub(s, *SCISSOR))
    s.add("</g>")


class _Sub:
    """Lets a drawing made for one picture size draw inside a transformed group of another."""

    def __init__(self, s, w, h):
        self._s, self.w, self.h = s, w, h

    def __getattr__(self, name):
        return getattr(self._s, name)


def laser_item(s):
    s.add(f'<g transform="translate({s.w / 2},{s.h / 2}) rotate(60) scale(0.5) translate({-LASER[0] / 2},{-200})">')
    # only the pen: the cable is clipped at the tray picture's edge by drawing it short
    sub = _Sub(s, LASER[0], 420)
    c = LASER[0] / 2
    kit.rrect(sub, c - 40, 40, 80, 300, 32, kit.NAVY, 7, gloss=0.4)
    kit.rrect(sub, c - 44, 150, 88, 110, 26, kit.BLUE, 6, gloss=0.3)
    kit.rrect(sub, c - 30, 14, 60, 48, 16, kit.GREY, 6, gloss=0.5)
    kit.circle(sub, c, 14, 12, kit.RED, 4, gloss=0.8)
    kit.rrect(sub, c - 16, 330, 32, 40, 12, kit.GREY, 5, gloss=0.3)
    s.add("</g>")


def cutter_item(s):
    s.add(f'<g transform="translate({s.w / 2},{s.h / 2}) rotate(55) scale(0.56) translate({-CUTTER[0] / 2},{-CUTTER[1] / 2})">')
    cutter_in_hand(_Sub(s, *CUTTER))
    s.add("</g>")


def suction_item(s):
    s.add(f'<g transform="translate({s.w / 2},{s.h / 2 - 4}) rotate(60) scale(0.42)">')
    sub = _Sub(s, 200, 400)
    kit.rrect(sub, -34, 10, 68, 200, 30, kit.TEAL, 7, gloss=0.4)
    kit.rrect(sub, -16, -170, 32, 190, 14, kit.light(kit.SKY, 0.6), 6, gloss=0.5)
    kit.ellipse(sub, 0, -176, 22, 16, kit.light(kit.TEAL, 0.3), 5, gloss=0.6)
    s.add("</g>")


def tube_item(s):
    s.add(f'<g transform="translate({s.w / 2},{s.h / 2}) rotate(-20) scale(0.5) translate({-TUBE[0] / 2},{-TUBE[1] / 2})">')
    cream_tube(_Sub(s, *TUBE))
    s.add("</g>")


def entry_item(s):
    """The magnifier the girl was looked at with, lying on the tray: the same drawing as the one
    in the hand, smaller and tilted."""
    w, h = 190, 500  # the magnifier's own picture
    s.add(f'<g transform="translate({s.w / 2},{s.h / 2}) rotate(-55) scale(0.42) translate({-w / 2},{-h / 2})">')
    view2.magnifier_tool(_Sub(s, w, h))
    s.add("</g>")


# The right opener, set in the corner of the mouth, ends up mostly off screen; the pull knob on
# its neck is the part a finger can reach to take it out. Drawn over the opener at its centre
# (the same size), so the knob sits on the neck; the left opener's is the same picture mirrored.
OPENER = (440, 160)
GRIP_AT = (70, 134)  # the knob's centre, from the opener's bottom left


def opener_grip(s):
    w, h = s.w, s.h
    gx, gy = GRIP_AT[0], h - GRIP_AT[1]
    neck_top = h / 2 - 6 - 12  # the opener's neck runs along its hook's height
    kit.line(s, [(gx + 16, neck_top + 4), (gx + 4, gy + 12)], 12 + 10)
    kit.line(s, [(gx + 16, neck_top + 4), (gx + 4, gy + 12)], 12, kit.GREY)
    kit.circle(s, gx, gy, 20, kit.YELLOW, 6, gloss=0.7)
    kit.flat(s, circle_el(gx, gy, 7), kit.dark(kit.YELLOW, 0.15))


# --- the germ-shooting game -------------------------------------------------------------------------
def mini_back(s):
    """Deep inside a big friendly mouth: pink cheeks, the dark throat in the middle and the tongue
    along the bottom."""
    w, h = s.w, s.h
    g = s.radial([(0, "#5a1230", 1), (0.55, THROAT, 1), (1, MOUTH_IN, 1)], cx=0.5, cy=0.45, r=0.7)
    s.add(f'<rect width="{w}" height="{h}" fill="{g}"/>')
    for x in (-30, w + 30):
        s.add(f'<ellipse cx="{x}" cy="{h * 0.45}" rx="170" ry="520" fill="{kit.light(MOUTH_IN, 0.15)}" opacity="0.8"/>')
    rnd = random.Random(9)
    for _ in range(26):
        x, y = rnd.uniform(60, w - 60), rnd.uniform(200, h - 380)
        s.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rnd.uniform(4, 10):.1f}" fill="#ffffff" opacity="0.12"/>')
    kit.ellipse(s, w / 2, h - 120, w * 0.62, 260, TONGUE, 8, gloss=0.35)
    kit.stroke_path(s, f"M{w / 2},{h - 330} Q{w / 2 - 10},{h - 200} {w / 2},{h - 60}", 7, kit.dark(TONGUE, 0.2))


def mini_front(s):
    """The frame in front of the germs: the upper teeth and lip along the top (germs come from
    behind them) and two corner teeth at the bottom. Clear in the middle."""
    w, h = s.w, s.h
    # upper lip and gum across the top
    d = f"M0,0 H{w} V140 Q{w / 2},220 0,140 Z"
    kit.body(s, path_el(d), LIP, (0, 0, w, 200), 8, 0.3)
    for i in range(9):
        x = 8 + i * 84
        y = 130 + 40 * (1 - ((i - 4) / 4) ** 2)
        kit.rrect(s, x, y, 76, 96, 26, WHITE, 6, gloss=0.5)
    # a row of lower teeth and the lower lip along the bottom (the cannon stands in front)
    for i in range(9):
        x = 8 + i * 84
        y = h - 300 + 30 * ((i - 4) / 4) ** 2
        kit.rrect(s, x, y, 76, 90, 26, WHITE, 6, gloss=0.5)
    d = f"M0,{h} V{h - 250} Q{w / 2},{h - 150} {w},{h - 250} V{h} Z"
    kit.body(s, path_el(d), LIP, (0, h - 250, w, 250), 8, 0.3)


# The cannon turns about its anchor (0.503, 0.214): the barrel points up from there.
GUN = (200, 430)
GUN_PIVOT = (0.503 * 200, 430 * (1 - 0.214))


def gun_barrel(s):
    """A toothpaste bubble cannon: a striped barrel with a round mouth."""
    px, py = GUN_PIVOT
    kit.rrect(s, px - 52, 36, 104, py - 36 + 30, 44, kit.SKY, 8, gloss=0.45)
    for k in range(4):
        y = 90 + k * 62
        kit.flat(s, rrect_el(px - 48, y, 96, 22, 10), kit.light(kit.SKY, 0.55))
    kit.rrect(s, px - 64, 16, 128, 52, 24, kit.BLUE, 8, gloss=0.5)
    kit.ellipse(s, px, 30, 40, 12, kit.NAVY, 5, gloss=0)


def gun_base(s):
    """The hub the cannon turns on, laid over the barrel's foot at the pivot."""
    px, py = GUN_PIVOT
    kit.circle(s, px, py, 78, kit.PINK, 8, gloss=0.45)
    kit.circle(s, px, py, 34, kit.light(kit.PINK, 0.4), 6, gloss=0.5)
    kit.star(s, px, py, 22, kit.YELLOW, 4)


def bullet(s):
    """A blob of minty toothpaste, flying point first."""
    w, h = s.w, s.h
    kit.body(s, path_el(kit.drop_path(w / 2, h * 0.62, w * 0.8)), kit.light(kit.TEAL, 0.45), (w * 0.1, 4, w * 0.8, h - 8), 5, 0.7)
    kit.flat(s, ellipse_el(w / 2, h * 0.66, w * 0.2, h * 0.12), WHITE, opacity=0.8)


MINI_GERMS = [(kit.GREEN, 11), (kit.PURPLE, 12), (kit.LIME, 13), (kit.ORANGE, 14), (kit.TEAL, 15)]


def mini_germ(i):
    col, seed = MINI_GERMS[i - 1]

    def draw(s):
        kit.germ(s, s.w / 2, s.h / 2, 36, col, seed, 5)

    return draw


# --- every picture ---------------------------------------------------------------------------------
def pictures():
    Pic = Picture
    W, H = MOUTH
    at = lambda fn, pos, size: windowed(size[0], size[1], pos, fn)  # noqa: E731
    out = [
        Pic("PX_080520_V4_ZoomCh.png", *FULL, at(close_up, (384, 512), FULL), "the girl's face close up, mouth shut", edges="all"),
        Pic("PX_080520_V4_MouthB.png", W, H, at(mouth_inside, (384, 512), MOUTH), "her mouth wide open"),
        Pic("PX_080520_V4_MouthU.png", W, H, at(mouth_top, (384, 512), MOUTH), "roof of the mouth and uvula"),
        Pic("PX_080520_V4_MouthTeeth.png", W, H, at(teeth, (384, 512), MOUTH), "upper and lower teeth"),
        Pic("PX_080520_V4_MouthTonsils.png", 120, 150, tonsil, "sore tonsil"),
        Pic("PX_080520_V4_MouthTonsils12.png", 100, 116, tonsil_treated(1), "left tonsil after the laser"),
        Pic("PX_080520_V4_MouthTonsils22.png", 100, 116, tonsil_treated(2), "right tonsil after the laser"),
        Pic("PX_080520_V4_MouthBlood1.png", 150, 100, blood(1), "little red spot"),
        Pic("PX_080520_V4_MouthBlood2.png", 150, 100, blood(2), "little red spot"),
        Pic("PX_080520_V4_MouthPimple.png", 64, 70, pimple, "pimple in the mouth"),
        Pic("PX_080520_V4_TDrop.png", 64, 52, cream_drop, "dollop of cream"),
        Pic("PX_080520_V4_Scissor.png", *SCISSOR, scissors(True), "scissors in hand, open; tips 176 right, 48 down"),
        Pic("PX_080520_V4_Scissor1.png", *SCISSOR, scissors(False), "scissors holding a tonsil; tips 176 right, 48 down"),
        Pic("PX_080520_V4_Use3.png", *LASER, laser, "laser wand; the lens at the top, the cable running off screen", edges="bottom"),
        Pic("PX_080520_V4_Use4.png", *CUTTER, cutter_in_hand, "loop cutter in hand"),
        Pic("PX_080520_V4_Use41.png", *STROKE, cutter_stroke(1, False), "loop cutter on the left tonsil"),
        Pic("PX_080520_V4_Use412.png", *STROKE, cutter_stroke(1, True), "loop cutter taking the left tonsil"),
        Pic("PX_080520_V4_Use42.png", *STROKE, cutter_stroke(2, False), "loop cutter on the right tonsil"),
        Pic("PX_080520_V4_Use422.png", *STROKE, cutter_stroke(2, True), "loop cutter taking the right tonsil"),
        Pic("PX_080520_V4_Use5.png", *SUCTION, suction, "suction wand; nozzle at the top, hose running off screen", edges="bottom"),
        Pic("PX_080520_V4_Use6.png", *TUBE, cream_tube, "cream tube, nozzle to the left"),
        Pic("PX_080520_V4_Tube.png", *TUBE, cream_squeeze, "cream squeezed out of the nozzle"),
        Pic("PX_080520_V4_Tool1.png", 200, 160, scissors_item, "scissors on the tray"),
        Pic("PX_080520_V4_Tool2.png", 200, 160, laser_item, "laser on the tray"),
        Pic("PX_080520_V4_Tool3.png", 200, 160, cutter_item, "cutter on the tray"),
        Pic("PX_080520_V4_Tool4.png", 200, 160, suction_item, "suction on the tray"),
        Pic("PX_080520_V4_Tool5.png", 200, 160, tube_item, "cream tube on the tray"),
        Pic("PX_080520_V4_Tool6.png", 200, 160, entry_item, "the magnifier on the tray"),
        Pic("PX_080520_V4_OpenerGrip.png", *OPENER, opener_grip, "pull knob on a set mouth opener"),
        Pic("PX_080520_V4Mini_BGB.png", *FULL, mini_back, "germ game: inside the mouth", edges="all"),
        Pic("PX_080520_V4Mini_BGU.png", *FULL, mini_front, "germ game: lips and teeth framing the screen", edges="all"),
        Pic("PX_080520_V4Mini_GunU.png", *GUN, gun_barrel, "bubble cannon"),
        Pic("PX_080520_V4Mini_GunB.png", *GUN, gun_base, "bubble cannon's hub"),
        Pic("PX_080520_V4Mini_Bullet.png", 44, 72, bullet, "toothpaste bubble"),
    ]
    for i in range(1, 6):
        out.append(Pic(f"PX_080520_V4Mini_Germ{i}.png", 110, 110, mini_germ(i), "a germ to shoot"))
    return out


# Atlas groups by phase: written by tools/phase_pages.py from a play of every patient.
# A picture one phase alone draws sits on that phase's pages, one several patients
# draw on "trays"; the others on the module's common pages. The flow fetches a phase's
# pages ahead (flow::PageGroups); tests/tools/phase_pages_test.cpp checks this table.
PAGES = {
    "view4.2": (
        "PX_080520_V4_MouthBlood1.png",
        "PX_080520_V4_MouthBlood2.png",
        "PX_080520_V4_MouthPimple.png",
        "PX_080520_V4_MouthTonsils.png",
        "PX_080520_V4_MouthTonsils12.png",
        "PX_080520_V4_MouthTonsils22.png",
        "PX_080520_V4_Scissor.png",
        "PX_080520_V4_Scissor1.png",
        "PX_080520_V4_Tool1.png",
        "PX_080520_V4_Tool2.png",
        "PX_080520_V4_Tool3.png",
        "PX_080520_V4_Tool4.png",
        "PX_080520_V4_Tool5.png",
        "PX_080520_V4_Tool6.png",
        "PX_080520_V4_Tube.png",
        "PX_080520_V4_Use3.png",
        "PX_080520_V4_Use4.png",
        "PX_080520_V4_Use41.png",
        "PX_080520_V4_Use412.png",
        "PX_080520_V4_Use42.png",
        "PX_080520_V4_Use422.png",
        "PX_080520_V4_Use5.png",
        "PX_080520_V4_Use6.png",
    ),
    "view4.3": (
        "PX_080520_V4Mini_BGB.png",
        "PX_080520_V4Mini_BGU.png",
        "PX_080520_V4Mini_Bullet.png",
        "PX_080520_V4Mini_Germ1.png",
        "PX_080520_V4Mini_Germ2.png",
        "PX_080520_V4Mini_Germ3.png",
        "PX_080520_V4Mini_Germ4.png",
        "PX_080520_V4Mini_Germ5.png",
        "PX_080520_V4Mini_GunB.png",
        "PX_080520_V4Mini_GunU.png",
    ),
}
# (end of the atlas groups)
