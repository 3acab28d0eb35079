"""Pictures of the stomach patient: the examination room with the sonography machine and its
probe; the inside of the boy's stomach with its germs, yellow spots, dirty water, bubbles and
ulcers; the injection that shoots the germs and its bullet; the suction tool and the drain; the
medicine bottle, its cap and shadow, and the tablet.

Where the scene lays pictures over each other at one point (the stomach, the dirty water and the
seven yellow spots all sit at the stomach's point) they are drawn in the scene's own space
(layer coordinates, y up) through a `Window` around that point, so they line up by construction.

Tools that work through an offset from the finger are drawn with their working end there:
- the sonography probe's head touches with its face at the picture's anchor (0.075, 0.845);
- the suction tool hangs from its anchor (0.49, 0.923), a long hose coming up from below the
  screen, with its nozzle (6, 106) above the finger at the top of the picture;
- the drain, anchored at (0.47, 0.86), has its strainer mouth (22, 119) above the finger;
- the injection turns about the middle of its bottom edge; its needle tip is 270 above it, where
  the bullets leave it.
"""

import kit
from kit import OUT, WHITE, circle_el, ellipse_el, path_el, rrect_el
from picture import Picture
from shared import FULL

# --- the shared space of the stomach's pictures ------------------------------------------------------
STOMACH_AT = (331, 692)
STOMACH = (920, 1200)  # the picture's size: room for the walls right and left and the gullet above

WALL = "#f27d9c"
INSIDE = "#ffc9d6"
WATER = "#8fae3a"
GOO = "#e3e04a"
MEDICINE = kit.TEAL


class Window:
    """Maps scene points (y up) into the SVG of a picture of w x h centred on the scene point c."""

    def __init__(self, s, c):
        self.s = s
        self.cx, self.cy = c

    def p(self, x, y):
        return (x - self.cx + self.s.w / 2, self.s.h / 2 - (y - self.cy))

    def path(self, points):
        return kit.smooth_closed([self.p(x, y) for x, y in points])


def full_window(s):
    """A full-screen picture: the layer's visible part runs from y -128 to 1152."""
    return Window(s, (384, 512))


# The stomach's wall, a smooth line through these scene points; the inner side of the wall runs
# about 25 points inside it, where the yellow spots stick.
WALL_LINE = [
    (95, 990), (260, 1022), (437, 1010), (560, 988), (680, 832), (742, 650), (746, 475), (702, 300),
    (592, 188), (470, 148), (350, 148), (180, 203), (88, 300), (66, 430), (33, 600), (22, 785), (38, 922),
]
WALL_W = 50
# The gullet comes in at the top, between the second and third yellow spots, and runs off screen.
GULLET = [(528, 975), (520, 1080), (508, 1220)]

# Where each yellow spot sits: between its reward point and the suction nozzle's place beside it,
# so the nozzle touches the spot it is tapped on.
SPOTS = [(133, 952), (437, 958), (640, 797), (694, 475), (560, 232), (116, 440), (72, 778)]
SPOT_R = [40, 40, 40, 44, 40, 38, 38]


def gullet(s, W):
    """The gullet comes down into the stomach's top; the wall drawn after it hides the joint."""
    d = " ".join(f"{'M' if i == 0 else 'L'}{W.p(x, y)[0]:.1f},{W.p(x, y)[1]:.1f}" for i, (x, y) in enumerate(GULLET))
    kit.line(s, [W.p(x, y) for x, y in GULLET], 104, OUT)
    kit.line(s, [W.p(x, y) for x, y in GULLET], 92, WALL)
    kit.line(s, [W.p(x, y) for x, y in GULLET[1:]], 44, kit.dark(WALL, 0.15))
    s.add(f'<path d="{d}" fill="none" stroke="#fff" stroke-width="12" opacity="0.35" transform="translate(-22,0)" stroke-linecap="round"/>')


