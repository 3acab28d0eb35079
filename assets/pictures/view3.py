"""Pictures of the ear patient: the magnifier and the headphones of the first and last looks, the
close-up of the sore outer ear with its water, dust, wax, dirt bits and pimples, the view into the
ear canal with its green gunk, water drops and the hidden germ, every tool in its tray pose and in
the hand, and the cannon, bullets and germs of the germ-shooting game.

A tool the game moves through a probe held away from the finger is drawn so its working end sits
at the probe: each in-hand drawing names the point (from the picture's centre, y up) where the
game tests it. Pictures laid over each other (the ear and its dirt, the canal and its spots) are
drawn in the scene's own space with `Scene` from view1.py, so they line up by construction.
"""

import math
import random

import kit
from kit import OUT, WHITE, circle_el, ellipse_el, path_el, rrect_el
from picture import Picture
from shared import FULL
from view1 import Scene

SKIN = kit.SKIN[3]  # the ear boy's skin
SKIN_LIGHT = kit.light(SKIN, 0.18)
SKIN_DARK = kit.dark(SKIN, 0.18)
EAR_INSIDE = "#e39a8f"  # the warm pink inside the ear
HAIR = kit.HAIR["black"]
SORE = "#e8414b"
WAX = "#e8b83a"
GUNK = "#8fc43a"
GERM_COLOURS = {1: kit.GREEN, 2: kit.PURPLE}  # the two kinds of the germ game


def centred(s):
    """The picture's centre in SVG space and a mapper from points given from the centre (y up)."""
    cx, cy = s.w / 2, s.h / 2
    return lambda x, y: (cx + x, cy - y)


def smooth_open(p) -> str:
    """A smooth open curve through the points (Catmull-Rom, ends held)."""
    p = [p[0]] + list(p) + [p[-1]]
    d = f"M{p[1][0]:.1f},{p[1][1]:.1f}"
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}"
    return d


def windowed(centre, fn):
    def draw(s):
        fn(s, Scene(s, centre))

    return draw


# --- backgrounds -----------------------------------------------------------------------------------
def dark_bg(s):
    """The room dimmed for a close-up: deep blue with soft glowing dots, calm behind the tools."""
    g = s.linear([(0, "#27345e", 1), (1, "#3d4f86", 1)])
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="{g}"/>')
    rnd = random.Random(31)
    for _ in range(26):
        x, y, r = rnd.uniform(0, s.w), rnd.uniform(0, s.h), rnd.uniform(10, 36)
        s.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#ffffff" opacity="0.06"/>')
    for j in range(10):
        for i in range(6):
            if (i + j) % 3 == 0:
                kit.medical_cross(s, 60 + i * 130 + (j % 2) * 65, 70 + j * 125, 20, "#4a5f9c", 0)


def popup_frame(s, S, x0, y0, x1, y1, r=54):
    """A close-up panel: a thick round-cornered frame, as if seen through a big lens."""
    a, b = S.p(x0, y1)
    w, h = x1 - x0, y1 - y0
    kit.shadow(s, a + w / 2, b + h + 10, w * 0.45, 18, 0.35)
    kit.rrect(s, a - 14, b - 14, w + 28, h + 28, r + 12, kit.SKY, 9, gloss=0.25)
    return a, b, w, h


# --- the ear close-up (sub-scene 2): drawn in the scene's space --------------------------------------
EAR_OUTLINE = [(250, 790), (318, 872), (440, 902), (556, 850), (606, 720), (592, 590), (566, 470), (500, 372), (440, 300), (372, 268), (306, 292), (272, 372), (252, 452), (236, 600)]
CANAL = (359, 528)


def ear_pop(s, S):
    """The side of the boy's head in close-up with one big sore ear: the rim, the inner ridge,
    the bowl and the dark opening of the canal where the water sits."""
    a, b, w, h = popup_frame(s, S, 24, 168, 744, 904)
    cp = s.clip(rrect_el(a, b, w, h, 54))
    s.add(f'<g clip-path="{cp}">')
    g = s.radial([(0, SKIN_LIGHT, 1), (0.7, SKIN, 1), (1, SKIN_DARK, 1)], cx=0.5, cy=0.5, r=0.75)
    s.add(f'<rect x="{a}" y="{b}" width="{w}" height="{h}" fill="{g}"/>')
    # hair along the top and a sideburn down the left, so it reads as the side of a head
    hx, hy = S.p(24, 904)
    d = f"M{hx},{hy} L{hx + w},{hy} L{hx + w},{hy + 70} Q{hx + 560},{hy + 120} {hx + 420},{hy + 80} Q{hx + 300},{hy + 60} {hx + 200},{hy + 110} Q{hx + 150},{hy + 260} {hx + 120},{hy + 420} Q{hx + 70},{hy + 300} {hx},{hy + 330} Z"
    kit.body(s, path_el(d), HAIR, (hx, hy, w, 330), 8, 0)
    # a hint of the jaw and cheek at the bottom right
    jx, jy = S.p(640, 200)
    s.add(f'<path d="M{jx - 40},{jy + 80} Q{jx + 40},{jy - 10} {jx + 130},{jy - 30}" fill="none" stroke="{SKIN_DARK}" stroke-width="12" stroke-linecap="round" opacity="0.6"/>')
    # the ear: its shadow on the head, then the shape with a thick outline
    pts_svg = [S.p(x, y) for x, y in EAR_OUTLINE]
    shape = path_el(kit.smooth_closed([(x + 14, y + 16) for x, y in pts_svg]))
    s.add(kit._with(shape, fill=SKIN_DARK, opacity=0.45))
    shape = path_el(kit.smooth_closed(pts_svg))
    kit.body(s, shape, kit.light(SKIN, 0.05), (a + 210, b, 400, 640), 9, 0.25)
    # the rim rolls over along the outer edge (helix): a fold line with a light edge beside it
    fold = smooth_open([S.p(x, y) for x, y in ((282, 742), (336, 826), (440, 856), (528, 812), (566, 708), (556, 592), (528, 486), (470, 404))])
    s.add(f'<path d="{fold}" fill="none" stroke="{kit.light(SKIN, 0.3)}" stroke-width="26" stroke-linecap="round" transform="translate(-6,-8)"/>')
    s.add(f'<path d="{fold}" fill="none" stroke="{SKIN_DARK}" stroke-width="10" stroke-linecap="round"/>')
    # the inner ridge (antihelix): a soft raised curve inside the fold
    ridge = smooth_open([S.p(x, y) for x, y in ((316, 736), (404, 776), (484, 730), (512, 640), (500, 548), (452, 470))])
    s.add(f'<path d="{ridge}" fill="none" stroke="{SKIN_DARK}" stroke-width="34" stroke-linecap="round" opacity="0.5" transform="translate(8,10)"/>')
    s.add(f'<path d="{ridge}" fill="none" stroke="{kit.light(SKIN, 0.22)}" stroke-width="30" stroke-linecap="round"/>')
    # the bowl around the opening, warm and sore
    bx, by = S.p(372, 560)
    g = s.radial([(0, "#b94f52", 1), (0.5, EAR_INSIDE, 0.9), (1, EAR_INSIDE, 0)], cx=0.45, cy=0.55, r=0.55)
    s.add(f'<ellipse cx="{bx}" cy="{by}" rx="120" ry="136" fill="{g}" transform="rotate(-12 {bx} {by})"/>')
    # the tragus: a little flap in front of the opening
    tx, ty = S.p(262, 520)
    kit.ellipse(s, tx, ty, 26, 44, kit.light(SKIN, 0.12), 5, gloss=0.2)
    # the canal's opening
    ox, oy = S.p(*CANAL)
    kit.flat(s, ellipse_el(ox, oy, 46, 58), "#5a1f2e", 6)
    kit.flat(s, ellipse_el(ox + 6, oy + 8, 28, 38), "#2e0f19")
    # the lobe, soft and round
    lx, ly = S.p(372, 318)
    s.add(f'<ellipse cx="{lx}" cy="{ly}" rx="62" ry="34" fill="{SORE}" opacity="0.18"/>')
    s.add("</g>")
    s.add(kit._with(rrect_el(a, b, w, h, 54), fill="none", stroke=OUT, stroke_width=8))


