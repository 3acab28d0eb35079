"""The menu skeletons: the little doctor of the main screen ("PX_080520_Main") and the loading
scene of the transition screen ("PX_080520_Loading"), both built from the kit's child.

Angles are counter-clockwise (y up): an arm hangs down from its shoulder, so raising the arm on
the left of the picture is a negative turn and on the right a positive one.
"""

import character
import kit
from character import Part
from skeleton import Extra, Rig, alpha, anim, blink, build, move, rot, scale, show


def music_note(s):
    kit.stroke_path(s, "M20,50 L20,10 L44,4 L44,40", 8)
    kit.stroke_path(s, "M20,50 L20,10 L44,4 L44,40", 3, kit.PURPLE)
    kit.ellipse(s, 14, 50, 12, 9, kit.PURPLE, 4, 0.5)
    kit.ellipse(s, 38, 42, 12, 9, kit.PURPLE, 4, 0.5)


def sparkle_star(s):
    kit.star(s, 30, 30, 26, kit.YELLOW, 4)


def loading_heart(color):
    def draw(s):
        kit.heart(s, 30, 30, 24, color, 4)

    return draw


def loading_bg(s):
    """Drawn at half size and stretched on screen: only soft shapes, so it stays smooth."""
    w, h = s.w, s.h
    g = s.linear([(0, "#bfe9ff", 1), (0.7, "#e9f8ff", 1), (1, "#fff3d6", 1)])
    s.add(f'<rect width="{w}" height="{h}" fill="{g}"/>')
    for x, y, r in ((60, 80, 40), (320, 140, 55), (200, 300, 70), (40, 420, 36), (340, 470, 44)):
        s.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" opacity="0.45"/>')
    for x, y, sz in ((80, 200, 9), (300, 60, 8), (330, 320, 10), (60, 540, 8)):
        kit.medical_cross(s, x, y, sz * 2, "#ffffff", 0)
    s.add(f'<path d="M0,{h - 90} Q{w / 2},{h - 120} {w},{h - 90} V{h} H0 Z" fill="#a8e3a0" stroke="{kit.OUT}" stroke-width="3"/>')


# --- the main character ---------------------------------------------------------------------------
NOTE = Part("note", 56, 64, 120, 540, music_note)
NOTE2 = Part("note2", 56, 64, -130, 500, music_note)

IDLE = anim(
    2.4,
    scale("torso", (0, 1, 1), (1.2, 1.0, 1.025), (2.4, 1, 1)),
    rot("head", (0, 0), (0.6, 3), (1.8, -3), (2.4, 0)),
    rot("arm_l", (0, 0), (1.2, -5), (2.4, 0)),
    rot("arm_r", (0, 0), (1.2, 5), (2.4, 0)),
    rot("brow_l", (0, 0), (1.2, -6), (2.4, 0)),
    rot("brow_r", (0, 0), (1.2, 6), (2.4, 0)),
    *blink(1.9),
)

MUSIC = anim(
    1.2,  # two beats of the background tune
    move("hip", (0, 0, 0), (0.3, 0, -12), (0.6, 0, 0), (0.9, 0, -12), (1.2, 0, 0)),
    rot("torso", (0, 0), (0.3, 5), (0.6, 0), (0.9, -5), (1.2, 0)),
    rot("head", (0, 0), (0.3, 10), (0.6, 0), (0.9, -10), (1.2, 0)),
    rot("arm_l", (0, -20), (0.3, -130), (0.6, -20), (0.9, -60), (1.2, -20)),
    rot("arm_r", (0, 20), (0.3, 60), (0.6, 20), (0.9, 130), (1.2, 20)),
    rot("leg_l", (0, 0), (0.3, -6), (0.6, 0), (1.2, 0)),
    rot("leg_r", (0, 0), (0.6, 0), (0.9, 6), (1.2, 0)),
    show("eye_l", (0, "eye_l_closed")),
    show("eye_r", (0, "eye_r_closed")),
    show("mouth", (0, "mouth_open"), (0.3, "mouth_o"), (0.6, "mouth_open"), (0.9, "mouth_o")),
    alpha("note", (0, 0), (0.1, 1), (1.0, 1), (1.2, 0)),
    move("note", (0, 0, 0), (1.2, 30, 60)),
    rot("note", (0, -10), (0.6, 10), (1.2, -10)),
    alpha("note2", (0, 0), (0.5, 0), (0.6, 1), (1.1, 1), (1.2, 0)),
    move("note2", (0, 0, -20), (0.5, 0, -20), (1.2, -30, 40)),
)

