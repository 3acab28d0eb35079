"""Pictures of the skin patient: the tools the girl's treatment shares with the later patients
(the tool tray, the magnifier she is looked at with, the two face openers and the dropper in
its parts).

Sizes follow where the game holds each picture. A tool that the scene drags through a probe
offset is drawn with its working end at that offset from the finger, so what the child sees
touching a spot is what the game tests:
- the magnifier (Tool1) is held 21 points below its centre; the lens centre is 179 points above
  the centre and 4 to the left (the probe at (x - 12, y + 200) from the finger);
- the right opener (Use2) works with the hook 174 points left of its centre and 6 up, the left
  opener (Use21) mirrors it;
- the dropper (Use7) hangs its drop at (90, -8) from its bottom left corner, so the nozzle is the
  middle of its bottom edge; its parts are the same size and line up at the centre.
"""

import math
import random

import kit
from kit import OUT, WHITE, circle_el, ellipse_el, path_el, rrect_el
from picture import Picture

MEDICINE = kit.TEAL  # the dropper's medicine, also the colour of its drop
OPENER = kit.PINK


# --- the shared tray ------------------------------------------------------------------------------
def tool_tray(s):
    """A wide, shallow treatment tray seen a little from above. Its middle (where the tools rest)
    is at the picture's centre; a red cross marks its right front corner."""
    w, h = s.w, s.h
    kit.shadow(s, w / 2, h - 22, w * 0.47, 18, 0.25)
    rim = path_el(
        f"M40,{h * 0.2} Q40,18 90,18 L{w - 90},18 Q{w - 40},18 {w - 40},{h * 0.2} L{w - 8},{h - 60} Q{w - 6},{h - 28} {w - 44},{h - 28} "
        f"L44,{h - 28} Q6,{h - 28} 8,{h - 60} Z"
    )
    kit.body(s, rim, kit.SKY, (8, 18, w - 16, h - 46), 8, 0.25)
    floor = path_el(
        f"M66,{h * 0.22} Q66,44 104,44 L{w - 104},44 Q{w - 66},44 {w - 66},{h * 0.22} L{w - 40},{h - 80} Q{w - 40},{h - 62} {w - 64},{h - 62} "
        f"L64,{h - 62} Q40,{h - 62} 40,{h - 80} Z"
    )
    kit.flat(s, floor, kit.light(kit.SKY, 0.5), 5)
    # a soft highlight along the back rim and the front lip
    s.add(f'<path d="M110,32 L{w - 110},32" stroke="#fff" stroke-width="8" stroke-linecap="round" opacity="0.6"/>')
    s.add(f'<path d="M40,{h - 44} L{w - 40},{h - 44}" stroke="{kit.dark(kit.SKY, 0.15)}" stroke-width="10" stroke-linecap="round" opacity="0.5"/>')
    kit.medical_cross(s, w - 70, h - 48, 30, kit.RED, 4)


# --- the magnifier --------------------------------------------------------------------------------
def magnifier_tool(s):
    """A big magnifying glass standing up: lens on top, a thick orange handle the finger holds."""
    w, h = s.w, s.h
    lx, ly = w / 2 - 4, h / 2 - 179  # lens centre
    # handle, with a grey collar under the lens and grip rings
    kit.rrect(s, w / 2 - 28, ly + 70, 56, h - ly - 84, 28, kit.ORANGE, 7, gloss=0.45)
    for k in range(3):
        y = h / 2 + 40 + k * 42
        kit.line(s, [(w / 2 - 16, y), (w / 2 + 16, y)], 6, kit.dark(kit.ORANGE, 0.25))
    kit.rrect(s, w / 2 - 28, ly + 58, 56, 34, 12, kit.GREY, 6, gloss=0.4)
    # frame and glass
    kit.circle(s, lx, ly, 66, kit.NAVY, 8, gloss=0.3)
    s.add(kit._with(circle_el(lx, ly, 50), fill=kit.light(kit.SKY, 0.5), opacity=0.9))
    s.add(f'<path d="M{lx - 32},{ly - 4} A34,34 0 0 1 {lx - 4},{ly - 32}" stroke="#fff" stroke-width="10" fill="none" stroke-linecap="round"/>')
    kit.flat(s, circle_el(lx + 22, ly + 20, 7), WHITE, opacity=0.8)
    s.add(kit._with(circle_el(lx, ly, 50), fill="none", stroke=OUT, stroke_width=6))


# --- the face openers -----------------------------------------------------------------------------
def opener_shape(s, hook_x, hook_y, handle_to, k=1.0, lw=7):
    """A face opener lying flat: a chunky pink handle with white dots, a silver neck and a thin
    wire hook whose loop is around (hook_x, hook_y), so what it holds stays in sight. handle_to
    is the x where the handle ends (right of the hook for the right opener, left of it for the
    left one)."""
    d = 1 if handle_to > hook_x else -1
    # the handle
    x0 = hook_x + d * 92 * k
    x1 = handle_to
    left, right = min(x0, x1), max(x0, x1)
    kit.rrect(s, left, hook_y - 30 * k, right - left, 60 * k, 30 * k, OPENER, lw, gloss=0.5)
    for i in range(4):
        cx = x0 + d * (50 + i * 62) * k
        if (cx - left) * (right - cx) > 20 * k:
            kit.flat(s, circle_el(cx, hook_y - 2 * k, 9 * k), WHITE, opacity=0.9)
    # the neck
    nx0, nx1 = hook_x + d * 40 * k, hook_x + d * 100 * k
    kit.rrect(s, min(nx0, nx1), hook_y - 13 * k, abs(nx1 - nx0), 26 * k, 11 * k, kit.GREY, lw * 0.85, gloss=0.5)
    # the hook: a wire loop opening away from the handle
    c = (
        f"M{hook_x + d * 42 * k},{hook_y} L{hook_x + d * 14 * k},{hook_y} Q{hook_x - d * 26 * k},{hook_y} {hook_x - d * 26 * k},{hook_y - 26 * k} "
        f"Q{hook_x - d * 26 * k},{hook_y - 44 * k} {hook_x - d * 4 * k},{hook_y - 44 * k}"
    )
    kit.stroke_path(s, c, 12 * k + 2 * lw)
    kit.stroke_path(s, c, 12 * k, "#e8eef5")
    kit.circle(s, hook_x - d * 4 * k, hook_y - 44 * k, 10 * k, kit.light(OPENER, 0.3), lw * 0.7, gloss=0.6)


def opener(side):
    """side 1: the right opener (hook on the left, 174 points from the centre); 2: the left."""

    def draw(s):
        w, h = s.w, s.h
        if side == 1:
            opener_shape(s, w / 2 - 174, h / 2 - 6, w - 10)
        else:
            opener_shape(s, w / 2 + 174, h / 2 - 6, 10)

    return draw


def opener_item(side):
    """The opener on the tray: drawn smaller and tilted a little."""

    def draw(s):
        w, h = s.w, s.h
        a = -14 if side == 1 else 14
        s.add(f'<g transform="rotate({a} {w / 2} {h / 2})">')
        if side == 1:
            opener_shape(s, w / 2 - 92, h / 2, w / 2 + 110, k=0.55, lw=5)
        else:
            opener_shape(s, w / 2 + 92, h / 2, w / 2 - 110, k=0.55, lw=5)
        s.add("</g>")

    return draw


# --- the dropper ------------------------------------------------------------------------------------
# The dropper stands upright, 180 x 420: the bulb at the top, a collar, then a glass tube that
# narrows to the nozzle in the middle of the bottom edge. Its parts are drawn in the same box:
# the front (bulb, collar, glass rim and shine) over the back (the glass) and the medicine.
DROPPER = (180, 420)


def _tube(w, h, inset=0.0):
    cx = w / 2
    top, bottom = 196, h - 8  # the nozzle's outline ends inside the picture
    return (
        f"M{cx - 34 + inset},{top} L{cx + 34 - inset},{top} L{cx + 30 - inset},{bottom - 70} "
        f"Q{cx + 12 - inset * 0.4},{bottom - 26} {cx + 8 - inset * 0.3},{bottom} L{cx - 8 + inset * 0.3},{bottom} "
        f"Q{cx - 12 + inset * 0.4},{bottom - 26} {cx - 30 + inset},{bottom - 70} Z"
    )