def dust_puff(seed, colour):
    """A fluffy clump of grey-brown dust with loose hairs: what the cotton wipes away."""

    def draw(s):
        c = centred(s)
        x, y = c(0, 0)
        rnd = random.Random(seed)
        kit.flat(s, path_el(kit.blob_path(x, y, s.h * 0.36, bumps=9, amp=0.3, seed=seed, squash=0.8)), colour, 4, opacity=0.95)
        kit.flat(s, path_el(kit.blob_path(x + 6, y + 4, s.h * 0.2, bumps=6, amp=0.3, seed=seed + 3)), kit.dark(colour, 0.25), opacity=0.8)
        for _ in range(7):
            a = rnd.random() * 6.28
            r0, r1 = s.h * 0.25, s.h * (0.42 + 0.08 * rnd.random())
            s.add(f'<path d="M{x + math.cos(a) * r0:.1f},{y + math.sin(a) * r0 * 0.8:.1f} Q{x + math.cos(a + 0.4) * r1:.1f},{y + math.sin(a + 0.4) * r1 * 0.8:.1f} {x + math.cos(a + 0.2) * r1 * 1.1:.1f},{y + math.sin(a + 0.2) * r1 * 0.9:.1f}" stroke="{kit.dark(colour, 0.35)}" stroke-width="3" fill="none" stroke-linecap="round"/>')
        for _ in range(5):
            a, d = rnd.random() * 6.28, rnd.random() * s.h * 0.25
            kit.flat(s, circle_el(x + math.cos(a) * d, y + math.sin(a) * d, 3 + 3 * rnd.random()), kit.dark(colour, 0.45))

    return draw


def sticky_blob(seed, colour, bumps, amp, bubbly):
    """A sticky smear with a shine: yellow ear wax on the ear, green gunk in the canal; specks of
    dirt in it, or little bubbles."""

    def draw(s):
        c = centred(s)
        x, y = c(0, 0)
        kit.body(s, path_el(kit.blob_path(x, y, s.h * 0.35, bumps=bumps, amp=amp, seed=seed, squash=0.78)), colour, (x - s.h * 0.4, y - s.h * 0.3, s.h * 0.8, s.h * 0.6), 4, 0.6)
        rnd = random.Random(seed)
        for _ in range(3):
            a, d = rnd.random() * 6.28, rnd.random() * s.h * 0.18
            px, py = x + math.cos(a) * d, y + math.sin(a) * d
            if bubbly:
                kit.circle(s, px, py, 5, kit.light(colour, 0.4), 2, gloss=0.6)
            else:
                kit.flat(s, circle_el(px, py, 4), kit.dark(colour, 0.3))

    return draw


def water_pool(s):
    """Water sitting in the ear's opening: a shiny blue pool with a ripple."""
    c = centred(s)
    x, y = c(0, 0)
    kit.body(s, path_el(kit.blob_path(x, y, s.h * 0.4, bumps=6, amp=0.1, seed=3, squash=0.9)), kit.SKY, (x - s.w * 0.45, y - s.h * 0.4, s.w * 0.9, s.h * 0.8), 5, 0.7)
    s.add(f'<ellipse cx="{x}" cy="{y + 4}" rx="{s.h * 0.22}" ry="{s.h * 0.13}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.7"/>')
    kit.drop(s, x + s.h * 0.25, y - s.h * 0.2, 18, kit.light(kit.SKY, 0.3), 3)


def dirt_bit(s):
    """A small crumb of dirt: one bit the tweezers carry."""
    c = centred(s)
    x, y = c(0, 0)
    kit.body(s, path_el(kit.blob_path(x, y, s.w * 0.34, bumps=5, amp=0.2, seed=8)), kit.DIRT, (x - 14, y - 14, 28, 28), 4, 0.4)
    kit.flat(s, circle_el(x - 4, y + 3, 3), kit.dark(kit.DIRT, 0.35))
    kit.flat(s, circle_el(x + 5, y - 3, 2.5), kit.dark(kit.DIRT, 0.35))