HAPPY = anim(
    1.0,
    move("hip", (0, 0, 0), (0.15, 0, -14), (0.45, 0, 46), (0.75, 0, 0), (0.85, 0, -8), (1.0, 0, 0)),
    scale("torso", (0, 1, 1), (0.15, 1.06, 0.94), (0.45, 0.97, 1.04), (0.85, 1.04, 0.96), (1.0, 1, 1)),
    rot("arm_l", (0, -30), (0.45, -150), (0.85, -40), (1.0, -30)),
    rot("arm_r", (0, 30), (0.45, 150), (0.85, 40), (1.0, 30)),
    rot("leg_l", (0, 0), (0.45, -12), (0.75, 0)),
    rot("leg_r", (0, 0), (0.45, 12), (0.75, 0)),
    rot("head", (0, 0), (0.45, 6), (1.0, 0)),
    show("mouth", (0, "mouth_open")),
    show("eye_l", (0, "eye_l"), (0.3, "eye_l_closed"), (0.7, "eye_l")),
    show("eye_r", (0, "eye_r"), (0.3, "eye_r_closed"), (0.7, "eye_r")),
    alpha("spark", (0, 0), (0.35, 1), (0.8, 0)),
    scale("spark", (0, 0.3, 0.3), (0.35, 1, 1), (0.8, 1.4, 1.4)),
    rot("spark", (0, 0), (0.8, -90)),
)

MAIN = Rig(
    "PX_080520_Main",
    character.MAIN,
    bones=[("note", "head", (120, 540)), ("note2", "head", (-130, 500)), ("spark", "head", (150, 520))],
    extras=[
        Extra(NOTE, "note", "note", alpha=0),
        Extra(NOTE2, "note2", "note2", alpha=0),
        Extra(Part("spark", 60, 60, 150, 520, sparkle_star), "spark", "spark", alpha=0),
    ],
    animations={"Idel_happy": IDLE, "Music": MUSIC, "Happy": HAPPY},
    root_scale=0.85,
)

# --- the loading scene ------------------------------------------------------------------------------
# The transition screen has no background of its own: the skeleton brings a full-screen one. The
# origin sits at the bottom edge of the tall layout's visible area (layer y -130), so the
# background centre is 642 points above it.
BG = Part("loading_bg", 384, 640, -9, 642, loading_bg)
HEARTS = [Part(f"dot{i}", 60, 60, -90 + 90 * i, 1000, loading_heart(c)) for i, c in enumerate((kit.RED, kit.PINK, kit.ORANGE))]


def hearts_beat(period=0.9):
    tl = []
    for i in range(3):
        t = i * period / 3
        keys = [(0, 1, 1), (t, 1, 1), (t + 0.15, 1.45, 1.45), (t + 0.3, 1, 1), (period, 1, 1)]
        tl.append(scale(f"dot{i}", *keys))
        tl.append(move(f"dot{i}", (0, 0, 0), (t, 0, 0), (t + 0.15, 0, 24), (t + 0.3, 0, 0), (period, 0, 0)))
    return tl


LOADING = anim(
    0.9,
    *hearts_beat(),
    move("hip", (0, 0, 0), (0.225, 0, 16), (0.45, 0, 0), (0.675, 0, 16), (0.9, 0, 0)),
    rot("leg_l", (0, 20), (0.45, -20), (0.9, 20)),
    rot("leg_r", (0, -20), (0.45, 20), (0.9, -20)),
    rot("arm_l", (0, -25), (0.45, 25), (0.9, -25)),
    rot("arm_r", (0, -25), (0.45, 25), (0.9, -25)),
    rot("head", (0, 3), (0.45, -3), (0.9, 3)),
    show("mouth", (0, "mouth_open")),
)

AD_LOADING = anim(
    1.8,
    *hearts_beat(),
    rot("arm_r", (0, 130), (0.3, 160), (0.6, 130), (0.9, 160), (1.2, 130), (1.8, 130)),
    rot("arm_l", (0, -5), (0.9, -10), (1.8, -5)),
    rot("head", (0, 0), (0.45, 6), (1.35, -4), (1.8, 0)),
    scale("torso", (0, 1, 1), (0.9, 1, 1.03), (1.8, 1, 1)),
    *blink(1.4),
)

LOADING_RIG = Rig(
    "PX_080520_Loading",
    character.MAIN,
    bones=[("bg", "root", (0, 0))] + [(f"dot{i}", "root", (-90 + 90 * i, 1000)) for i in range(3)],
    extras=[Extra(BG, "background", "bg", before="hair_back", region_scale=1.0)] + [Extra(p, p.name, p.name) for p in HEARTS],
    animations={"Loading": LOADING, "Ad_Loading": AD_LOADING},
    char_offset=(0, 180),
)


def _stretch_bg(outputs):
    """The background is drawn at 384 x 640 and shown at 768 x 1280."""
    import json

    out = []
    for o in outputs:
        if isinstance(o, tuple) and o[0].endswith(".json"):
            doc = json.loads(o[1])
            a = doc["attachments"]["background"]["loading_bg"]
            a["width"], a["height"] = 768, 1280
            o = (o[0], json.dumps(doc, indent=1) + "\n", o[2])
        out.append(o)
    return out


def outputs():
    return build(MAIN) + _stretch_bg(build(LOADING_RIG))
