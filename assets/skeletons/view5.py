"""The stomach patient's skeleton "PX_080520_Boy_2": the boy with a tummy ache.

- "Pain_tummy": bent a little over his aching tummy, both hands on it, eyes squeezed shut, an
  "ouch" mouth, red ache marks flashing beside his belly.
- "Medicin": the mouth opens wide for the tablet, closes on it, a gulp with a nod, then a smile
  with happy closed eyes. The scene shrinks the tablet at his mouth for as long as this lasts.
- "Idel_eb_happy": well again, smiling and breathing easily, blinking now and then.

The slot "Shadddo" is his soft shadow on the floor, under his feet; the scan screen hides it.

The skeleton's origin is the scene's point (382, 7). He is shown 2.2 times the kit's size with his
feet 142 points lower, at the bottom edge of the screen, so that his mouth is where the tablet is
brought (378, 591) and his tummy where the sonography probe is laid and scans (y 242 to 336).
His parts are drawn at that size on the page, so he stays sharp.

Angles are counter-clockwise (y up): turning the arm on the left of the picture by a positive
angle swings its hand towards his middle.
"""

import character
import kit
from character import Part
from kit import OUT, ellipse_el
from skeleton import Extra, Rig, alpha, anim, blink, build, move, rot, scale, show

SCALE = 2.2
FEET = -142 / SCALE  # below the origin, in the kit's units


def floor_shadow(s):
    kit.flat(s, ellipse_el(s.w / 2, s.h / 2, s.w / 2 - 4, s.h / 2 - 4), OUT, opacity=0.22)


def ache_marks(s):
    """Red zigzags of pain on both sides of the belly, outside his hands."""
    w, h = s.w, s.h
    for side in (-1, 1):
        x0 = w / 2 + side * 118
        for k, dy in enumerate((-34, 0, 34)):
            y = h / 2 + dy
            ax = x0 + side * (4 if k == 1 else 0)
            d = f"M{ax},{y - 12} L{ax + side * 12},{y - 4} L{ax},{y + 4} L{ax + side * 12},{y + 12}"
            kit.stroke_path(s, d, 11)
            kit.stroke_path(s, d, 5, kit.RED)


SHADOW = Part("shadow", 320, 56, 0, 4, floor_shadow)
ACHE = Part("ache", 300, 130, 0, 205, ache_marks)

# Both hands pressed on the tummy: the arms swing in towards the middle.
HANDS_IN = 22

PAIN = anim(
    2.0,
    move("hip", (0, 0, 0), (1.0, 0, -8), (2.0, 0, 0)),
    rot("torso", (0, 0), (0.5, 3), (1.0, 0), (1.5, -3), (2.0, 0)),
    scale("torso", (0, 1, 1), (1.0, 1.02, 0.96), (2.0, 1, 1)),
    rot("head", (0, 5), (1.0, -5), (2.0, 5)),
    rot("arm_l", (0, HANDS_IN), (0.5, HANDS_IN + 5), (1.0, HANDS_IN), (1.5, HANDS_IN + 5), (2.0, HANDS_IN)),
    rot("arm_r", (0, -HANDS_IN), (0.5, -HANDS_IN - 5), (1.0, -HANDS_IN), (1.5, -HANDS_IN - 5), (2.0, -HANDS_IN)),
    rot("brow_l", (0, 14), (2.0, 14)),
    rot("brow_r", (0, -14), (2.0, -14)),
    show("eye_l", (0, "eye_l_sad_closed"), (1.2, "eye_l"), (1.6, "eye_l_sad_closed")),
    show("eye_r", (0, "eye_r_sad_closed"), (1.2, "eye_r"), (1.6, "eye_r_sad_closed")),
    show("mouth", (0, "mouth_ouch"), (1.2, "mouth_sad"), (1.6, "mouth_ouch")),
    alpha("ache", (0, 1), (0.25, 0.3), (0.5, 1), (0.75, 0.3), (1.0, 1), (2.0, 1)),
)

MEDICIN = anim(
    1.6,
    # the mouth opens wide, the brows go up
    show("mouth", (0, "mouth_open"), (0.7, "mouth_o"), (0.85, "mouth_smile")),
    rot("brow_l", (0, -8), (0.7, -8), (1.0, 0)),
    rot("brow_r", (0, 8), (0.7, 8), (1.0, 0)),
    # a gulp: a little nod and a squash of the body
    rot("head", (0, 0), (0.85, 0), (1.05, -6), (1.3, 0)),
    move("hip", (0, 0, 0), (0.85, 0, 0), (1.05, 0, -6), (1.3, 0, 0)),
    scale("torso", (0, 1, 1), (0.85, 1, 1), (1.05, 1.03, 0.96), (1.3, 1, 1)),
    # then he pats his tummy, happy
    rot("arm_l", (0, 4), (1.0, 4), (1.3, HANDS_IN - 6), (1.6, 4)),
    rot("arm_r", (0, -4), (1.6, -4)),
    show("eye_l", (0, "eye_l"), (1.05, "eye_l_closed"), (1.5, "eye_l")),
    show("eye_r", (0, "eye_r"), (1.05, "eye_r_closed"), (1.5, "eye_r")),
)

HAPPY = anim(
    2.0,
    move("hip", (0, 0, 0), (1.0, 0, 4), (2.0, 0, 0)),
    scale("torso", (0, 1, 1), (1.0, 1.0, 1.025), (2.0, 1, 1)),
    rot("head", (0, -3), (1.0, 3), (2.0, -3)),
    rot("arm_l", (0, -4), (1.0, -10), (2.0, -4)),
    rot("arm_r", (0, 4), (1.0, 10), (2.0, 4)),
    rot("brow_l", (0, 0), (1.0, -5), (2.0, 0)),
    rot("brow_r", (0, 0), (1.0, 5), (2.0, 0)),
    show("mouth", (0, "mouth_smile")),
    *blink(1.6),
)

BOY = Rig(
    "PX_080520_Boy_2",
    character.PATIENTS[4],
    bones=[],
    extras=[
        Extra(SHADOW, "Shadddo", "root", before="leg_l", region_scale=SCALE),
        Extra(ACHE, "ache", "torso", alpha=0, region_scale=SCALE),
    ],
    animations={"Pain_tummy": PAIN, "Medicin": MEDICIN, "Idel_eb_happy": HAPPY},
    root_scale=SCALE,
    char_offset=(0, FEET),
    page_scale=SCALE,
)


def outputs():
    return build(BOY)
