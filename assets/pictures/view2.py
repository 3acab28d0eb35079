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

import kit
from kit import OUT, WHITE, circle_el, ellipse_el, path_el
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
    """A face opener lying flat: a chunky pink handle with white dots, a silver neck and a soft
    rounded hook whose inner curve is at (hook_x, hook_y). handle_to is the x where the handle
    ends (right of the hook for the right opener, left of it for the left one)."""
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
    nx0, nx1 = hook_x + d * 34 * k, hook_x + d * 100 * k
    kit.rrect(s, min(nx0, nx1), hook_y - 14 * k, abs(nx1 - nx0), 28 * k, 12 * k, kit.GREY, lw * 0.85, gloss=0.5)
    # the hook: a thick C opening away from the handle, its inside at the working point
    hx = hook_x + d * 14 * k
    c = (
        f"M{hx + d * 24 * k},{hook_y - 32 * k} Q{hx - d * 26 * k},{hook_y - 38 * k} {hx - d * 24 * k},{hook_y + 2 * k} "
        f"Q{hx - d * 22 * k},{hook_y + 38 * k} {hx + d * 20 * k},{hook_y + 32 * k}"
    )
    kit.stroke_path(s, c, 30 * k + 2 * lw)
    kit.stroke_path(s, c, 30 * k, "#e8eef5")
    s.add(f'<path d="{c}" stroke="#ffffff" stroke-width="{8 * k:.1f}" fill="none" stroke-linecap="round" opacity="0.8" transform="translate({-d * 3 * k:.1f},{-6 * k:.1f})"/>')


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


def pictures():
    return shared_pictures()