def wall(s, W):
    """The stomach's thick soft wall."""
    d = W.path(WALL_LINE)
    s.add(f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="{WALL_W + 12}" stroke-linejoin="round"/>')
    s.add(f'<path d="{d}" fill="none" stroke="{WALL}" stroke-width="{WALL_W}" stroke-linejoin="round"/>')
    # a soft shine along the wall and a darker inner edge
    s.add(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.3" stroke-dasharray="120 90" stroke-linecap="round"/>')
    cp = s.clip(path_el(d))
    s.add(f'<g clip-path="{cp}"><path d="{d}" fill="none" stroke="{kit.dark(WALL, 0.25)}" stroke-width="{WALL_W + 6}" opacity="0.9"/>'
          f'<path d="{d}" fill="none" stroke="{WALL}" stroke-width="{WALL_W - 2}"/></g>')


def stomach(s):
    W = Window(s, STOMACH_AT)
    d = W.path(WALL_LINE)
    gullet(s, W)
    inside = s.radial([(0, "#ffe4ea", 1), (0.6, INSIDE, 1), (1, kit.dark(INSIDE, 0.08), 1)], cx=0.45, cy=0.45, r=0.7)
    s.add(f'<path d="{d}" fill="{inside}"/>')
    # soft folds of the stomach's lining
    cp = s.clip(path_el(d))
    folds = [
        [(120, 560), (220, 600), (300, 560)], [(470, 620), (560, 660), (640, 620)], [(190, 760), (290, 800), (360, 770)],
        [(420, 330), (500, 360), (600, 340)], [(140, 900), (230, 930), (330, 905)], [(480, 880), (560, 905), (620, 870)],
    ]
    s.add(f'<g clip-path="{cp}">')
    for f in folds:
        (x0, y0), (x1, y1), (x2, y2) = (W.p(*q) for q in f)
        s.add(f'<path d="M{x0:.1f},{y0:.1f} Q{x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f}" fill="none" stroke="{kit.dark(INSIDE, 0.12)}" stroke-width="10" stroke-linecap="round" opacity="0.8"/>')
    s.add("</g>")
    wall(s, W)


def dirty_water(s):
    """Murky water filling the stomach up to a wavy surface, with floating bits. The wall is
    drawn again on top, so the water never tints it and it fades away leaving the wall as it is."""
    W = Window(s, STOMACH_AT)
    d = W.path(WALL_LINE)
    cp = s.clip(path_el(d))
    x0, _ = W.p(-150, 0)
    x1, _ = W.p(900, 0)
    top = 905
    wave = f"M{x0:.1f},{W.p(0, top)[1]:.1f}"
    for i in range(14):
        xa = -150 + i * 75
        (qx, qy), (ex, ey) = W.p(xa + 37, top + (16 if i % 2 else -16)), W.p(xa + 75, top)
        wave += f" Q{qx:.1f},{qy:.1f} {ex:.1f},{ey:.1f}"
    _, yb = W.p(0, 60)
    wave += f" L{x1:.1f},{yb:.1f} L{x0:.1f},{yb:.1f} Z"
    g = s.linear([(0, kit.light(WATER, 0.15), 1), (1, kit.dark(WATER, 0.2), 1)])
    s.add(f'<g clip-path="{cp}"><path d="{wave}" fill="{g}" opacity="0.62"/>')
    s.add(f'<path d="{wave}" fill="none" stroke="{kit.light(WATER, 0.5)}" stroke-width="8" opacity="0.9"/>')
    bits = [(150, 640, 10), (300, 720, 7), (520, 760, 9), (610, 430, 8), (230, 520, 6), (470, 280, 9), (400, 640, 6),
            (120, 820, 8), (660, 700, 7), (330, 380, 7), (560, 560, 6), (210, 260, 8)]
    for k, (x, y, r) in enumerate(bits):
        cx, cy = W.p(x, y)
        s.add(f'<path d="{kit.blob_path(cx, cy, r, bumps=4, amp=0.3, seed=k + 3)}" fill="{kit.dark(WATER, 0.35)}" opacity="0.7"/>')
    s.add("</g>")
    wall(s, W)


def yellow_spot(n):
    """Yellow goo stuck on the inner wall, with a drip and a shine."""
    cx0, cy0 = SPOTS[n - 1]
    r = SPOT_R[n - 1]

    def draw(s):
        W = Window(s, STOMACH_AT)
        cx, cy = W.p(cx0, cy0)
        kit.body(s, path_el(kit.blob_path(cx, cy, r, bumps=6, amp=0.16, seed=n * 5)), GOO, (cx - r, cy - r, 2 * r, 2 * r), 4, 0.55)
        kit.body(s, path_el(kit.drop_path(cx + r * 0.3, cy + r * 0.95, r * 0.42)), GOO, (cx, cy + r * 0.4, r * 0.6, r), 3, 0.5)
        for k, (dx, dy, rr) in enumerate(((-0.35, 0.1, 0.16), (0.3, -0.25, 0.12), (0.05, 0.4, 0.1))):
            kit.flat(s, circle_el(cx + dx * r, cy + dy * r, rr * r), kit.dark(GOO, 0.18), opacity=0.8)

    return draw


def ulcer(n):
    """A sore red ulcer on the stomach's lining: a swollen rim round a dark red middle."""

    def draw(s):
        c = s.w / 2
        r = c - 12
        kit.flat(s, path_el(kit.blob_path(c, c, r + 6, bumps=9, amp=0.06, seed=n)), "#ff9aa8", opacity=0.85)
        kit.body(s, path_el(kit.blob_path(c, c, r * 0.78, bumps=8, amp=0.07, seed=n + 10)), "#e8414b", (c - r, c - r, 2 * r, 2 * r), 4, 0.35)
        kit.flat(s, path_el(kit.blob_path(c + 2, c + 3, r * 0.42, bumps=5, amp=0.15, seed=n + 20)), "#a3263f")
        kit.flat(s, ellipse_el(c - r * 0.3, c - r * 0.32, r * 0.16, r * 0.1), WHITE, opacity=0.7)

    return draw


def bubble(s):
    """A shiny bubble of wind in the murky water."""
    c = s.w / 2
    r = c - 6
    g = s.radial([(0, "#ffffff", 0.2), (0.7, kit.light(kit.LIME, 0.6), 0.45), (1, kit.light(kit.TEAL, 0.3), 0.85)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<circle cx="{c}" cy="{c}" r="{r}" fill="{g}" stroke="{OUT}" stroke-width="4"/>')
    s.add(f'<path d="M{c - r * 0.62},{c - r * 0.05} A{r * 0.64},{r * 0.64} 0 0 1 {c - r * 0.08},{c - r * 0.62}" stroke="#fff" stroke-width="{r * 0.16:.1f}" fill="none" stroke-linecap="round"/>')
    kit.flat(s, circle_el(c + r * 0.42, c + r * 0.4, r * 0.1), WHITE, opacity=0.8)


GERM_LOOKS = [(kit.GREEN, 1), (kit.PURPLE, 2), (kit.LIME, 3), (kit.ORANGE, 4), (kit.TEAL, 5), (kit.PINK, 6), (kit.GREEN, 7)]


def germ(n):
    color, seed = GERM_LOOKS[n - 1]

    def draw(s):
        kit.germ(s, s.w / 2, s.h / 2, 40, color, seed=seed, lw=5)

    return draw


# --- the injection --------------------------------------------------------------------------------
INJ = (130, 290)
NEEDLE_TIP = 270  # above the base, the middle of the bottom edge
BARREL_TOP, BARREL_BOTTOM = 84, 198  # SVG y of the inside of the barrel


def injection(n):
    """The germ blaster: a syringe standing up, needle on top. After the n-th germ the plunger has
    pushed out n - 1 sevenths of the medicine (none left to see after the seventh)."""
    left = (8 - n) / 7 if n > 1 else 1.0

    def draw(s):
        w, h = s.w, s.h
        cx = w / 2
        tip = h - NEEDLE_TIP
        # needle and hub
        kit.line(s, [(cx, tip + 2), (cx, 70)], 6 + 6, OUT)
        kit.line(s, [(cx, tip + 2), (cx, 70)], 6, kit.GREY)
        kit.body(s, path_el(f"M{cx - 12},62 L{cx + 12},62 L{cx + 18},80 L{cx - 18},80 Z"), kit.GREY, (cx - 18, 62, 36, 18), 4, 0.4)
        # barrel glass with the medicine left in it
        level = BARREL_TOP + (BARREL_BOTTOM - BARREL_TOP) * left
        s.add(kit._with(rrect_el(cx - 32, 76, 64, 130, 16), fill=kit.light(kit.SKY, 0.75), opacity=0.95))
        if level > BARREL_TOP + 2:
            cp = s.clip(rrect_el(cx - 28, BARREL_TOP - 4, 56, 120, 12))
            s.add(f'<g clip-path="{cp}"><rect x="{cx - 30}" y="{BARREL_TOP - 6}" width="60" height="{level - BARREL_TOP + 6:.1f}" fill="{MEDICINE}"/>'
                  f'<rect x="{cx - 30}" y="{BARREL_TOP - 6}" width="12" height="{level - BARREL_TOP + 6:.1f}" fill="#fff" opacity="0.3"/></g>')
        # the plunger: its rubber head at the medicine's edge, its rod down to the thumb rest
        kit.rrect(s, cx - 9, level + 8, 18, 262 - level - 8, 6, WHITE, 4, gloss=0.3)
        kit.rrect(s, cx - 29, level - 2, 58, 14, 6, kit.dark(kit.NAVY, 0.1), 4, gloss=0.3)
        kit.rrect(s, cx - 36, 262, 72, 16, 8, kit.BLUE, 5, gloss=0.4)
        # glass outline, marks, finger flanges
        s.add(kit._with(rrect_el(cx - 32, 76, 64, 130, 16), fill="none", stroke=OUT, stroke_width=6))
        for k in range(4):
            y = 100 + k * 24
            kit.line(s, [(cx + 14, y), (cx + 28, y)], 4)
        s.add(f'<path d="M{cx - 20},92 L{cx - 20},190" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity="0.6"/>')
        kit.rrect(s, 8, 202, w - 16, 16, 8, kit.BLUE, 5, gloss=0.4)

    return draw


def bullet(s):
    """A glowing ball of medicine."""
    c = s.w / 2
    g = s.radial([(0, "#ffffff", 0.9), (0.5, kit.light(MEDICINE, 0.3), 0.6), (1, MEDICINE, 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<circle cx="{c}" cy="{c}" r="{c - 2}" fill="{g}"/>')
    kit.circle(s, c, c, c * 0.5, MEDICINE, 4, gloss=0.7)
    kit.flat(s, circle_el(c - c * 0.18, c - c * 0.18, c * 0.13), WHITE, opacity=0.9)


# --- the suction tool and the drain ---------------------------------------------------------------
SUCTION = (160, 1500)
DRAIN = (200, 930)


def hose(s, x, top, bottom, width, color, rib=22):
    """A ribbed hose hanging straight down, its end rounded."""
    kit.rrect(s, x - width / 2, top, width, bottom - top, width / 2, color, 6, gloss=0)
    s.add(f'<path d="M{x - width / 4},{top + 6} L{x - width / 4},{bottom - 10}" stroke="#fff" stroke-width="7" opacity="0.35" stroke-linecap="round"/>')
    for y in range(int(top + rib), int(bottom - rib / 2), rib):
        kit.line(s, [(x - width / 2 + 3, y), (x + width / 2 - 3, y)], 3, kit.dark(color, 0.25))


def suction_tool(s):
    """A little vacuum cleaner for the stomach: a clear nozzle on top (where it sucks), an orange
    grip the finger holds, and a long blue hose down out of the screen."""
    w, h = s.w, s.h
    ax, ay = w * 0.49, h * (1 - 0.923)  # the finger
    nx = ax + 6  # the nozzle's mouth is right above the finger, at the top
    hose(s, ax, ay + 40, h - 8, 44, kit.BLUE)
    kit.rrect(s, ax - 30, ay - 36, 60, 96, 24, kit.ORANGE, 6, gloss=0.45)
    for k in range(3):
        kit.line(s, [(ax - 18, ay - 8 + k * 20), (ax + 18, ay - 8 + k * 20)], 5, kit.dark(kit.ORANGE, 0.25))
    # the nozzle flares out to a wide mouth at the top
    neck = f"M{ax - 16},{ay - 34} L{nx - 30},18 Q{nx},8 {nx + 30},18 L{ax + 16},{ay - 34} Z"
    kit.body(s, path_el(neck), kit.light(kit.SKY, 0.4), (nx - 30, 10, 60, ay - 44), 6, 0.5)
    kit.ellipse(s, nx, 17, 32, 9, kit.dark(kit.NAVY, 0.35), 5, gloss=0)


def drain_tool(s):
    """A drain pipe: a wide strainer mouth on top that the water runs into, a yellow grip for the
    finger and a green pipe down out of the screen."""
    w, h = s.w, s.h
    ax, ay = w * 0.47, h * (1 - 0.86)  # the finger
    mx = ax + 22  # the strainer's middle, above the finger and a little to the right
    hose(s, ax, ay + 36, h - 8, 48, kit.GREEN, rib=30)
    # the pipe bends from the grip up to the strainer
    bend = f"M{ax - 22},{ay} Q{ax - 22},{ay - 50} {mx - 22},68 L{mx + 22},68 Q{ax + 22},{ay - 50} {ax + 22},{ay} Z"
    kit.body(s, path_el(bend), kit.GREEN, (ax - 22, 68, mx - ax + 44, ay - 68), 6, 0.3)
    kit.rrect(s, ax - 30, ay - 20, 60, 84, 22, kit.YELLOW, 6, gloss=0.45)
    for k in range(3):
        kit.line(s, [(ax - 18, ay + 2 + k * 18), (ax + 18, ay + 2 + k * 18)], 5, kit.dark(kit.YELLOW, 0.25))
    # the strainer: a wide funnel with holes, its mouth at the top
    cone = f"M{mx - 52},16 Q{mx},6 {mx + 52},16 L{mx + 24},72 L{mx - 24},72 Z"
    kit.body(s, path_el(cone), kit.GREY, (mx - 52, 8, 104, 64), 6, 0.5)
    kit.ellipse(s, mx, 16, 52, 10, kit.dark(kit.GREY, 0.45), 5, gloss=0)
    for dx in (-30, -10, 10, 30):
        kit.flat(s, circle_el(mx + dx, 16, 3.5), kit.GREY)


# --- the sonography probe ---------------------------------------------------------------------------
PROBE = (170, 280)


def sono_probe(s):
    """The scanner's probe: a rounded head whose nose (with a cap of blue gel) touches the tummy at
    the picture's anchor, the body and white handle running down to the right, and a curly cable
    from the handle's end down to its plug."""
    w, h = s.w, s.h
    ax, ay = w * 0.075, h * (1 - 0.845)
    ex, ey = ax + 115 * 0.7071, ay + 115 * 0.7071  # the handle's end
    cable = f"M{ex:.1f},{ey:.1f} C{ex + 30:.1f},{ey + 30:.1f} {ex - 20:.1f},{ey + 50:.1f} {ex:.1f},{ey + 75:.1f} " \
            f"C{ex + 20:.1f},{ey + 100:.1f} {ex - 10:.1f},{h - 60} {ex + 10:.1f},{h - 34}"
    kit.stroke_path(s, cable, 16)
    kit.stroke_path(s, cable, 7, kit.GREY)
    kit.rrect(s, ex - 4, h - 40, 28, 26, 8, kit.NAVY, 5, gloss=0.4)
    # along the probe: 45 degrees down to the right from the nose
    s.add(f'<g transform="translate({ax:.2f},{ay:.2f}) rotate(45)">')
    kit.rrect(s, 72, -17, 48, 34, 17, WHITE, 6, gloss=0.4)
    kit.rrect(s, 62, -20, 16, 40, 6, kit.BLUE, 5, gloss=0.3)
    head = "M28,-26 Q10,-26 6,-12 Q2,0 6,12 Q10,26 28,26 L66,19 Q72,0 66,-19 Z"
    kit.body(s, path_el(head), kit.light(kit.SKY, 0.5), (4, -26, 66, 52), 6, 0.5)
    kit.stroke_path(s, "M9,-14 Q4,0 9,14", 8, kit.BLUE)
    s.add("</g>")


# --- the backgrounds ----------------------------------------------------------------------------------
def exam_room(s):
    """The examination room: a soft wall with little stars and a height chart, a green floor, and on
    the right the sonography machine: its screen shows a tummy with a germ,
    and the probe rests on its shelf."""
    W = full_window(s)
    w, h = s.w, s.h
    wall = s.linear([(0, "#fff3d9", 1), (1, "#ffe2c4", 1)])
    s.add(f'<rect width="{w}" height="{h}" fill="{wall}"/>')
    for j in range(11):
        for i in range(7):
            x, y = 50 + i * 112 + (j % 2) * 56, 50 + j * 92
            if (i + j) % 3 == 0:
                kit.star(s, x, y, 12, "#ffd49a", 0, gloss=0)
            else:
                s.add(f'<circle cx="{x}" cy="{y}" r="5" fill="#ffd9b0"/>')
    # a height chart on the wall, left of the boy
    _, y0 = W.p(0, 200)
    _, y1 = W.p(0, 860)
    s.add(f'<rect x="14" y="{y1:.0f}" width="54" height="{y0 - y1:.0f}" rx="14" fill="#fff" stroke="{OUT}" stroke-width="5"/>')
    for k in range(12):
        y = y1 + 20 + k * (y0 - y1 - 40) / 11
        col = [kit.RED, kit.ORANGE, kit.YELLOW, kit.GREEN, kit.BLUE, kit.PURPLE][k % 6]
        s.add(f'<rect x="24" y="{y:.0f}" width="{34 if k % 2 == 0 else 20}" height="7" rx="3" fill="{col}"/>')
    # floor and skirting
    _, fy = W.p(0, 175)
    floor = s.linear([(0, "#c9e7c4", 1), (1, "#a9d6a2", 1)])
    s.add(f'<rect x="0" y="{fy - 16:.0f}" width="{w}" height="16" fill="#ffffff" stroke="{OUT}" stroke-width="5"/>')
    s.add(f'<rect x="0" y="{fy:.0f}" width="{w}" height="{h - fy:.0f}" fill="{floor}" stroke="{OUT}" stroke-width="5"/>')
    # the sonography machine: a cart on wheels at the right, its screen on a pole
    base_top, base_bottom = W.p(0, 150)[1], W.p(0, 70)[1]
    for x in (640, 740):
        kit.circle(s, x, base_bottom + 16, 18, kit.GREY, 5, gloss=0.4)
    kit.rrect(s, 612, base_top, 190, base_bottom - base_top, 18, kit.light(kit.PURPLE, 0.55), 6, gloss=0.3)
    kit.rrect(s, 632, base_top + 20, 48, 34, 8, kit.YELLOW, 4, gloss=0.3)
    kit.rrect(s, 690, base_top + 20, 48, 34, 8, kit.PINK, 4, gloss=0.3)
    pole_top = W.p(0, 560)[1]
    kit.rrect(s, 684, pole_top, 30, base_top - pole_top, 10, kit.GREY, 5, gloss=0.3)
    # the screen with a scan of a tummy and a small germ in it
    sx, sy, sw, sh = 606, W.p(0, 830)[1], 172, W.p(0, 560)[1] - W.p(0, 830)[1]
    kit.rrect(s, sx, sy, sw, sh, 22, kit.light(kit.PURPLE, 0.4), 7, gloss=0.25)
    s.add(f'<rect x="{sx + 16}" y="{sy + 16:.0f}" width="{sw - 32}" height="{sh - 62:.0f}" rx="12" fill="#22303f" stroke="{OUT}" stroke-width="4"/>')
    fx, fyy = sx + sw / 2 - 4, sy + 30
    s.add(f'<path d="M{fx},{fyy} L{fx - 62},{fyy + 150} Q{fx},{fyy + 176} {fx + 62},{fyy + 150} Z" fill="#6d7f91" opacity="0.8"/>')
    s.add(f'<ellipse cx="{fx}" cy="{fyy + 110}" rx="36" ry="28" fill="#22303f" opacity="0.9"/>')
    kit.germ(s, fx + 4, fyy + 110, 12, kit.GREEN, seed=2, lw=2.5)
    for k, col in enumerate((kit.GREEN, kit.YELLOW, kit.RED)):
        kit.circle(s, sx + 40 + k * 44, sy + sh - 24, 10, col, 4, gloss=0.5)


def inside_body(s):
    """Inside the body: a warm rosy red with soft round shapes and gentle streams, calm behind the
    stomach."""
    w, h = s.w, s.h
    g = s.linear([(0, "#ff8a8f", 1), (0.5, "#ff6f7d", 1), (1, "#e2506a", 1)])
    s.add(f'<rect width="{w}" height="{h}" fill="{g}"/>')
    for k, (x, y, r) in enumerate(((80, 120, 70), (690, 200, 90), (120, 1150, 110), (700, 1100, 80), (400, 60, 60), (30, 640, 60), (740, 700, 70))):
        s.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.12"/>')
    for k in range(5):
        x = 40 + k * 170
        s.add(f'<path d="M{x},0 C{x + 60},300 {x - 60},700 {x + 30},{h}" fill="none" stroke="#c93b58" stroke-width="22" opacity="0.25" stroke-linecap="round"/>')


# --- the medicine ---------------------------------------------------------------------------------
BOTTLE = (142, 200)
AMBER = "#f0a03c"


def med_bottle(s):
    """An orange medicine bottle with a white label, a red cross and a heart; its neck is open at
    the top, with a tablet peeking out, for when the cap has gone."""
    w, h = s.w, s.h
    cx = w / 2
    body = f"M{cx - 56},80 Q{cx - 58},62 {cx - 34},58 L{cx + 34},58 Q{cx + 58},62 {cx + 56},80 L{cx + 56},168 Q{cx + 56},180 {cx + 44},180 L{cx - 44},180 Q{cx - 56},180 {cx - 56},168 Z"
    kit.body(s, path_el(body), AMBER, (cx - 56, 58, 112, 122), 6, 0.5)
    kit.rrect(s, cx - 30, 36, 60, 28, 8, kit.light(AMBER, 0.15), 6, gloss=0.3)
    kit.flat(s, ellipse_el(cx, 38, 24, 7), kit.dark(AMBER, 0.45), 4)
    kit.body(s, path_el(f"M{cx - 14},38 Q{cx - 10},24 {cx + 4},26 Q{cx + 16},30 {cx + 12},40 Z"), kit.PINK, (cx - 14, 24, 30, 16), 3, 0.5)
    kit.rrect(s, cx - 46, 92, 92, 66, 12, WHITE, 5, gloss=0)
    kit.medical_cross(s, cx - 16, 125, 30, kit.RED, 3)
    kit.heart(s, cx + 20, 125, 12, kit.RED, 3)


def med_bottle_cap(s):
    """The bottle's cap, drawn in the bottle's own box so it sits on the neck."""
    cx = s.w / 2
    kit.rrect(s, cx - 36, 10, 72, 50, 14, kit.RED, 6, gloss=0.45)
    for k in range(5):
        x = cx - 24 + k * 12
        kit.line(s, [(x, 22), (x, 50)], 4, kit.dark(kit.RED, 0.25))


def med_bottle_shadow(s):
    kit.flat(s, ellipse_el(s.w / 2, s.h / 2, s.w / 2 - 4, s.h / 2 - 4), OUT, opacity=0.25)


def tablet(s):
    """A tablet for the tummy: a pink and white capsule."""
    w, h = s.w, s.h
    s.add(f'<g transform="rotate(-18 {w / 2} {h / 2})">')
    cp = s.clip(rrect_el(12, h / 2 - 18, w - 24, 36, 18))
    s.add(f'<g clip-path="{cp}"><rect x="0" y="0" width="{w / 2}" height="{h}" fill="{kit.PINK}"/><rect x="{w / 2}" y="0" width="{w / 2}" height="{h}" fill="#ffffff"/>'
          f'<rect x="14" y="{h / 2 - 12}" width="{w - 28}" height="8" rx="4" fill="#fff" opacity="0.6"/></g>')
    s.add(kit._with(rrect_el(12, h / 2 - 18, w - 24, 36, 18), fill="none", stroke=OUT, stroke_width=5))
    kit.line(s, [(w / 2, h / 2 - 17), (w / 2, h / 2 + 17)], 4)
    s.add("</g>")


def pictures():
    P = Picture
    out = [
        P("PX_080520_V5_BG.png", *FULL, exam_room, "examination room with the sonography machine", edges="all"),
        P("PX_080520_V5_SonoTool.png", *PROBE, sono_probe, "sonography probe, its face at the anchor"),
        P("PX_080520_V5_BG2.png", *FULL, inside_body, "inside the body", edges="all"),
        P("PX_080520_V5_Stomach.png", *STOMACH, stomach, "the stomach, its wall and the gullet"),
        P("PX_080520_V5_DirtyWater.png", *STOMACH, dirty_water, "dirty water in the stomach"),
        P("PX_080520_V5_Bubble1.png", 96, 96, bubble, "big bubble"),
        P("PX_080520_V5_Bubble2.png", 76, 76, bubble, "small bubble"),
        P("PX_080520_V5_Bullet.png", 52, 52, bullet, "ball of medicine shot at a germ"),
        P("PX_080520_V5_PanTool2.png", *SUCTION, suction_tool, "suction tool: nozzle on top, hose down"),
        P("PX_080520_V5_PanTool3.png", *DRAIN, drain_tool, "drain: strainer on top, pipe down"),
        P("PX_080520_V5_MedBottle.png", *BOTTLE, med_bottle, "medicine bottle, open"),
        P("PX_080520_V5_MedBottleCap.png", *BOTTLE, med_bottle_cap, "the bottle's cap, in the bottle's box"),
        P("PX_080520_V5_MedBottleShad.png", 150, 40, med_bottle_shadow, "the bottle's shadow"),
        P("PX_080520_V5_Med.png", 96, 60, tablet, "tablet"),
    ]
    out += [P(f"PX_080520_V5_Ulcers{n}.png", 100, 100, ulcer(n), f"ulcer {n}") for n in range(1, 7)]
    out += [P(f"PX_080520_V5_Yellow{n}.png", *STOMACH, yellow_spot(n), f"yellow spot {n} on the wall") for n in range(1, 8)]
    out += [P(f"PX_080520_V5_Germs{n}.png", 124, 124, germ(n), f"germ {n}") for n in range(1, 8)]
    out += [P(f"PX_080520_V5_InjecA{n}.png", *INJ, injection(n), f"injection after germ {n}") for n in range(1, 8)]
    return out


# Atlas groups by phase: written by tools/phase_pages.py from a play of every patient.
# A picture one phase alone draws sits on that phase's pages, one several patients
# draw on "trays"; the others on the module's common pages. The flow fetches a phase's
# pages ahead (flow::PageGroups); tests/tools/phase_pages_test.cpp checks this table.
PAGES = {
    "view5.1": (
        "PX_080520_V5_BG.png",
        "PX_080520_V5_SonoTool.png",
    ),
    "view5.2": (
        "PX_080520_V5_BG2.png",
        "PX_080520_V5_Bubble1.png",
        "PX_080520_V5_Bubble2.png",
        "PX_080520_V5_Bullet.png",
        "PX_080520_V5_DirtyWater.png",
        "PX_080520_V5_Germs1.png",
        "PX_080520_V5_Germs2.png",
        "PX_080520_V5_Germs3.png",
        "PX_080520_V5_Germs4.png",
        "PX_080520_V5_Germs5.png",
        "PX_080520_V5_Germs6.png",
        "PX_080520_V5_Germs7.png",
        "PX_080520_V5_InjecA1.png",
        "PX_080520_V5_InjecA2.png",
        "PX_080520_V5_InjecA3.png",
        "PX_080520_V5_InjecA4.png",
        "PX_080520_V5_InjecA5.png",
        "PX_080520_V5_InjecA6.png",
        "PX_080520_V5_InjecA7.png",
        "PX_080520_V5_PanTool2.png",
        "PX_080520_V5_PanTool3.png",
        "PX_080520_V5_Stomach.png",
        "PX_080520_V5_Ulcers1.png",
        "PX_080520_V5_Ulcers2.png",
        "PX_080520_V5_Ulcers3.png",
        "PX_080520_V5_Ulcers4.png",
        "PX_080520_V5_Ulcers5.png",
        "PX_080520_V5_Ulcers6.png",
        "PX_080520_V5_Yellow1.png",
        "PX_080520_V5_Yellow2.png",
        "PX_080520_V5_Yellow3.png",
        "PX_080520_V5_Yellow4.png",
        "PX_080520_V5_Yellow5.png",
        "PX_080520_V5_Yellow6.png",
        "PX_080520_V5_Yellow7.png",
    ),
    "view5.3": (
        "PX_080520_V5_Med.png",
        "PX_080520_V5_MedBottle.png",
        "PX_080520_V5_MedBottleCap.png",
        "PX_080520_V5_MedBottleShad.png",
    ),
}
# (end of the atlas groups)