def pimple_back(s):
    """The red, sore skin around a pimple; it stays a moment after the pimple is popped."""
    c = centred(s)
    x, y = c(0, 0)
    g = s.radial([(0, SORE, 0.95), (0.6, "#f07a7a", 0.7), (1, "#f07a7a", 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<circle cx="{x}" cy="{y}" r="{s.w / 2}" fill="{g}"/>')
    kit.flat(s, circle_el(x, y, s.w * 0.2), kit.dark(SORE, 0.1), opacity=0.8)


def pimple_front(s):
    """The pimple itself: a round bump with a yellow-white head."""
    c = centred(s)
    x, y = c(0, 0)
    kit.circle(s, x, y, s.w * 0.4, "#f38a7e", 4, gloss=0.4)
    kit.circle(s, x - 2, y - 3, s.w * 0.2, "#fff2b3", 3, gloss=0.7)


def cream_dab(s):
    """A white dab of soothing cream with a little swirl on top."""
    c = centred(s)
    x, y = c(0, 0)
    kit.body(s, path_el(kit.blob_path(x, y + 4, s.h * 0.36, bumps=6, amp=0.1, seed=5, squash=0.8)), WHITE, (x - 28, y - 20, 56, 44), 4, 0.5)
    s.add(f'<path d="M{x - 12},{y + 2} Q{x - 12},{y - 14} {x},{y - 16} Q{x + 12},{y - 14} {x + 8},{y - 4} Q{x + 2},{y + 2} {x},{y - 6}" fill="none" stroke="#dfe8f3" stroke-width="5" stroke-linecap="round"/>')
    kit.flat(s, circle_el(x + 10, y + 6, 4), kit.light(kit.SKY, 0.6))


# --- the tray and its box ---------------------------------------------------------------------------
def tool_tray(s):
    """A wide tool tray along the bottom edge: the rim on top, tools rest on its floor."""
    w, h = s.w, s.h
    kit.shadow(s, w / 2, h - 18, w * 0.47, 16, 0.35)
    kit.rrect(s, 10, 30, w - 20, h - 50, 44, kit.TEAL, 8, gloss=0.2)
    kit.rrect(s, 34, 50, w - 68, h - 98, 32, kit.light(kit.TEAL, 0.55), 5, gloss=0)
    for x in (70, w - 70):
        kit.medical_cross(s, x, h - 40, 28, kit.WHITE, 4)


BOX = (300, 150)  # the cotton-bud box and its parts share one picture size


def bud_box_front(s):
    """The front of the cotton-bud box: a yellow box, open at the top, with a star on it."""
    w, h = s.w, s.h
    kit.rrect(s, 16, 44, w - 32, h - 56, 20, kit.YELLOW, 7, gloss=0.4)
    kit.rrect(s, 40, 62, w - 80, h - 92, 14, kit.light(kit.YELLOW, 0.45), 4, gloss=0)
    kit.star(s, w / 2, h * 0.62, 26, kit.ORANGE, 5)
    for x in (84, 216):
        kit.cotton_bud(s, x - 36, 64, 72, 44, 3, angle=0)


def bud_box_cap(s):
    """The box's blue lid sitting on its top."""
    w = s.w
    kit.rrect(s, 8, 18, w - 16, 44, 18, kit.BLUE, 7, gloss=0.5)
    kit.rrect(s, w / 2 - 30, 8, 60, 16, 8, kit.light(kit.BLUE, 0.3), 5, gloss=0.3)


def bud_box_shadow(s):
    kit.shadow(s, s.w / 2, s.h - 18, s.w * 0.46, 14, 0.4)


def bud_lying(s):
    """One cotton bud lying flat: in the box, on the tray."""
    kit.cotton_bud(s, 6, 6, s.w - 12, s.h - 12, 4)


# --- tools in the tray ------------------------------------------------------------------------------
def suction_pipe_lying(s):
    """The water pipe on the tray: a thin nozzle, a green grip and a coiled hose."""
    w, h = s.w, s.h
    cy = h * 0.5
    kit.stroke_path(s, f"M{w * 0.5},{cy} Q{w * 0.8},{cy - 50} {w - 30},{cy} Q{w - 10},{cy + 40} {w * 0.75},{cy + 44}", 26)
    kit.stroke_path(s, f"M{w * 0.5},{cy} Q{w * 0.8},{cy - 50} {w - 30},{cy} Q{w - 10},{cy + 40} {w * 0.75},{cy + 44}", 14, kit.light(kit.BLUE, 0.3))
    kit.rrect(s, w * 0.3, cy - 20, w * 0.24, 40, 18, kit.GREEN, 6, gloss=0.5)
    kit.rrect(s, 20, cy - 7, w * 0.32, 14, 7, kit.GREY, 5, gloss=0.5)


def cotton_balls(s):
    """Three fluffy cotton balls in a small pink dish."""
    w, h = s.w, s.h
    kit.ellipse(s, w / 2, h * 0.72, w * 0.44, h * 0.2, kit.PINK, 6, gloss=0.3)
    for x, y, r in ((w * 0.32, h * 0.5, 34), (w * 0.66, h * 0.5, 32), (w * 0.5, h * 0.36, 36)):
        cotton_ball(s, x, y, r, 5)


def cotton_ball(s, x, y, r, lw, seed=4):
    kit.body(s, path_el(kit.blob_path(x, y, r, bumps=8, amp=0.1, seed=seed)), WHITE, (x - r, y - r, 2 * r, 2 * r), lw, 0.4)
    s.add(f'<path d="M{x - r * 0.4},{y + r * 0.1} Q{x},{y + r * 0.35} {x + r * 0.4},{y + r * 0.05}" stroke="#e3dced" stroke-width="4" fill="none" stroke-linecap="round"/>')


def tweezers_lying(s):
    w, h = s.w, s.h
    tweezers(s, (30, h * 0.5 - 8), (w - 24, h * 0.5 - 22), (w - 24, h * 0.5 + 22), 16, 5)


def pimple_tool_lying(s):
    w, h = s.w, s.h
    pimple_tool(s, (34, h * 0.5), (w - 30, h * 0.5), 5)


def ointment_lying(s):
    w, h = s.w, s.h
    s.add(f'<g transform="rotate(90 {w / 2} {h / 2})">')
    ointment_tube(s, w / 2, h / 2 + 4, 0.62, 5)
    s.add("</g>")


def dropper_lying(s):
    w, h = s.w, s.h
    s.add(f'<g transform="rotate(-90 {w / 2} {h / 2})">')
    kit.dropper(s, w / 2 - 34, h / 2 - 100, 68, 200, kit.SKY, 5)
    s.add("</g>")


# --- tools in the hand ------------------------------------------------------------------------------
def hose(s, d, width, x, y0, rings):
    """A bendy blue hose along the path d, with rings every 90 points down its straight end at x."""
    kit.stroke_path(s, d, width)
    kit.stroke_path(s, d, width - 14, kit.light(kit.BLUE, 0.3))
    for k in range(rings):
        y = y0 + k * 90
        kit.line(s, [(x - 12, y), (x + 12, y)], 4, kit.BLUE)


def suction_pipe_in_hand(s):
    """The water pipe held by its grip (the anchor, 0.15 across and 0.07 down): the nozzle's open
    tip is 200 points straight above the grip, and the hose runs from the grip down off the
    screen. The picture is tall so the anchor lands on the grip; only the drawn part is kept."""
    ax, ay = s.w * 0.15, s.h * 0.07
    tip = ay - 200
    # the hose: down from the grip with a soft bend, long enough to leave the screen
    hose(s, f"M{ax},{ay + 40} C{ax},{ay + 260} {ax + 150},{ay + 300} {ax + 150},{ay + 560} L{ax + 150},{ay + 1700}", 42, ax + 150, ay + 640, 12)
    # the thin nozzle with its open tip
    kit.rrect(s, ax - 9, tip + 4, 18, 194, 9, kit.GREY, 5, gloss=0.6)
    kit.ellipse(s, ax, tip + 6, 13, 9, "#5a6b7a", 4, gloss=0)
    # the grip
    kit.rrect(s, ax - 26, ay - 36, 52, 96, 22, kit.GREEN, 6, gloss=0.5)
    for k in range(3):
        kit.line(s, [(ax - 12, ay - 10 + k * 22), (ax + 12, ay - 10 + k * 22)], 4, kit.dark(kit.GREEN, 0.25))


def cotton_in_hand(dirty):
    """A cotton ball; the dirty layer lies over it and shows as the dust comes off."""

    def draw(s):
        c = centred(s)
        x, y = c(0, 0)
        if not dirty:
            cotton_ball(s, x, y, s.h * 0.38, 6, seed=11)
            return
        rnd = random.Random(12)
        for _ in range(6):
            a, d = rnd.random() * 6.28, rnd.random() * s.h * 0.22
            kit.flat(s, path_el(kit.blob_path(x + math.cos(a) * d, y + math.sin(a) * d, 10 + rnd.random() * 8, bumps=5, amp=0.3, seed=rnd.randint(1, 99))), "#8d7a66", opacity=0.9)

    return draw


def cotton_bud_upright(s):
    """One cotton bud standing up, held at 0.3 of its height: its cotton tip is 175 points above
    the finger."""
    w, h = s.w, s.h
    ay = h * 0.7
    tip = ay - 175
    kit.rrect(s, w / 2 - 8, tip, 16, h - 30 - tip, 8, kit.light(kit.BLUE, 0.45), 5, gloss=0.3)
    kit.ellipse(s, w / 2, tip, 24, 26, WHITE, 6, gloss=0.5)
    kit.ellipse(s, w / 2, h - 28, 20, 22, WHITE, 5, gloss=0.4)


def tweezers(s, hinge, tip_a, tip_b, width, lw, bit=False):
    """Two silver arms joined at the hinge and meeting (or nearly) at the tips."""
    for tip in (tip_a, tip_b):
        kit.line(s, [hinge, tip], width + 2 * lw)
    for tip in (tip_a, tip_b):
        kit.line(s, [hinge, tip], width, kit.GREY)
        mx, my = (hinge[0] * 0.6 + tip[0] * 0.4), (hinge[1] * 0.6 + tip[1] * 0.4)
        kit.line(s, [(mx - 1, my - 1), ((hinge[0] + mx) / 2, (hinge[1] + my) / 2)], width * 0.3, WHITE)
    kit.circle(s, hinge[0], hinge[1], width * 0.8, kit.RED, lw, gloss=0.5)


TWEEZERS_TIP = (-35, -125)  # from the picture's centre: where the probe is


def tweezers_in_hand(holding):
    """Tweezers pointing down and to the left: the tips meet 35 left of and 125 below the
    centre, where the game tests them; the second look carries a dirt bit in the tips."""

    def draw(s):
        c = centred(s)
        tx, ty = c(*TWEEZERS_TIP)
        hinge = c(48, 128)
        gap = 3 if holding else 16
        # the arms spread a little at the hinge and close towards the tips
        ang = math.atan2(ty - hinge[1], tx - hinge[0])
        nx, ny = -math.sin(ang), math.cos(ang)
        tweezers(s, hinge, (tx + nx * gap, ty + ny * gap), (tx - nx * gap, ty - ny * gap), 14, 5)
        if holding:
            x, y = tx + math.cos(ang) * 6, ty + math.sin(ang) * 6
            kit.body(s, path_el(kit.blob_path(x, y, 14, bumps=5, amp=0.2, seed=8)), kit.DIRT, (x - 14, y - 14, 28, 28), 4, 0.4)

    return draw


def pimple_tool(s, handle, tip, lw):
    """A pimple popper: a blue handle and a thin steel stem ending in a small loop."""
    ang = math.atan2(tip[1] - handle[1], tip[0] - handle[0])
    ux, uy = math.cos(ang), math.sin(ang)
    mid = (handle[0] + ux * 110, handle[1] + uy * 110)
    kit.line(s, [mid, (tip[0] - ux * 14, tip[1] - uy * 14)], 10 + 2 * lw)
    kit.line(s, [mid, (tip[0] - ux * 14, tip[1] - uy * 14)], 10, kit.GREY)
    s.add(f'<circle cx="{tip[0]:.1f}" cy="{tip[1]:.1f}" r="13" fill="none" stroke="{OUT}" stroke-width="{10 + lw}"/>')
    s.add(f'<circle cx="{tip[0]:.1f}" cy="{tip[1]:.1f}" r="13" fill="none" stroke="{kit.GREY}" stroke-width="7"/>')
    kit.line(s, [handle, mid], 30 + 2 * lw)
    kit.line(s, [handle, mid], 30, kit.NAVY)
    kit.line(s, [(handle[0] + ux * 10 - uy * 6, handle[1] + uy * 10 + ux * 6), (mid[0] - ux * 10 - uy * 6, mid[1] - uy * 10 + ux * 6)], 6, kit.light(kit.NAVY, 0.5))


PIMPLE_TOOL_TIP = (55, -130)


def pimple_tool_in_hand(s):
    """The popper held leaning right, its loop 55 right of and 130 below the centre."""
    c = centred(s)
    pimple_tool(s, c(-40, 125), c(*PIMPLE_TOOL_TIP), 6)


OINTMENT_TIP = (-10, 118)  # the nozzle's end, from the centre


def ointment_tube(s, cx, cy, k, lw, squeezed=False):
    """A cream tube standing on its cap end down, nozzle up; (cx, cy) is the tube's middle and k
    its size (1 for the hand's picture: 90 wide, nozzle end 118 above the middle)."""
    w2, top, bot = 45 * k, cy - 70 * k, cy + 100 * k
    pinch = 10 * k if squeezed else 0
    d = f"M{cx - w2},{bot} L{cx - w2 + 4 * k + pinch},{top + 6 * k} L{cx - 22 * k},{top - 10 * k} L{cx + 22 * k},{top - 10 * k} L{cx + w2 - 4 * k - pinch},{top + 6 * k} L{cx + w2},{bot} Z"
    kit.body(s, path_el(d), WHITE, (cx - w2, top, 2 * w2, bot - top), lw, 0.4)
    kit.rrect(s, cx - w2 - 4 * k, bot - 12 * k, 2 * w2 + 8 * k, 22 * k, 8 * k, kit.ORANGE, lw, gloss=0.4)
    kit.rrect(s, cx - w2 * 0.6, cy - 10 * k, w2 * 1.2, 60 * k, 14 * k, kit.light(kit.PINK, 0.2), lw * 0.7, gloss=0)
    kit.heart(s, cx, cy + 20 * k, 14 * k, kit.RED, lw * 0.6)
    # shoulder and a long nozzle, its end 118 k above the middle
    kit.rrect(s, cx - 9 * k, top - 78 * k, 18 * k, 50 * k, 6 * k, kit.light(kit.GREY, 0.2), lw * 0.7, gloss=0.5)
    kit.rrect(s, cx - 16 * k, top - 40 * k, 32 * k, 34 * k, 8 * k, kit.GREY, lw * 0.8, gloss=0.5)


def ointment_in_hand(s):
    """The tube held upright; the nozzle's end is 118 above the centre and leans 10 left, so the
    cream lands on the spot the tube is brought under."""
    c = centred(s)
    x, y = c(0, 0)
    s.add(f'<g transform="rotate(-5 {x} {y})">')
    ointment_tube(s, x, y + 30, 1.0, 6)
    s.add("</g>")


def ointment_squeeze(s):
    """The squeeze: the tube's sides pressed in and a curl of cream coming out of the nozzle."""
    c = centred(s)
    x, y = c(0, 0)
    tx, ty = c(*OINTMENT_TIP)
    for side in (-1, 1):
        kit.ellipse(s, x + side * 50, y + 40, 18, 12, kit.light(SKIN, 0.2), 4, gloss=0.2)
    d = f"M{tx},{ty + 4} Q{tx - 16},{ty - 10} {tx - 4},{ty - 22} Q{tx + 14},{ty - 30} {tx + 4},{ty - 40}"
    kit.stroke_path(s, d, 20)
    kit.stroke_path(s, d, 12, WHITE)


DROPPER_TIP = (0, -150)


def dropper_layer(part):
    """The ear dropper, tip down 150 below the centre, in three layers the game stacks at one
    point: the glass's back, the medicine inside, and the front (bulb, rim, shine)."""

    def draw(s):
        c = centred(s)
        x, _ = c(0, 0)
        _, tip = c(*DROPPER_TIP)
        top = tip - 300
        glass = f"M{x - 20},{top + 120} L{x + 20},{top + 120} L{x + 14},{tip - 40} L{x + 4},{tip} L{x - 4},{tip} L{x - 14},{tip - 40} Z"
        if part == "back":
            kit.flat(s, path_el(glass), kit.light(kit.SKY, 0.75))
        elif part == "medicine":
            kit.flat(s, path_el(f"M{x - 16},{top + 190} L{x + 16},{top + 190} L{x + 12},{tip - 40} L{x + 3},{tip - 4} L{x - 3},{tip - 4} L{x - 12},{tip - 40} Z"), kit.TEAL, opacity=0.85)
        else:
            s.add(kit._with(path_el(glass), fill="none", stroke=OUT, stroke_width=5, stroke_linejoin="round"))
            s.add(f'<rect x="{x + 6}" y="{top + 135}" width="6" height="110" rx="3" fill="#ffffff" opacity="0.8"/>')
            kit.rrect(s, x - 32, top + 104, 64, 22, 9, kit.GREY, 5, gloss=0.5)
            kit.ellipse(s, x, top + 60, 36, 52, kit.RED, 6, gloss=0.55)

    return draw


def drop_small(s):
    kit.drop_filling(s, s.w, s.h, kit.TEAL, 3)


def bit_tray(s):
    """A little steel dish for the dirt bits. The game puts the bits at (105..155, 45..85) from
    its bottom left and drops them in over its left half; the left edge may leave the screen."""
    h = s.h
    kit.shadow(s, 130, h - 12, 90, 10, 0.35)
    d = f"M40,{h - 86} Q130,{h - 104} 220,{h - 86} Q214,{h - 14} 130,{h - 14} Q46,{h - 14} 40,{h - 86} Z"
    kit.body(s, path_el(d), kit.GREY, (40, h - 104, 180, 90), 6, 0.5)
    kit.flat(s, ellipse_el(130, h - 84, 84, 14), kit.dark(kit.GREY, 0.15))


# --- the ear canal (sub-scene 3) ------------------------------------------------------------------
CANAL_Y = 520


def canal_view(s, S):
    """Inside the ear: the canal as a warm pink tunnel running right from its opening to the
    pearly eardrum, seen in a round-cornered close-up panel."""
    a, b, w, h = popup_frame(s, S, 24, 236, 744, 800)
    cp = s.clip(rrect_el(a, b, w, h, 54))
    s.add(f'<g clip-path="{cp}">')
    # warm and pink inside, with soft bumps
    g = s.radial([(0, "#f6c1b4", 1), (0.7, "#e69a8e", 1), (1, "#c9736c", 1)], cx=0.35, cy=0.45, r=0.9)
    s.add(f'<rect x="{a}" y="{b}" width="{w}" height="{h}" fill="{g}"/>')
    rnd = random.Random(23)
    for _ in range(14):
        x, y, r = a + rnd.uniform(0, w), b + rnd.uniform(0, h), rnd.uniform(20, 60)
        s.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#ffd9cf" opacity="0.25"/>')
    # the outer ear's rim curling round the opening on the left
    ox, oy = S.p(170, CANAL_Y)
    kit.ellipse(s, ox, oy, 120, 210, kit.light(SKIN, 0.08), 8, gloss=0.2)
    kit.ellipse(s, ox + 20, oy, 80, 160, EAR_INSIDE, 6, gloss=0)
    # the tunnel
    x0, yt = S.p(170, CANAL_Y + 110)
    x1, yb = S.p(610, CANAL_Y - 90)
    tube = f"M{x0},{yt} C{x0 + 200},{yt - 10} {x1 - 120},{yt + 20} {x1},{yt + 26} L{x1},{yb - 26} C{x1 - 120},{yb - 20} {x0 + 200},{yb + 16} {x0},{yb + 36} Z"
    g2 = s.linear([(0, "#f4a7a0", 1), (0.5, "#e27f7c", 1), (1, "#b8535c", 1)], x1=0, y1=0, x2=1, y2=0)
    s.add(f'<path d="{tube}" fill="{g2}" stroke="{OUT}" stroke-width="7" stroke-linejoin="round"/>')
    # soft ribs along the walls
    for k in range(6):
        x = x0 + 70 + k * 62
        s.add(f'<path d="M{x},{yt + 8 - k * 2} Q{x + 16},{(yt + yb) / 2} {x},{yb - 14 + k * 2}" fill="none" stroke="#ffd0c8" stroke-width="5" opacity="0.45"/>')
    # the eardrum at the far end
    ex, ey = S.p(612, CANAL_Y)
    kit.ellipse(s, ex, ey, 26, 78, "#f6e3e8", 6, gloss=0.6)
    # the opening's dark edge, with a few fine hairs
    kit.flat(s, ellipse_el(x0 + 6, (yt + yb) / 2 + 6, 26, 98), "#8a3a45", opacity=0.45)
    for k in range(7):
        y = yt + 16 + k * (yb - yt - 32) / 6
        side = -1 if k % 2 else 1
        s.add(f'<path d="M{x0 + 4},{y:.0f} q14,{side * 6} 24,{side * 2}" stroke="#7a3b3b" stroke-width="3" fill="none" stroke-linecap="round"/>')
    s.add("</g>")
    s.add(kit._with(rrect_el(a, b, w, h, 54), fill="none", stroke=OUT, stroke_width=8))


def water_bead(s):
    kit.drop_filling(s, s.w, s.h, kit.light(kit.SKY, 0.1), 4)


def shower_pipe_lying(s):
    """The rinsing pipe on the tray: a round shower head on a bendy hose."""
    w, h = s.w, s.h
    d = f"M70,{h * 0.45} Q{w * 0.5},{h * 0.1} {w * 0.62},{h * 0.5} T{w - 30},{h * 0.55}"
    kit.stroke_path(s, d, 30)
    kit.stroke_path(s, d, 18, kit.light(kit.BLUE, 0.3))
    shower_head(s, 70, h * 0.45, 1.0, 6, angle=180)


def shower_head(s, x, y, k, lw, angle=0):
    """A round shower head whose face (with its holes) points along `angle` (0 = right)."""
    s.add(f'<g transform="translate({x},{y}) rotate({angle})">')
    kit.rrect(s, -34 * k, -16 * k, 50 * k, 32 * k, 12 * k, kit.GREY, lw, gloss=0.5)
    kit.ellipse(s, 26 * k, 0, 22 * k, 44 * k, kit.TEAL, lw, gloss=0.5)
    kit.ellipse(s, 40 * k, 0, 8 * k, 34 * k, kit.light(kit.TEAL, 0.5), lw * 0.7, gloss=0)
    for j in (-20, -7, 7, 20):
        kit.flat(s, circle_el(42 * k, j * k, 3 * k), kit.dark(kit.TEAL, 0.3))
    s.add("</g>")


def shower_pipe_in_hand(s):
    """The rinsing pipe held at its anchor (0.1 across, 0.05 down): the shower head's face is
    about 180 right of and 45 above the finger and sprays right; the hose hangs down."""
    ax, ay = s.w * 0.1, s.h * 0.05
    hose(s, f"M{ax},{ay + 20} C{ax - 10},{ay + 240} {ax + 90},{ay + 300} {ax + 90},{ay + 520} L{ax + 90},{ay + 1520}", 40, ax + 90, ay + 600, 10)
    # a short arm from the grip up to the head, then the head facing right
    kit.stroke_path(s, f"M{ax},{ay} Q{ax + 40},{ay - 46} {ax + 116},{ay - 40}", 26)
    kit.stroke_path(s, f"M{ax},{ay} Q{ax + 40},{ay - 46} {ax + 116},{ay - 40}", 14, kit.GREY)
    shower_head(s, ax + 134, ay - 40, 0.8, 6)
    kit.rrect(s, ax - 24, ay - 26, 48, 70, 20, kit.GREEN, 6, gloss=0.5)


def drop_bottle_at(s, x, tip, squeezed):
    """The ear-drop bottle standing with its nozzle's end at (x, tip) (SVG space)."""
    pinch = 10 if squeezed else 0
    top, bot = tip + 70, tip + 250
    d = f"M{x - 46 + pinch},{bot} Q{x - 52 + pinch * 1.5},{(top + bot) / 2} {x - 40},{top} L{x + 40},{top} Q{x + 52 - pinch * 1.5},{(top + bot) / 2} {x + 46 - pinch},{bot} Q{x},{bot + 10} {x - 46 + pinch},{bot} Z"
    kit.body(s, path_el(d), kit.light(kit.TEAL, 0.15), (x - 50, top, 100, bot - top), 6, 0.5)
    kit.rrect(s, x - 28, top + 50, 56, 70, 14, WHITE, 4, gloss=0)
    kit.drop(s, x, top + 92, 30, kit.TEAL, 3)
    kit.rrect(s, x - 30, top - 20, 60, 30, 10, kit.ORANGE, 5, gloss=0.5)
    nozzle = f"M{x - 18},{top - 18} L{x - 5},{tip + 2} L{x + 5},{tip + 2} L{x + 18},{top - 18} Z"
    kit.body(s, path_el(nozzle), WHITE, (x - 18, tip, 36, top - tip), 5, 0.4)
    if squeezed:
        for side in (-1, 1):
            kit.ellipse(s, x + side * 44, (top + bot) / 2 + 20, 12, 22, kit.light(SKIN, 0.2), 4, gloss=0.2)


def drop_bottle(squeezed):
    """The ear-drop bottle in hand, nozzle up 125 above the centre; the second look is squeezed."""

    def draw(s):
        c = centred(s)
        drop_bottle_at(s, *c(0, 125), squeezed)

    return draw


def drop_bottle_lying(s):
    """The bottle lying on its side, nozzle to the right, a little smaller than in the hand."""
    w, h = s.w, s.h
    s.add(f'<g transform="translate({w / 2},{h / 2}) rotate(90) scale(0.8) translate(0,-4)">')
    drop_bottle_at(s, 0, -140, False)
    s.add("</g>")


def magnifier_lying(s):
    w, h = s.w, s.h
    kit.magnifier(s, w * 0.36, h * 0.44, h * 0.28, 7)


# --- the magnifier and the headphones (sub-scenes 1, 3 and 5) ----------------------------------------
GLASS_LENS = (-12, 53)  # the lens' centre from the picture's centre, where both probes point


def magnifier_in_hand(s):
    """A big magnifier, lens on top a little left of the centre, handle straight down."""
    c = centred(s)
    lx, ly = c(*GLASS_LENS)
    hx0, hy0 = c(-4, -40)
    hx1, hy1 = c(4, -158)
    kit.line(s, [(hx0, hy0), (hx1, hy1)], 46 + 14)
    kit.line(s, [(hx0, hy0), (hx1, hy1)], 46, kit.ORANGE)
    kit.line(s, [(hx0 - 8, hy0 + 20), (hx1 - 6, hy1 - 14)], 8, kit.light(kit.ORANGE, 0.5))
    kit.rrect(s, hx0 - 28, hy0 - 12, 56, 30, 10, kit.GREY, 6, gloss=0.4)
    kit.circle(s, lx, ly, 86, kit.NAVY, 8, gloss=0.3)
    # a clear lens, so what it finds shows through it
    s.add(kit._with(circle_el(lx, ly, 68), fill=kit.light(kit.SKY, 0.5), opacity=0.3))
    s.add(f'<path d="M{lx - 42},{ly - 6} A44,44 0 0 1 {lx - 6},{ly - 42}" stroke="#fff" stroke-width="11" fill="none" stroke-linecap="round" opacity="0.85"/>')
    s.add(kit._with(circle_el(lx, ly, 68), fill="none", stroke=OUT, stroke_width=6))


def headphones(s, cx, cy, k, lw):
    """Bright headphones centred at (cx, cy) (SVG space): the band's top 130 k above, the cups'
    middles 160 k to each side and 148 k below, over the ears."""
    band = f"M{cx - 160 * k},{cy + 110 * k} C{cx - 176 * k},{cy - 120 * k} {cx + 176 * k},{cy - 120 * k} {cx + 160 * k},{cy + 110 * k}"
    kit.stroke_path(s, band, 40 * k + 2 * lw)
    kit.stroke_path(s, band, 40 * k, kit.PURPLE)
    kit.stroke_path(s, f"M{cx - 120 * k},{cy - 40 * k} C{cx - 80 * k},{cy - 112 * k} {cx + 80 * k},{cy - 112 * k} {cx + 120 * k},{cy - 40 * k}", 9 * k, kit.light(kit.PURPLE, 0.5))
    for side in (-1, 1):
        x = cx + side * 160 * k
        kit.rrect(s, x - 30 * k, cy + 86 * k, 60 * k, 40 * k, 14 * k, kit.GREY, lw * 0.8, gloss=0.5)
        kit.ellipse(s, x, cy + 148 * k, 40 * k, 56 * k, kit.PINK, lw, gloss=0.5)
        kit.ellipse(s, x, cy + 148 * k, 24 * k, 36 * k, kit.light(kit.PINK, 0.4), lw * 0.6, gloss=0)
        kit.star(s, x, cy + 148 * k, 14 * k, kit.YELLOW, lw * 0.5)


HEADPHONES = (440, 420)


def headphones_in_hand(s):
    c = centred(s)
    headphones(s, *c(0, 0), 1.0, 7)


def headphones_in_tray(s):
    """The headphones waiting on the floor, with a music note bobbing over them."""
    c = centred(s)
    x, y = c(0, -10)
    kit.shadow(s, x, s.h - 22, s.w * 0.42, 14, 0.3)
    headphones(s, x, y - 20, 0.8, 7)
    nx, ny = c(118, 110)
    kit.stroke_path(s, f"M{nx - 8},{ny + 22} L{nx - 8},{ny - 18} L{nx + 18},{ny - 26} L{nx + 18},{ny + 14}", 9)
    kit.stroke_path(s, f"M{nx - 8},{ny + 22} L{nx - 8},{ny - 18} L{nx + 18},{ny - 26} L{nx + 18},{ny + 14}", 4, kit.PURPLE)
    kit.ellipse(s, nx - 14, ny + 22, 12, 9, kit.PURPLE, 4, 0.5)
    kit.ellipse(s, nx + 12, ny + 14, 12, 9, kit.PURPLE, 4, 0.5)


# --- the germ-shooting game (sub-scene 4) -----------------------------------------------------------
def mini_bg(s):
    """Deep inside the ear: a warm pink tunnel with soft bulges and floating specks."""
    w, h = s.w, s.h
    g = s.linear([(0, "#7a2f4f", 1), (0.5, "#c45a6e", 1), (1, "#f0a08e", 1)])
    s.add(f'<rect width="{w}" height="{h}" fill="{g}"/>')
    for k in range(7):
        y = 120 + k * 170
        s.add(f'<path d="M0,{y} Q{w / 2},{y + 60} {w},{y}" fill="none" stroke="#ffd6cc" stroke-width="16" opacity="0.18"/>')
    for side in (0, w):
        for k in range(5):
            y = 80 + k * 260
            s.add(f'<ellipse cx="{side}" cy="{y}" rx="90" ry="140" fill="#ffc2b4" opacity="0.22"/>')
    rnd = random.Random(17)
    for _ in range(30):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(4, 14)
        s.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#fff" opacity="0.25"/>')


def cannon(s):
    """A round medicine cannon with two barrels, green up and purple down: the barrel that points
    up shows which germs its shots can pop. Letting go turns it half a turn."""
    c = centred(s)
    x, y = c(0, 0)
    for k, colour in ((-1, GERM_COLOURS[1]), (1, GERM_COLOURS[2])):
        top = y + k * 100
        kit.rrect(s, x - 26, min(y, top), 52, 100, 18, colour, 7, gloss=0.5)
        kit.rrect(s, x - 34, top - 14 if k < 0 else top - 8, 68, 22, 10, kit.dark(colour, 0.15), 6, gloss=0.4)
    kit.circle(s, x, y, 62, kit.NAVY, 8, gloss=0.45)
    kit.circle(s, x, y, 34, kit.light(kit.NAVY, 0.4), 5, gloss=0.5)
    kit.medical_cross(s, x, y, 34, WHITE, 4)


def bullet(s):
    """A shining medicine ball, drawn white so the game tints it the colour of its barrel."""
    c = centred(s)
    x, y = c(0, 0)
    g = s.radial([(0, "#ffffff", 1), (0.5, "#ffffff", 0.9), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<circle cx="{x}" cy="{y}" r="{s.w / 2}" fill="{g}"/>')
    kit.circle(s, x, y, s.w * 0.3, WHITE, 3, gloss=0.8)


def germ_picture(kind):
    def draw(s):
        c = centred(s)
        kit.germ(s, *c(0, -2), s.w * 0.33, GERM_COLOURS[kind], seed=kind + 3, lw=5)

    return draw


# --- every picture -----------------------------------------------------------------------------------
def pictures():
    P = Picture
    out = [
        P("PX_080520_V3MGlassU.png", 220, 400, magnifier_in_hand, "magnifier in hand, lens up"),
        P("PX_080520_V3HeadPhnU.png", *HEADPHONES, headphones_in_hand, "headphones in hand"),
        P("PX_080520_V3HeadPhnP.png", 360, 330, headphones_in_tray, "headphones waiting"),
        # outer ear
        P("PX_080520_V3S2DarkBG.png", *FULL, dark_bg, "dim room behind the close-ups", edges="all"),
        P("PX_080520_V3S2EarPop.png", 768, 1300, windowed((384, 285), ear_pop), "close-up of the sore ear"),
        P("PX_080520_V3S2Dust1.png", 120, 100, dust_puff(3, "#a7988a"), "dust on the ear"),
        P("PX_080520_V3S2Dust2.png", 120, 100, dust_puff(9, "#9d8e7f"), "dust on the ear"),
        P("PX_080520_V3S2Water.png", 130, 104, water_pool, "water in the ear"),
        P("PX_080520_V3S2PluckerDust.png", 44, 44, dirt_bit, "dirt bit"),
        P("PX_080520_V3S2PimlpeB.png", 84, 84, pimple_back, "sore skin round a pimple"),
        P("PX_080520_V3S2PimlpeF.png", 50, 50, pimple_front, "pimple"),
        P("PX_080520_V3S2OintmentTube.png", 76, 64, cream_dab, "dab of cream"),
        P("PX_080520_V3S2Tray.png", 720, 250, tool_tray, "tool tray"),
        P("PX_080520_V3S2WaterPipeP.png", 260, 140, suction_pipe_lying, "water pipe on the tray"),
        P("PX_080520_V3S2CottonP.png", 210, 150, cotton_balls, "cotton balls"),
        P("PX_080520_V3S2BudStik.png", 260, 60, bud_lying, "a cotton bud lying down"),
        P("PX_080520_V3S2TwizzerP.png", 250, 90, tweezers_lying, "tweezers on the tray"),
        P("PX_080520_V3S2PimpleP.png", 250, 80, pimple_tool_lying, "pimple popper on the tray"),
        P("PX_080520_V3S2OintmentP.png", 240, 110, ointment_lying, "cream tube on the tray"),
        P("PX_080520_V3S2DropperP.png", 240, 90, dropper_lying, "ear dropper on the tray"),
        P("PX_080520_V3S2BudF.png", *BOX, bud_box_front, "cotton-bud box"),
        P("PX_080520_V3S2BudCap.png", *BOX, bud_box_cap, "lid of the cotton-bud box"),
        P("PX_080520_V3S2BudShd.png", *BOX, bud_box_shadow, "shadow of the box"),
        P("PX_080520_V3S2WaterPipeU.png", 260, 3000, suction_pipe_in_hand, "water pipe in hand, tip 200 above the grip"),
        P("PX_080520_V3S2Cotton1U.png", 110, 100, cotton_in_hand(False), "cotton ball in hand"),
        P("PX_080520_V3S2Cotton2U.png", 110, 100, cotton_in_hand(True), "dust on the cotton"),
        P("PX_080520_V3S2CottonBud.png", 64, 300, cotton_bud_upright, "cotton bud in hand, tip up"),
        P("PX_080520_V3S2Plucker1U.png", 160, 300, tweezers_in_hand(False), "tweezers in hand, tips down left"),
        P("PX_080520_V3S2Plucker2U.png", 160, 300, tweezers_in_hand(True), "tweezers holding a dirt bit"),
        P("PX_080520_V3S2PimpleU.png", 170, 320, pimple_tool_in_hand, "pimple popper in hand"),
        P("PX_080520_V3S2OintmentU.png", 140, 300, ointment_in_hand, "cream tube in hand, nozzle up"),
        P("PX_080520_V3S2OintmentF.png", 200, 400, ointment_squeeze, "cream squeezed out"),
        P("PX_080520_V3S2Dropper1F.png", 120, 330, dropper_layer("front"), "ear dropper: bulb and glass"),
        P("PX_080520_V3S2DropperAn1.png", 120, 330, dropper_layer("medicine"), "ear dropper: medicine"),
        P("PX_080520_V3S2DropperB.png", 120, 330, dropper_layer("back"), "ear dropper: glass back"),
        P("PX_080520_V3S2PluckerTray.png", 260, 130, bit_tray, "little dish for the bits"),
        P("PX_080520_V3S2DropperDrop.png", 32, 46, drop_small, "a drop of medicine"),
        # ear canal
        P("PX_080520_V3S3Popup.png", 768, 620, windowed((384, 512), canal_view), "inside the ear canal"),
        P("PX_080520_V3S3WaterDrop.png", 40, 52, water_bead, "water drop in the canal"),
        P("PX_080520_V3S3WaterPipe.png", 260, 140, shower_pipe_lying, "rinsing pipe on the tray"),
        P("PX_080520_V3S3WaterPipeU.png", 300, 1640, shower_pipe_in_hand, "rinsing pipe in hand, head sprays right"),
        P("PX_080520_V3S3DropBottleP.png", 240, 120, drop_bottle_lying, "drop bottle on the tray"),
        P("PX_080520_V3S3DropBottle1U.png", 120, 300, drop_bottle(False), "drop bottle in hand, nozzle up"),
        P("PX_080520_V3S3DropBottle2U.png", 120, 300, drop_bottle(True), "drop bottle squeezed"),
        P("PX_080520_V3S3MGlassP.png", 220, 150, magnifier_lying, "magnifier on the tray"),
        # germ game
        P("PX_080520_V3MiniBG.png", *FULL, mini_bg, "inside the ear, the germ game", edges="all"),
        P("PX_080520_V3Cannon.png", 180, 240, cannon, "two-barrelled medicine cannon"),
        P("PX_080520_V3Bullet.png", 36, 36, bullet, "medicine ball, tinted by the game"),
    ]
    for i in (1, 2, 3):
        out.append(P(f"PX_080520_V3S2YlwDst{i}.png", 90, 80, sticky_blob(i * 5, WAX, 5, 0.22, False), "ear wax"))
        out.append(P(f"PX_080520_V3S3GreenDust{i}.png", 84, 72, sticky_blob(i * 7, GUNK, 7, 0.25, True), "green gunk in the canal"))
    for kind in (1, 2):
        out.append(P(f"PX_080520_V3Germ{kind}.png", 110, 110, germ_picture(kind), ["", "green germ", "purple germ"][kind]))
    return out


# Atlas groups by phase: written by tools/phase_pages.py from a play of every patient.
# A picture one phase alone draws sits on that phase's pages, one several patients
# draw on "trays"; the others on the module's common pages. The flow fetches a phase's
# pages ahead (flow::PageGroups); tests/tools/phase_pages_test.cpp checks this table.
PAGES = {
    "view3.2": (
        "PX_080520_V3S2Cotton1U.png",
        "PX_080520_V3S2Cotton2U.png",
        "PX_080520_V3S2CottonP.png",
        "PX_080520_V3S2Dropper1F.png",
        "PX_080520_V3S2DropperAn1.png",
        "PX_080520_V3S2DropperB.png",
        "PX_080520_V3S2DropperP.png",
        "PX_080520_V3S2Dust1.png",
        "PX_080520_V3S2Dust2.png",
        "PX_080520_V3S2EarPop.png",
        "PX_080520_V3S2OintmentF.png",
        "PX_080520_V3S2OintmentP.png",
        "PX_080520_V3S2OintmentTube.png",
        "PX_080520_V3S2OintmentU.png",
        "PX_080520_V3S2PimlpeB.png",
        "PX_080520_V3S2PimlpeF.png",
        "PX_080520_V3S2PimpleP.png",
        "PX_080520_V3S2PimpleU.png",
        "PX_080520_V3S2Plucker1U.png",
        "PX_080520_V3S2Plucker2U.png",
        "PX_080520_V3S2PluckerDust.png",
        "PX_080520_V3S2PluckerTray.png",
        "PX_080520_V3S2TwizzerP.png",
        "PX_080520_V3S2Water.png",
        "PX_080520_V3S2WaterPipeP.png",
        "PX_080520_V3S2WaterPipeU.png",
        "PX_080520_V3S2YlwDst1.png",
        "PX_080520_V3S2YlwDst2.png",
        "PX_080520_V3S2YlwDst3.png",
    ),
    "view3.3": (
        "PX_080520_V3S3DropBottle1U.png",
        "PX_080520_V3S3DropBottle2U.png",
        "PX_080520_V3S3DropBottleP.png",
        "PX_080520_V3S3GreenDust1.png",
        "PX_080520_V3S3GreenDust2.png",
        "PX_080520_V3S3GreenDust3.png",
        "PX_080520_V3S3MGlassP.png",
        "PX_080520_V3S3Popup.png",
        "PX_080520_V3S3WaterDrop.png",
        "PX_080520_V3S3WaterPipe.png",
        "PX_080520_V3S3WaterPipeU.png",
    ),
    "view3.4": (
        "PX_080520_V3Bullet.png",
        "PX_080520_V3Cannon.png",
        "PX_080520_V3Germ1.png",
        "PX_080520_V3MiniBG.png",
    ),
    "view3.5": (
        "PX_080520_V3HeadPhnP.png",
        "PX_080520_V3HeadPhnU.png",
    ),
}
# (end of the atlas groups)