def dropper_front(squeezed):
    def draw(s):
        w, h = s.w, s.h
        cx = w / 2
        tube = _tube(w, h)
        s.add(f'<path d="{tube}" fill="none" stroke="{OUT}" stroke-width="7" stroke-linejoin="round"/>')
        s.add(f'<path d="M{cx - 20},214 L{cx - 18},{h - 90}" stroke="#fff" stroke-width="9" stroke-linecap="round" opacity="0.75"/>')
        for k in range(3):
            y = 250 + k * 36
            kit.line(s, [(cx + 10, y), (cx + 26, y)], 5)
        if squeezed:
            # pressed flat: wider and lower, with the marks of the squeeze
            kit.body(s, path_el(f"M{cx - 62},170 Q{cx - 70},96 {cx},92 Q{cx + 70},96 {cx + 62},170 Z"), kit.RED, (cx - 70, 92, 140, 80), 7, 0.45)
            for dx in (-30, 30):
                kit.stroke_path(s, f"M{cx + dx},112 Q{cx + dx * 1.2},132 {cx + dx},152", 5, kit.dark(kit.RED, 0.25))
        else:
            kit.body(s, path_el(f"M{cx - 46},172 Q{cx - 60},40 {cx},36 Q{cx + 60},40 {cx + 46},172 Z"), kit.RED, (cx - 60, 36, 120, 136), 7, 0.5)
        kit.rrect(s, cx - 58, 160, 116, 40, 14, kit.GREY, 7, gloss=0.5)

    return draw


def dropper_back(s):
    s.add(kit._with(path_el(_tube(s.w, s.h)), fill=kit.light(kit.SKY, 0.7), opacity=0.85))


def dropper_medicine(s):
    """The medicine fills the lower part of the tube down to the nozzle."""
    w, h = s.w, s.h
    cp = s.clip(path_el(_tube(w, h, inset=3)))
    s.add(f'<g clip-path="{cp}"><rect x="0" y="262" width="{w}" height="{h}" fill="{MEDICINE}"/>'
          f'<rect x="0" y="262" width="{w}" height="10" fill="{kit.light(MEDICINE, 0.4)}"/></g>')


def dropper_drop(s):
    kit.drop(s, s.w / 2, s.h * 0.57, s.w * 0.66, MEDICINE, 4)



# --- the zoomed face ----------------------------------------------------------------------------------
# The face fills the screen. Its pictures are 768 x 1280 windows of one space, the layer's (y up),
# centred on (384, 512), so the face, the eye whites, the eyeballs, the lips and the overlays line
# up by construction. The treatment's spots sit on the face where the scene puts them: around the
# nose (384, 612), under and beside the eyes (246 and 522, 820), on the cheeks.
SKIN = kit.SKIN[1]
HAIR = kit.HAIR["blond"]
IRIS = "#4f8f3a"
EYES = ((246, 820), (522, 820))
EYE_R = (96, 68)
NOSE = (384, 612)
MOUTH = (384, 380)
SORE = "#e8414b"


def wy(y):
    """A layer y as the SVG y of a full-screen picture centred on (384, 512)."""
    return 1152 - y


def eye_opening(ex, ey, rx, ry):
    y = wy(ey)
    return (
        f"M{ex - rx},{y} Q{ex - rx * 0.5},{y - ry * 1.35} {ex},{y - ry * 1.02} Q{ex + rx * 0.55},{y - ry * 1.3} {ex + rx},{y} "
        f"Q{ex + rx * 0.4},{y + ry * 1.1} {ex},{y + ry * 1.0} Q{ex - rx * 0.45},{y + ry * 1.1} {ex - rx},{y} Z"
    )


def face_outline():
    # wide cheeks, a soft round chin at y 110 (behind the tray), the sides off the screen's edges
    return (
        f"M-40,{wy(1150)} L-40,{wy(640)} Q-30,{wy(330)} 150,{wy(190)} Q270,{wy(100)} 384,{wy(104)} "
        f"Q498,{wy(100)} 618,{wy(190)} Q798,{wy(330)} 808,{wy(640)} L808,{wy(1150)} Z"
    )


def zoom_face(s):
    """The girl's face close up: skin, rosy cheeks, a button nose, friendly brows, blond hair with a
    fringe and two locks at the sides. The eyes are holes: the whites and eyeballs lie behind."""
    # neck under the chin
    kit.rrect(s, 250, wy(200), 268, 360, 60, kit.dark(SKIN, 0.1), 8, gloss=0)
    # the hair behind, showing at the top corners
    kit.body(s, path_el(f"M-60,0 L828,0 L828,{wy(700)} Q700,{wy(1000)} 384,{wy(1010)} Q68,{wy(1000)} -60,{wy(700)} Z"), HAIR, (-60, 0, 888, 600), 8, 0.3)
    shape = path_el(face_outline())
    g = s.radial([(0, kit.light(SKIN, 0.35), 1), (0.6, SKIN, 1), (1, kit.dark(SKIN, 0.12), 1)], cx=0.45, cy=0.45, r=0.7)
    holes = "".join(f'<path d="{eye_opening(ex, ey, *EYE_R)}"/>' for ex, ey in EYES)
    # the skin, with the eye openings cut out (evenodd), so the eye whites behind show through
    s.add(f'<path d="{face_outline()} {" ".join(eye_opening(ex, ey, *EYE_R) for ex, ey in EYES)}" fill="{g}" fill-rule="evenodd" stroke="{OUT}" stroke-width="9" stroke-linejoin="round"/>')
    del shape, holes
    # rosy cheeks
    for cx in (168, 600):
        kit.flat(s, ellipse_el(cx, wy(560), 78, 44), kit.PINK, opacity=0.45)
    # eyelids: a darker rim around each opening and a few lashes at the outer corners
    for k, (ex, ey) in enumerate(EYES):
        s.add(f'<path d="{eye_opening(ex, ey, *EYE_R)}" fill="none" stroke="{OUT}" stroke-width="10" stroke-linejoin="round"/>')
        side = -1 if k == 0 else 1
        # points along the upper lid from its top towards the outer corner
        x0, y0 = ex, wy(ey) - EYE_R[1] * 1.02
        cx_, cy_ = ex + side * EYE_R[0] * 0.55, wy(ey) - EYE_R[1] * 1.3
        x2, y2 = ex + side * EYE_R[0], wy(ey)
        for j, u in enumerate((0.45, 0.68, 0.88)):
            lx = (1 - u) ** 2 * x0 + 2 * u * (1 - u) * cx_ + u * u * x2
            ly = (1 - u) ** 2 * y0 + 2 * u * (1 - u) * cy_ + u * u * y2
            kit.stroke_path(s, f"M{lx},{ly} q{side * 10},{-14} {side * 26},{-16 + j * 6}", 8)
    # brows: soft happy arcs
    for ex, ey in EYES:
        kit.stroke_path(s, f"M{ex - 70},{wy(ey + 104)} Q{ex},{wy(ey + 140)} {ex + 70},{wy(ey + 104)}", 18, kit.dark(HAIR, 0.35))
    # the nose: a small round button with two nostril dots
    nx, ny = NOSE[0], wy(NOSE[1])
    kit.ellipse(s, nx, ny, 46, 36, kit.dark(SKIN, 0.06), 7, gloss=0.5)
    for dx in (-16, 16):
        kit.flat(s, ellipse_el(nx + dx, ny + 14, 7, 5), kit.dark(SKIN, 0.35))
    # the fringe over the forehead and the locks at the sides
    fringe = (
        f"M-40,0 L808,0 L808,{wy(1000)} Q760,{wy(930)} 700,{wy(975)} Q640,{wy(920)} 580,{wy(985)} Q520,{wy(940)} 460,{wy(1000)} "
        f"Q400,{wy(950)} 340,{wy(1002)} Q280,{wy(945)} 220,{wy(990)} Q160,{wy(930)} 100,{wy(980)} Q40,{wy(930)} -40,{wy(1000)} Z"
    )
    kit.body(s, path_el(fringe), HAIR, (-40, 0, 848, 190), 8, 0.45)
    for x0, d in ((-40, 1), (808, -1)):
        lock = f"M{x0},{wy(1000)} Q{x0 + d * 130},{wy(960)} {x0 + d * 118},{wy(700)} Q{x0 + d * 110},{wy(520)} {x0 + d * 60},{wy(420)} L{x0},{wy(420)} Z"
        kit.body(s, path_el(lock), HAIR, (min(x0, x0 + d * 130), wy(1000), 130, 580), 8, 0.3)
        for k in range(3):
            y = 900 - k * 150
            kit.stroke_path(s, f"M{x0 + d * 30},{wy(y)} Q{x0 + d * 80},{wy(y - 70)} {x0 + d * 60},{wy(y - 140)}", 5, kit.dark(HAIR, 0.2))
    # a bow on the fringe
    bx, by = 600, wy(1080)
    for d in (-1, 1):
        kit.body(s, path_el(f"M{bx},{by} L{bx + d * 60},{by - 36} L{bx + d * 60},{by + 36} Z"), kit.BLUE, (bx - 60, by - 36, 120, 72), 7, 0.4)
    kit.circle(s, bx, by, 16, kit.light(kit.BLUE, 0.2), 6, 0.4)


def zoom_eye_whites(s):
    for ex, ey in EYES:
        shape = path_el(eye_opening(ex, ey, EYE_R[0] + 8, EYE_R[1] + 8))
        g = s.radial([(0, WHITE, 1), (0.8, "#f4f1f6", 1), (1, "#dcd3e6", 1)])
        s.add(kit._with(shape, fill=g))


def zoom_eyeballs(s):
    """Green irises looking a little down at the doctor, inside the openings."""
    for ex, ey in EYES:
        x, y = ex, wy(ey) + 6
        r = 50
        kit.circle(s, x, y, r, IRIS, 6, gloss=0.2)
        kit.flat(s, circle_el(x, y, r * 0.7), kit.light(IRIS, 0.25), opacity=0.6)
        kit.flat(s, circle_el(x, y, r * 0.45), "#22121c")
        kit.flat(s, circle_el(x - r * 0.33, y - r * 0.35, r * 0.26), WHITE)
        kit.flat(s, circle_el(x + r * 0.3, y + r * 0.28, r * 0.11), WHITE)


def zoom_lips(happy):
    def draw(s):
        mx, my = MOUTH[0], wy(MOUTH[1])
        if happy:
            kit.flat(s, path_el(f"M{mx - 120},{my - 24} Q{mx},{my + 130} {mx + 120},{my - 24} Q{mx},{my + 6} {mx - 120},{my - 24} Z"), "#a3263f", 9)
            kit.flat(s, path_el(f"M{mx - 52},{my + 44} Q{mx},{my + 82} {mx + 52},{my + 44} Q{mx},{my + 28} {mx - 52},{my + 44} Z"), "#ff7a8a")
            kit.flat(s, path_el(f"M{mx - 96},{my - 10} Q{mx},{my + 10} {mx + 96},{my - 10} L{mx + 86},{my + 8} Q{mx},{my + 26} {mx - 86},{my + 8} Z"), WHITE)
            for dx in (-122, 122):
                kit.stroke_path(s, f"M{mx + dx * 0.92},{my - 34} Q{mx + dx},{my - 24} {mx + dx * 1.04},{my - 6}", 7)
        else:
            # a trembling, unhappy mouth with a pout
            kit.flat(s, path_el(f"M{mx - 96},{my + 30} Q{mx - 50},{my - 34} {mx},{my - 22} Q{mx + 50},{my - 34} {mx + 96},{my + 30} Q{mx},{my + 6} {mx - 96},{my + 30} Z"), "#d9556b", 8)
            kit.stroke_path(s, f"M{mx - 50},{my + 6} Q{mx},{my - 6} {mx + 50},{my + 6}", 5, "#a3263f")

    return draw


def zoom_sore_nose(s):
    """The nose red and sore: a red flush over it with a shine and tiny bumps."""
    nx, ny = NOSE[0], wy(NOSE[1])
    g = s.radial([(0, "#ff8a8a", 0.95), (0.7, SORE, 0.75), (1, SORE, 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<ellipse cx="{nx}" cy="{ny}" rx="66" ry="54" fill="{g}"/>')
    s.add(f'<ellipse cx="{nx}" cy="{ny}" rx="46" ry="36" fill="none" stroke="{OUT}" stroke-width="7"/>')
    kit.flat(s, ellipse_el(nx - 14, ny - 14, 14, 8), WHITE, opacity=0.8)
    for dx, dy in ((20, -6), (-24, 8), (8, 14)):
        kit.flat(s, circle_el(nx + dx, ny + dy, 4), "#b8243a")


def zoom_sore_patches(s):
    """Itchy red patches on the lower cheeks and the chin, the marks the treatment clears."""
    for n, (x, y, r) in enumerate(((130, 430, 60), (640, 430, 60), (384, 205, 44))):
        px, py = x, wy(y)
        s.add(f'<path d="{kit.blob_path(px, py, r, bumps=5, amp=0.08, seed=n + 3)}" fill="{SORE}" opacity="0.3"/>')
        s.add(f'<path d="{kit.blob_path(px, py, r * 0.6, bumps=4, amp=0.1, seed=n + 9)}" fill="{SORE}" opacity="0.3"/>')
        for k in range(5):
            a = k * 1.3 + n
            kit.flat(s, circle_el(px + math.cos(a) * r * 0.55, py + math.sin(a) * r * 0.45, 6), "#d63348", opacity=0.8)


# --- spots on the face ------------------------------------------------------------------------------
def smear(color, seed, shine=True):
    """A smudge of something sticky (jam, mud, paint): a wobbly blob with darker drips and a shine."""

    def draw(s):
        w, h = s.w, s.h
        cx, cy, r = w / 2, h / 2, min(w, h) * 0.42
        rnd = random.Random(seed)
        kit.flat(s, path_el(kit.blob_path(cx, cy, r, bumps=5, amp=0.1, seed=seed, squash=h / w)), color, 4)
        kit.flat(s, path_el(kit.blob_path(cx + r * 0.1, cy + r * 0.08, r * 0.55, bumps=4, amp=0.12, seed=seed + 5, squash=h / w)), kit.dark(color, 0.18), opacity=0.7)
        for _ in range(4):
            a = rnd.random() * 6.28
            d = r * (0.55 + 0.3 * rnd.random())
            kit.flat(s, circle_el(cx + math.cos(a) * d, cy + math.sin(a) * d * h / w, r * (0.08 + 0.06 * rnd.random())), kit.dark(color, 0.3))
        if shine:
            kit.flat(s, ellipse_el(cx - r * 0.35, cy - r * 0.35, r * 0.22, r * 0.12), WHITE, opacity=0.7)

    return draw


def hair_tuft(seed):
    """A few long, wiry dark hairs sprouting from the cheek."""

    def draw(s):
        w, h = s.w, s.h
        rnd = random.Random(seed)
        base = (w / 2, h - 18)
        kit.flat(s, ellipse_el(base[0], base[1], 20, 8), kit.dark(SKIN, 0.2), opacity=0.6)
        for k in range(5):
            dx = (k - 2) * 9
            tx = base[0] + dx * 1.7 + rnd.uniform(-5, 5)
            ty = 12 + rnd.uniform(0, 16)
            d = f"M{base[0] + dx * 0.4},{base[1]} Q{base[0] + dx * 1.5 + rnd.uniform(-10, 10)},{(base[1] + ty) / 2} {tx},{ty}"
            kit.stroke_path(s, d, 6, "#3a2a2a")

    return draw


def pimple(s):
    c = s.w / 2
    kit.spot(s, c, c, c * 0.56, RED_SPOT, 4)


RED_SPOT = "#ff5a5f"


def green_pimple(s):
    c = s.w / 2
    kit.flat(s, circle_el(c, c, c * 0.78), kit.light(RED_SPOT, 0.35), opacity=0.6)
    kit.circle(s, c, c, c * 0.55, "#f2866f", 4, gloss=0.5)
    kit.circle(s, c, c - 2, c * 0.3, "#b8d94a", 3, gloss=0.6)


def dried_pimple(s):
    c = s.w / 2
    kit.flat(s, circle_el(c, c, c * 0.62), "#f7d0c4", 4)
    kit.flat(s, circle_el(c - 5, c - 5, c * 0.2), WHITE, opacity=0.8)


def blackhead(s):
    c = s.w / 2
    kit.flat(s, circle_el(c, c, c * 0.8), kit.dark(SKIN, 0.2), opacity=0.6)
    kit.circle(s, c, c, c * 0.5, "#3a2a2a", 3, gloss=0.5)


def red_dot(s):
    c = s.w / 2
    s.add(f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="{SORE}" opacity="0.3"/>')
    kit.circle(s, c, c, c * 0.55, SORE, 5, gloss=0.6)
    s.add(f'<circle cx="{c}" cy="{c}" r="{c * 0.8}" fill="none" stroke="{WHITE}" stroke-width="5" stroke-dasharray="10 8"/>')



# --- tray items ------------------------------------------------------------------------------------
def towel_basket(with_towel):
    """A little wicker basket; with the towel folded in it (Tool3) or empty once it is taken."""

    def draw(s):
        w, h = s.w, s.h
        if with_towel:
            kit.body(s, path_el(f"M30,{h * 0.5} Q30,{h * 0.12} {w / 2},{h * 0.1} Q{w - 30},{h * 0.12} {w - 30},{h * 0.5} Z"), kit.SKY, (30, h * 0.1, w - 60, h * 0.4), 6, 0.4)
            for k in range(3):
                kit.line(s, [(44 + k * 8, h * 0.3 + k * 9), (w - 44 - k * 8, h * 0.3 + k * 9)], 4, kit.dark(kit.SKY, 0.2))
        kit.body(s, path_el(f"M14,{h * 0.46} L{w - 14},{h * 0.46} L{w - 34},{h - 10} L34,{h - 10} Z"), "#d9a35c", (14, h * 0.46, w - 28, h * 0.54 - 10), 6, 0.3)
        for k in range(5):
            x = 40 + k * (w - 80) / 4
            kit.line(s, [(x, h * 0.5), (x + (w / 2 - x) * 0.1, h - 16)], 4, kit.dark("#d9a35c", 0.25))
        kit.rrect(s, 8, h * 0.42, w - 16, 22, 11, kit.dark("#d9a35c", 0.1), 6, gloss=0.3)

    return draw


def shower_item(s):
    """A hand shower lying on the tray, its head showing holes."""
    w, h = s.w, s.h
    s.add(f'<g transform="rotate(-30 {w / 2} {h / 2})">')
    kit.rrect(s, w / 2 - 18, h * 0.35, 36, h * 0.6, 18, WHITE, 6, gloss=0.4)
    kit.ellipse(s, w / 2, h * 0.28, 52, 40, kit.GREY, 6, gloss=0.5)
    for dx, dy in ((-18, -8), (0, -12), (18, -8), (-10, 8), (10, 8), (0, -2)):
        kit.flat(s, circle_el(w / 2 + dx, h * 0.28 + dy, 4), kit.dark(kit.GREY, 0.4))
    s.add("</g>")
    kit.drop(s, w * 0.2, h * 0.3, 22, kit.SKY, 3)
    kit.drop(s, w * 0.12, h * 0.5, 16, kit.SKY, 3)


def laser_item(s):
    """The laser pen lying on the tray with a small red glint at its tip."""
    w, h = s.w, s.h
    s.add(f'<g transform="rotate(-35 {w / 2} {h / 2})">')
    kit.rrect(s, w / 2 - 20, h * 0.28, 40, h * 0.66, 20, kit.PURPLE, 6, gloss=0.45)
    kit.rrect(s, w / 2 - 14, h * 0.12, 28, h * 0.2, 8, kit.GREY, 6, gloss=0.5)
    kit.circle(s, w / 2, h * 0.1, 9, kit.RED, 4, gloss=0.7)
    kit.circle(s, w / 2, h * 0.55, 10, kit.RED, 4, gloss=0.6)
    s.add("</g>")


def dropper_item(s):
    """A medicine bottle with the dropper standing in it."""
    w, h = s.w, s.h
    kit.rrect(s, w / 2 - 14, 8, 28, h * 0.3, 10, kit.RED, 6, gloss=0.5)
    kit.rrect(s, w / 2 - 44, h * 0.3, 88, h * 0.66, 24, kit.light(kit.SKY, 0.6), 7, gloss=0.5)
    kit.flat(s, rrect_el(w / 2 - 34, h * 0.55, 68, h * 0.36, 16), MEDICINE, opacity=0.85)
    kit.rrect(s, w / 2 - 28, h * 0.24, 56, h * 0.1, 8, kit.GREY, 6, gloss=0.5)
    kit.medical_cross(s, w / 2, h * 0.7, 30, WHITE, 3)


def trimmer_item(s):
    """A small electric trimmer lying on the tray."""
    w, h = s.w, s.h
    s.add(f'<g transform="rotate(-40 {w / 2} {h / 2})">')
    kit.rrect(s, w / 2 - 28, h * 0.24, 56, h * 0.7, 26, kit.GREEN, 6, gloss=0.45)
    kit.rrect(s, w / 2 - 34, h * 0.08, 68, h * 0.2, 8, kit.GREY, 6, gloss=0.5)
    for k in range(5):
        x = w / 2 - 26 + k * 13
        kit.line(s, [(x, h * 0.08), (x, h * 0.02)], 5)
    kit.circle(s, w / 2, h * 0.6, 11, WHITE, 4, gloss=0.5)
    s.add("</g>")


def scanner_item(s):
    """The x-ray scanner on the tray: a square window with a bone on its screen and a handle."""
    w, h = s.w, s.h
    kit.rrect(s, w / 2 - 16, h * 0.55, 32, h * 0.42, 16, kit.ORANGE, 6, gloss=0.4)
    kit.rrect(s, w / 2 - 70, 10, 140, 120, 28, kit.BLUE, 7, gloss=0.4)
    kit.rrect(s, w / 2 - 50, 28, 100, 82, 14, "#203060", 5, gloss=0)
    bone(s, w / 2, 70, 70, 26, "#dfeaff", 4)
    kit.circle(s, w / 2 + 48, h * 0.5 - 8, 7, kit.LIME, 3, gloss=0.6)


def bone(s, cx, cy, length, thick, color=WHITE, lw=5):
    """A cartoon bone lying flat, centred at (cx, cy): a bar with two round knobs at each end.
    The outline is drawn under the fill so the pieces read as one shape."""
    half = length / 2
    r = thick * 0.62
    shapes = [rrect_el(cx - half, cy - thick / 2, length, thick, thick * 0.3)]
    for x in (cx - half, cx + half):
        for y in (cy - thick * 0.42, cy + thick * 0.42):
            shapes.append(circle_el(x, y, r))
    for sh in shapes:
        s.add(kit._with(sh, fill=OUT, stroke=OUT, stroke_width=2 * lw))
    g = s.radial([(0, kit.light(color, 0.45), 1), (0.6, color, 1), (1, kit.dark(color, 0.15), 1)])
    for sh in shapes:
        s.add(kit._with(sh, fill=g))
    s.add(f'<ellipse cx="{cx - half * 0.3}" cy="{cy - thick * 0.22}" rx="{half * 0.45}" ry="{thick * 0.12}" fill="#fff" opacity="0.6"/>')


def kit_case(part):
    """The blackhead kit, 220 x 230: a case with a see-through front (U), its dark inside (B), the
    tweezers standing in it (M) and a cap on top (C). All parts share the box and line up."""

    def draw(s):
        w, h = s.w, s.h
        cx = w / 2
        if part == "B":
            kit.rrect(s, cx - 80, 70, 160, h - 80, 30, kit.dark(kit.PURPLE, 0.35), 7, gloss=0)
        elif part == "M":
            # the tweezers standing up, tips at the top under the cap
            for dx in (-1, 1):
                kit.body(s, path_el(f"M{cx + dx * 4},60 L{cx + dx * 22},{h - 40} L{cx + dx * 8},{h - 40} L{cx + dx * 1},60 Z"), kit.GREY, (cx - 22, 60, 44, h - 100), 5, 0.6)
            kit.rrect(s, cx - 24, h - 56, 48, 30, 12, kit.PINK, 5, gloss=0.5)
        elif part == "U":
            kit.body(s, path_el(f"M{cx - 90},120 L{cx + 90},120 L{cx + 84},{h - 18} Q{cx + 82},{h - 8} {cx + 70},{h - 8} L{cx - 70},{h - 8} Q{cx - 82},{h - 8} {cx - 84},{h - 18} Z"), kit.PURPLE, (cx - 90, 120, 180, h - 128), 7, 0.4)
            kit.star(s, cx, h * 0.72, 26, kit.YELLOW, 4)
            s.add(f'<path d="M{cx - 90},{120} L{cx + 90},120" stroke="{OUT}" stroke-width="7"/>')
        else:  # the cap
            kit.rrect(s, cx - 86, 20, 172, 110, 34, kit.PINK, 7, gloss=0.5)
            kit.rrect(s, cx - 30, 8, 60, 26, 12, kit.light(kit.PINK, 0.3), 6, gloss=0.5)

    return draw


def dustbin(part):
    """A small pedal bin, 150 x 190: its back rim (B) behind, its body and front rim (U)."""

    def draw(s):
        w, h = s.w, s.h
        if part == "B":
            kit.ellipse(s, w / 2, 44, w / 2 - 10, 26, kit.dark(kit.GREEN, 0.45), 6, gloss=0)
        else:
            kit.body(s, path_el(f"M12,44 L{w - 12},44 L{w - 26},{h - 16} Q{w - 28},{h - 8} {w - 40},{h - 8} L40,{h - 8} Q28,{h - 8} 26,{h - 16} Z"), kit.GREEN, (12, 44, w - 24, h - 52), 7, 0.4)
            for x in (w * 0.33, w * 0.5, w * 0.67):
                kit.line(s, [(x, 70), (x + (x - w / 2) * 0.1, h - 26)], 5, kit.dark(kit.GREEN, 0.25))
            s.add(f'<path d="M12,44 A{w / 2 - 12},20 0 0 0 {w - 12},44" fill="none" stroke="{OUT}" stroke-width="8"/>')
            s.add(f'<path d="M12,44 A{w / 2 - 12},20 0 0 0 {w - 12},44" fill="none" stroke="{kit.light(kit.GREEN, 0.3)}" stroke-width="3"/>')

    return draw


# --- tools in the hand -----------------------------------------------------------------------------
def towel(dirt):
    """A folded towel held at its middle, bent over at the top: the top fold is what rubs (92 points
    above the centre). dirt 0, 1, 2: clean, one red stain, two."""

    def draw(s):
        w, h = s.w, s.h
        top = 44  # the fold's top, just under the probe, so the spot being rubbed stays in sight
        body_ = f"M28,{top + 58} Q{w / 2},{top + 40} {w - 28},{top + 58} L{w - 20},{h - 26} Q{w / 2},{h - 16} 20,{h - 26} Z"
        kit.body(s, path_el(body_), kit.SKY, (20, top + 40, w - 40, h - top - 56), 7, 0.35)
        for y in (h * 0.68, h * 0.76):
            kit.stroke_path(s, f"M24,{y} Q{w / 2},{y + 10} {w - 24},{y}", 9, WHITE)
        # the fold over the top, with a fringe at the bottom
        fold = f"M18,{top + 64} Q14,{top + 4} {w / 2},{top} Q{w - 14},{top + 4} {w - 18},{top + 64} Q{w / 2},{top + 46} 18,{top + 64} Z"
        kit.body(s, path_el(fold), kit.light(kit.SKY, 0.3), (14, top, w - 28, 64), 7, 0.5)
        for k in range(7):
            x = 34 + k * (w - 68) / 6
            kit.line(s, [(x, h - 20), (x, h - 8)], 5)
        for n in range(dirt):
            x = w * (0.36 + 0.28 * n)
            kit.flat(s, path_el(kit.blob_path(x, top + 26, 18, bumps=5, amp=0.12, seed=n + 2)), "#e23b4e", opacity=0.85)

    return draw


def shower_head(s):
    """The hand shower upright: the round head on top spraying upwards from its face (the spray is
    a particle system just above the top edge), the handle under the finger (at 0.84 of the
    height) and the hose down to the bottom of the picture, below the screen."""
    w, h = s.w, s.h
    cx = w / 2
    fy = h * 0.16  # the finger, from the top
    hose = f"M{cx},{fy + 80} C{cx + 60},{fy + 500} {cx - 60},{fy + 900} {cx},{h}"
    kit.stroke_path(s, hose, 34)
    kit.stroke_path(s, hose, 20, kit.GREY)
    kit.rrect(s, cx - 26, 96, 52, fy + 80 - 96, 26, WHITE, 7, gloss=0.45)
    kit.rrect(s, cx - 30, fy + 60, 60, 36, 12, kit.GREY, 6, gloss=0.5)
    kit.ellipse(s, cx, 62, 96, 52, kit.GREY, 7, gloss=0.55)
    kit.ellipse(s, cx, 48, 78, 28, kit.light(kit.SKY, 0.5), 5, gloss=0)
    for k in range(9):
        a = k * 0.7
        kit.flat(s, circle_el(cx + math.cos(a) * (18 + k * 5), 48 + math.sin(a) * (6 + k * 1.4), 4), kit.dark(kit.SKY, 0.3))


def laser_pen(s):
    """The laser held upright: its glowing tip at the top edge (the beam starts just above it), a
    purple body with a button under the finger (at 0.854 of the height) and a cable down."""
    w, h = s.w, s.h
    cx = w / 2
    fy = h * (1 - 0.854)
    cable = f"M{cx},{fy + 120} C{cx - 70},{fy + 500} {cx + 70},{fy + 800} {cx},{h}"
    kit.stroke_path(s, cable, 24)
    kit.stroke_path(s, cable, 12, kit.dark(kit.PURPLE, 0.1))
    kit.rrect(s, cx - 34, 46, 68, fy + 140 - 46, 30, kit.PURPLE, 7, gloss=0.45)
    kit.rrect(s, cx - 24, 14, 48, 44, 12, kit.GREY, 6, gloss=0.5)
    kit.circle(s, cx, 15, 9, kit.RED, 4, gloss=0.7)
    kit.rrect(s, cx - 16, fy - 24, 32, 40, 12, kit.RED, 5, gloss=0.5)
    for k in range(3):
        kit.line(s, [(cx - 18, fy + 50 + k * 20), (cx + 18, fy + 50 + k * 20)], 5, kit.dark(kit.PURPLE, 0.3))


def tweezers(s):
    """Tweezers upright, the tips meeting near the top (103 points above the centre) where the
    picked blackhead hangs."""
    w, h = s.w, s.h
    tip = (27, 16)
    for k, bx in enumerate((10, 46)):
        d = f"M{tip[0] + (k * 2 - 1) * 1},{tip[1]} L{bx},{h * 0.62} L{bx + (1 if k else -1) * 2},{h - 14} L{w / 2 + (k * 2 - 1) * 4},{h - 14} L{tip[0] + (k * 2 - 1) * 5},{tip[1] + 6} Z"
        kit.body(s, path_el(d), kit.GREY, (min(bx, tip[0]), tip[1], abs(bx - tip[0]) + 8, h - 30), 5, 0.6)
    kit.rrect(s, 6, h * 0.55, w - 12, 44, 14, kit.PINK, 5, gloss=0.5)


def trimmer(s):
    """The trimmer held on a slant: its comb head at the upper left (the hair particles start
    there, 286 points above and 171 left of the finger), the body down through the finger, and
    its cable to the bottom right corner, off the screen."""
    w, h = s.w, s.h
    head = (65, 39)
    finger = (w * 0.36, h * 0.21)
    dx, dy = finger[0] - head[0], finger[1] - head[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    ang = math.degrees(math.atan2(uy, ux)) - 90
    end = (head[0] + ux * (n + 160), head[1] + uy * (n + 160))
    cable = f"M{end[0]},{end[1]} C{end[0] + 120},{end[1] + 300} {w - 40},{h - 500} {w - 60},{h}"
    kit.stroke_path(s, cable, 26)
    kit.stroke_path(s, cable, 14, kit.dark(kit.GREEN, 0.2))
    s.add(f'<g transform="translate({head[0]},{head[1]}) rotate({ang:.2f})">')
    L = n + 170
    kit.rrect(s, -46, 20, 92, L, 44, kit.GREEN, 8, gloss=0.45)
    kit.rrect(s, -46, -6, 92, 46, 12, kit.GREY, 7, gloss=0.5)
    for k in range(7):
        x = -36 + k * 12
        kit.line(s, [(x, -6), (x, -18)], 6)
        kit.line(s, [(x, -6), (x, -16)], 3, WHITE)
    kit.circle(s, 0, n * 0.75, 16, WHITE, 5, gloss=0.5)
    s.add("</g>")


# The scanner: a square window of 305 x 305 whose centre is 3.5 points left of and below the
# picture's centre (the x-ray window the scene clips sits there), and a handle below.
SCAN = (420, 720)


def scanner(part):
    def draw(s):
        w, h = s.w, s.h
        cx, cy = w / 2 - 3.5, h / 2 + 3.5
        half = 152.5
        if part == "B":
            kit.rrect(s, cx - 26, cy + half + 10, 52, 170, 24, kit.ORANGE, 7, gloss=0.45)
            kit.rrect(s, cx - half - 40, cy - half - 40, 2 * half + 80, 2 * half + 80, 54, kit.dark(kit.BLUE, 0.3), 0, gloss=0)
        else:
            outer = f"M{cx - half - 36},{cy - half - 6} Q{cx - half - 36},{cy - half - 36} {cx - half - 6},{cy - half - 36} L{cx + half + 6},{cy - half - 36} Q{cx + half + 36},{cy - half - 36} {cx + half + 36},{cy - half - 6} L{cx + half + 36},{cy + half + 6} Q{cx + half + 36},{cy + half + 36} {cx + half + 6},{cy + half + 36} L{cx - half - 6},{cy + half + 36} Q{cx - half - 36},{cy + half + 36} {cx - half - 36},{cy + half + 6} Z"
            inner = f"M{cx - half},{cy - half} L{cx - half},{cy + half} L{cx + half},{cy + half} L{cx + half},{cy - half} Z"
            g = s.radial([(0, kit.light(kit.BLUE, 0.45), 1), (0.55, kit.BLUE, 1), (1, kit.dark(kit.BLUE, 0.2), 1)])
            s.add(f'<path d="{outer} {inner}" fill="{g}" fill-rule="evenodd" stroke="{OUT}" stroke-width="8" stroke-linejoin="round"/>')
            kit.circle(s, cx + half + 2, cy - half - 2, 14, kit.LIME, 5, gloss=0.6)
            s.add(f'<path d="M{cx - half + 20},{cy - half + 60} L{cx - half + 60},{cy - half + 20}" stroke="#fff" stroke-width="12" stroke-linecap="round" opacity="0.35"/>')

    return draw


def xray(s):
    """What the scanner sees under the face: a friendly skull drawn in light blue on deep blue,
    its eye holes under the eyes, the nose hole under the nose and a smile of teeth under the
    lips."""
    g = s.linear([(0, "#1b2a5c", 1), (1, "#0f1a3d", 1)])
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="{g}"/>')
    for k in range(0, s.h, 40):
        s.add(f'<rect x="0" y="{k}" width="{s.w}" height="3" fill="#2b3f7a" opacity="0.5"/>')
    bonec = s.radial([(0, "#f2f8ff", 1), (0.7, "#cfe3ff", 1), (1, "#9fc0f0", 1)], cx=0.45, cy=0.35, r=0.7)
    skull = f"M80,{wy(700)} Q70,{wy(1150)} 384,{wy(1160)} Q698,{wy(1150)} 688,{wy(700)} Q680,{wy(520)} 560,{wy(440)} L560,{wy(330)} Q384,{wy(280)} 208,{wy(330)} L208,{wy(440)} Q88,{wy(520)} 80,{wy(700)} Z"
    s.add(f'<path d="{skull}" fill="#6fd3ff" opacity="0.25" stroke="#6fd3ff" stroke-width="40" stroke-linejoin="round"/>')
    s.add(f'<path d="{skull}" fill="{bonec}" opacity="0.92" stroke="#ffffff" stroke-width="8"/>')
    # cheekbones, softly
    for ex, ey in EYES:
        s.add(f'<path d="M{ex - 70},{wy(ey - 120)} Q{ex},{wy(ey - 150)} {ex + 70},{wy(ey - 120)}" stroke="#9fc0f0" stroke-width="10" fill="none" stroke-linecap="round"/>')
    for ex, ey in EYES:
        kit.flat(s, ellipse_el(ex, wy(ey), 90, 80), "#16224c")
    kit.flat(s, path_el(f"M{NOSE[0]},{wy(NOSE[1] + 60)} L{NOSE[0] + 34},{wy(NOSE[1] - 30)} L{NOSE[0] - 34},{wy(NOSE[1] - 30)} Z"), "#16224c")
    # jaw with a smile of teeth
    jaw = f"M200,{wy(420)} Q384,{wy(340)} 568,{wy(420)} L550,{wy(250)} Q384,{wy(150)} 218,{wy(250)} Z"
    s.add(f'<path d="{jaw}" fill="{bonec}" opacity="0.92" stroke="#ffffff" stroke-width="8"/>')
    for k in range(8):
        x = 250 + k * 38
        s.add(f'<rect x="{x}" y="{wy(430)}" width="30" height="44" rx="10" fill="#ffffff" stroke="#9fb8e8" stroke-width="4"/>')
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="#6fd3ff" opacity="0.08"/>')



# --- the falling-box game ----------------------------------------------------------------------------
def mini_bg(s):
    """A sunny kitchen: a sky-blue wall with little hearts, a window, a shelf and a tiled floor at
    the bottom where the bone slides."""
    w, h = s.w, s.h
    g = s.linear([(0, "#bfe9ff", 1), (1, "#eaf8ff", 1)])
    s.add(f'<rect width="{w}" height="{h}" fill="{g}"/>')
    for j in range(11):
        for i in range(7):
            x, y = 50 + i * 115 + (j % 2) * 57, 60 + j * 100
            s.add(f'<path d="{kit.heart_path(x, y, 9)}" fill="#ffffff" opacity="0.6"/>')
    kit.cloud(s, 160, 240, 170, WHITE, 0, 0.9)
    kit.cloud(s, 600, 420, 140, WHITE, 0, 0.9)
    kit.circle(s, 640, 170, 60, kit.YELLOW, 6, 0.5)
    # the floor: layer y below 60
    floor = s.linear([(0, "#ffe0a8", 1), (1, "#f5b971", 1)])
    s.add(f'<rect x="-10" y="{wy(60)}" width="{w + 20}" height="{h}" fill="{floor}" stroke="{OUT}" stroke-width="7"/>')
    for k in range(9):
        x = k * 100 - 40
        s.add(f'<path d="M{x + 60},{wy(60)} L{x},{h}" stroke="#e3a66a" stroke-width="5"/>')


def mini_bone(strong):
    """The catcher: a big cartoon bone with a face. Before the game it is weak (grey, a plaster,
    a worried face); at 100 % it is strong (white, shining, a big smile)."""

    def draw(s):
        w, h = s.w, s.h
        cx, cy = w / 2, h / 2 + 2
        color = WHITE if strong else "#d8d2c8"
        bone(s, cx, cy, w - 110, h * 0.36, color, 8)
        if strong:
            for x, y, r in ((30, 22, 14), (w - 34, 20, 12), (w / 2 + 70, 14, 10)):
                kit.star(s, x, y, r, kit.YELLOW, 3)
            kit.flat(s, path_el(f"M{cx - 26},{cy + 6} Q{cx},{cy + 32} {cx + 26},{cy + 6} Z"), "#a3263f", 4)
        else:
            s.add(f'<g transform="rotate(-20 {cx + 60} {cy - 6})">')
            kit.rrect(s, cx + 36, cy - 16, 50, 20, 6, "#ffd3a8", 3, gloss=0)
            s.add("</g>")
            kit.stroke_path(s, f"M{cx - 20},{cy + 18} Q{cx},{cy + 8} {cx + 20},{cy + 18}", 5)
        for dx in (-22, 22):
            kit.flat(s, ellipse_el(cx + dx, cy - 10, 6, 9), OUT)

    return draw


GOOD_BOX = [kit.RED, kit.ORANGE, kit.YELLOW, kit.GREEN, kit.BLUE, kit.PINK]


def mini_box(kind):
    """Kinds 1 to 6: bright gift boxes with a ribbon, a smile and something good for bones on the
    lid (milk, cheese, an egg, a fish, broccoli, a yoghurt). Kind 7, the one to miss: a dark,
    grumpy box with a crack and a red cross."""

    def draw(s):
        w, h = s.w, s.h
        if kind == 7:
            kit.rrect(s, 10, 24, w - 20, h - 34, 16, "#4d4257", 6, gloss=0.2)
            kit.stroke_path(s, f"M{w * 0.6},24 L{w * 0.5},{h * 0.45} L{w * 0.62},{h * 0.6} L{w * 0.52},{h - 12}", 5, "#2a1f33")
            for dx in (-0.2, 0.2):
                kit.flat(s, circle_el(w / 2 + dx * w, h * 0.55, 7), WHITE, 3)
                kit.line(s, [(w / 2 + dx * w - 12 * (1 if dx < 0 else -1), h * 0.44), (w / 2 + dx * w + 10 * (1 if dx < 0 else -1), h * 0.48)], 5)
            kit.stroke_path(s, f"M{w * 0.36},{h * 0.8} Q{w / 2},{h * 0.68} {w * 0.64},{h * 0.8}", 5)
            kit.circle(s, w - 22, 22, 18, kit.RED, 4, gloss=0.4)
            kit.icon_cross(s, w - 22, 22, 24, 2)
            return
        c = GOOD_BOX[kind - 1]
        kit.rrect(s, 10, 44, w - 20, h - 52, 14, c, 6, gloss=0.35)
        kit.rrect(s, 4, 34, w - 8, 26, 10, kit.light(c, 0.25), 6, gloss=0.4)
        kit.rrect(s, w / 2 - 9, 34, 18, h - 42, 4, WHITE, 4, gloss=0)
        # what is in it, on the lid
        top = 30
        if kind == 1:  # milk carton
            kit.rrect(s, w / 2 - 16, top - 14, 32, 30, 4, WHITE, 4, gloss=0.3)
            kit.flat(s, kit.poly_el([(w / 2 - 16, top - 14), (w / 2, top - 26), (w / 2 + 16, top - 14)]), kit.SKY, 4)
        elif kind == 2:  # cheese
            kit.flat(s, kit.poly_el([(w / 2 - 22, top + 12), (w / 2 + 22, top + 12), (w / 2 + 22, top - 6), (w / 2 - 22, top - 12)]), kit.YELLOW, 4)
            kit.flat(s, circle_el(w / 2 + 6, top + 2, 4), kit.dark(kit.YELLOW, 0.2))
        elif kind == 3:  # egg
            kit.ellipse(s, w / 2, top - 2, 16, 20, CREAM_EGG, 4, gloss=0.6)
        elif kind == 4:  # fish
            kit.ellipse(s, w / 2 - 4, top, 20, 12, kit.SKY, 4, gloss=0.5)
            kit.flat(s, kit.poly_el([(w / 2 + 14, top), (w / 2 + 28, top - 10), (w / 2 + 28, top + 10)]), kit.SKY, 4)
        elif kind == 5:  # broccoli
            kit.rrect(s, w / 2 - 5, top - 2, 10, 18, 4, kit.LIME, 3, gloss=0)
            for dx, dy in ((-10, -6), (10, -6), (0, -14)):
                kit.circle(s, w / 2 + dx, top + dy, 10, kit.GREEN, 3, gloss=0.4)
        else:  # yoghurt
            kit.flat(s, kit.poly_el([(w / 2 - 16, top - 12), (w / 2 + 16, top - 12), (w / 2 + 12, top + 14), (w / 2 - 12, top + 14)]), WHITE, 4)
            kit.flat(s, rrect_el(w / 2 - 18, top - 16, 36, 8, 3), kit.PINK, 3)
        # a smile
        for dx in (-0.22, 0.22):
            kit.flat(s, ellipse_el(w / 2 + dx * w, h * 0.6, 5, 7), OUT)
        kit.stroke_path(s, f"M{w * 0.34},{h * 0.72} Q{w / 2},{h * 0.84} {w * 0.66},{h * 0.72}", 5)

    return draw


CREAM_EGG = "#fff3dc"


# --- every picture ---------------------------------------------------------------------------------
def shared_pictures():
    """The tools the mouth and stomach patients use too."""
    P = Picture
    return [
        P("PX_080520_V2_Tray.png", 600, 270, tool_tray, "tool tray"),
        P("PX_080520_V2_Tool1.png", 190, 500, magnifier_tool, "magnifying glass, lens on top"),
        P("PX_080520_V2_Use2.png", 440, 160, opener(1), "right face opener, hook on the left"),
        P("PX_080520_V2_Use21.png", 440, 160, opener(2), "left face opener, hook on the right"),
        P("PX_080520_V2_Tool2.png", 240, 150, opener_item(1), "right face opener on the tray"),
        P("PX_080520_V2_Tool21.png", 240, 150, opener_item(2), "left face opener on the tray"),
        P("PX_080520_V2_Use7U.png", *DROPPER, dropper_front(False), "dropper: bulb and glass"),
        P("PX_080520_V2_Use7U1.png", *DROPPER, dropper_front(True), "dropper: bulb squeezed"),
        P("PX_080520_V2_Use7B.png", *DROPPER, dropper_back, "dropper: back of the glass"),
        P("PX_080520_V2_Use7M1.png", *DROPPER, dropper_medicine, "dropper: the medicine inside"),
        P("PX_080520_V2_Use7Drop.png", 30, 40, dropper_drop, "a drop of medicine"),
    ]


def face_pictures():
    P = Picture
    return [
        P("PX_080520_V2_ZoomCh.png", 768, 1280, zoom_face, "the girl's face close up, eyes open behind; it fills the screen", edges="all"),
        P("PX_080520_V2_ZoomWEye.png", 768, 1280, zoom_eye_whites, "eye whites behind the face"),
        P("PX_080520_V2_ZoomEball.png", 768, 1280, zoom_eyeballs, "irises and pupils"),
        P("PX_080520_V2_ZoomLips1.png", 768, 1280, zoom_lips(True), "big happy smile"),
        P("PX_080520_V2_ZoomLips2.png", 768, 1280, zoom_lips(False), "unhappy mouth"),
        P("PX_080520_V2_ZoomNose.png", 768, 1280, zoom_sore_nose, "red, sore nose"),
        P("PX_080520_V2_ZoomInj.png", 768, 1280, zoom_sore_patches, "itchy red patches"),
        P("PX_080520_V2_RedDirt1.png", 130, 104, smear("#e23b4e", 3), "jam smear"),
        P("PX_080520_V2_RedDirt2.png", 120, 110, smear("#e23b4e", 8), "jam smear"),
        P("PX_080520_V2_YellowDirt1.png", 120, 100, smear("#e0b23a", 11), "yellow smudge"),
        P("PX_080520_V2_YellowDirt2.png", 110, 104, smear("#e0b23a", 14), "yellow smudge"),
        P("PX_080520_V2_GreenDirt1.png", 120, 90, smear("#6cbf3c", 21), "green paint smudge"),
        P("PX_080520_V2_GreenDirt2.png", 120, 92, smear("#6cbf3c", 25), "green paint smudge"),
        P("PX_080520_V2_Hair1.png", 90, 100, hair_tuft(1), "wiry hairs"),
        P("PX_080520_V2_Hair2.png", 90, 100, hair_tuft(2), "wiry hairs"),
        P("PX_080520_V2_Pimple.png", 72, 72, pimple, "red pimple"),
        P("PX_080520_V2_GreenPimple.png", 72, 72, green_pimple, "pimple with a yellow-green head"),
        P("PX_080520_V2_PimpleD.png", 72, 72, dried_pimple, "dried pimple"),
        P("PX_080520_V2_Dirt.png", 46, 46, blackhead, "blackhead"),
        P("PX_080520_V2_RedDot.png", 80, 80, red_dot, "found it: pulsing red mark"),
    ]


def tool_pictures():
    P = Picture
    out = [
        P("PX_080520_V2_Tool3.png", 200, 150, towel_basket(True), "basket with a towel"),
        P("PX_080520_V2_Tool31.png", 200, 150, towel_basket(False), "empty basket"),
        P("PX_080520_V2_Tool4.png", 200, 190, shower_item, "hand shower on the tray"),
        P("PX_080520_V2_Tool5.png", 200, 190, laser_item, "laser pen on the tray"),
        P("PX_080520_V2_Tool6.png", 200, 200, dropper_item, "medicine bottle with its dropper"),
        P("PX_080520_V2_Tool8.png", 220, 190, trimmer_item, "trimmer on the tray"),
        P("PX_080520_V2_Tool9.png", 220, 200, scanner_item, "x-ray scanner on the tray"),
        P("PX_080520_V2_DustbinU.png", 150, 190, dustbin("U"), "little bin"),
        P("PX_080520_V2_DustbinB.png", 150, 190, dustbin("B"), "inside of the bin"),
        P("PX_080520_V2_Use4.png", 180, 240, towel(0), "towel in hand"),
        P("PX_080520_V2_Use41.png", 180, 240, towel(1), "towel with one stain"),
        P("PX_080520_V2_Use42.png", 180, 240, towel(2), "towel with two stains"),
        P("PX_080520_V2_Use5.png", 246, 1729, shower_head, "hand shower in hand, head up; its hose runs on below the screen", edges="bottom"),
        P("PX_080520_V2_Use6.png", 236, 1537, laser_pen, "laser in hand, tip up; its cable runs on below the screen", edges="bottom"),
        P("PX_080520_V2_Use8.png", 60, 240, tweezers, "tweezers, tips up"),
        P("PX_080520_V2_Use9.png", 655, 1549, trimmer, "trimmer in hand, head at the upper left; its cable runs on below the screen", edges="bottom"),
        P("PX_080520_V2_Use10U.png", *SCAN, scanner("U"), "x-ray scanner frame"),
        P("PX_080520_V2_Use10B.png", *SCAN, scanner("B"), "x-ray scanner back and handle"),
        P("PX_080520_V2_Skeleton.png", 768, 1280, xray, "x-ray of the face, seen through the scanner's window", edges="all"),
    ]
    for part in "UBMC":
        out.append(P(f"PX_080520_V2_Tool7{part}.png", 220, 230, kit_case(part), {"U": "blackhead kit case", "B": "inside of the kit", "M": "tweezers in the kit", "C": "cap of the kit"}[part]))
    return out


def game_pictures():
    P = Picture
    out = [
        P("PX_080520_V2_MiniBG.png", 768, 1280, mini_bg, "box game: sunny kitchen", edges="all"),
        P("PX_080520_V2_MiniBone1.png", 280, 120, mini_bone(False), "weak bone, the catcher"),
        P("PX_080520_V2_MiniBone2.png", 280, 120, mini_bone(True), "strong, happy bone"),
    ]
    notes = ["milk", "cheese", "egg", "fish", "broccoli", "yoghurt"]
    for k in range(1, 8):
        out.append(P(f"PX_080520_V2_MiniBox{k}.png", 110, 120, mini_box(k), f"good box: {notes[k - 1]}" if k < 7 else "bad box: dark and grumpy"))
    return out


def pictures():
    return shared_pictures() + face_pictures() + tool_pictures() + game_pictures()


# Atlas groups by phase: written by tools/phase_pages.py from a play of every patient.
# A picture one phase alone draws sits on that phase's pages, one several patients
# draw on "trays"; the others on the module's common pages. The flow fetches a phase's
# pages ahead (flow::PageGroups); tests/tools/phase_pages_test.cpp checks this table.
PAGES = {
    "trays": (
        "PX_080520_V2_Tool1.png",
        "PX_080520_V2_Tool2.png",
        "PX_080520_V2_Tool21.png",
        "PX_080520_V2_Tray.png",
        "PX_080520_V2_Use2.png",
        "PX_080520_V2_Use21.png",
        "PX_080520_V2_Use7B.png",
        "PX_080520_V2_Use7Drop.png",
        "PX_080520_V2_Use7M1.png",
        "PX_080520_V2_Use7U.png",
        "PX_080520_V2_Use7U1.png",
    ),
    "view2.2": (
        "PX_080520_V2_Dirt.png",
        "PX_080520_V2_DustbinB.png",
        "PX_080520_V2_DustbinU.png",
        "PX_080520_V2_GreenDirt1.png",
        "PX_080520_V2_GreenDirt2.png",
        "PX_080520_V2_GreenPimple.png",
        "PX_080520_V2_Hair1.png",
        "PX_080520_V2_Hair2.png",
        "PX_080520_V2_Pimple.png",
        "PX_080520_V2_PimpleD.png",
        "PX_080520_V2_RedDirt1.png",
        "PX_080520_V2_RedDirt2.png",
        "PX_080520_V2_RedDot.png",
        "PX_080520_V2_Skeleton.png",
        "PX_080520_V2_Tool3.png",
        "PX_080520_V2_Tool31.png",
        "PX_080520_V2_Tool4.png",
        "PX_080520_V2_Tool5.png",
        "PX_080520_V2_Tool6.png",
        "PX_080520_V2_Tool7B.png",
        "PX_080520_V2_Tool7C.png",
        "PX_080520_V2_Tool7M.png",
        "PX_080520_V2_Tool7U.png",
        "PX_080520_V2_Tool8.png",
        "PX_080520_V2_Tool9.png",
        "PX_080520_V2_Use10B.png",
        "PX_080520_V2_Use10U.png",
        "PX_080520_V2_Use4.png",
        "PX_080520_V2_Use41.png",
        "PX_080520_V2_Use42.png",
        "PX_080520_V2_Use5.png",
        "PX_080520_V2_Use6.png",
        "PX_080520_V2_Use8.png",
        "PX_080520_V2_Use9.png",
        "PX_080520_V2_YellowDirt1.png",
        "PX_080520_V2_YellowDirt2.png",
        "PX_080520_V2_ZoomInj.png",
        "PX_080520_V2_ZoomLips2.png",
        "PX_080520_V2_ZoomNose.png",
    ),
    "view2.3": (
        "PX_080520_V2_MiniBG.png",
        "PX_080520_V2_MiniBone1.png",
        "PX_080520_V2_MiniBone2.png",
        "PX_080520_V2_MiniBox1.png",
        "PX_080520_V2_MiniBox2.png",
        "PX_080520_V2_MiniBox3.png",
        "PX_080520_V2_MiniBox4.png",
        "PX_080520_V2_MiniBox5.png",
        "PX_080520_V2_MiniBox7.png",
    ),
    "view2.4": (
        "PX_080520_V2_ZoomLips1.png",
    ),
}
# (end of the atlas groups)
