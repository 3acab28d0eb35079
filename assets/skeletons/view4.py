"""The mouth patient's skeleton "PX_080520_Girl_2": the girl with the sore mouth and throat,
drawn big so that her mouth is where the scene's drop zone is (about (380, 572) with the
skeleton at (382, 7)). "Idel_eb_sad" in the intro, "Idel_eb_happy" in the finale; the slot
"Red_path" holds the red, sore patch on her throat, which the finale hides.

Angles are counter-clockwise (y up), as in the other rigs.
"""

import character
import kit
from character import Part
from skeleton import Extra, Rig, alpha, anim, blink, build, move, rot, scale, show

# Her mouth is at y 330 in the child's rest pose: 7 + 330 * 1.72 puts it at 575.
SCALE = 1.72


def red_patch(s):
    """A red, hot patch on the throat with little 'ouch' strokes either side."""
    w, h = s.w, s.h
    g = s.radial([(0, kit.RED, 0.75), (1, kit.RED, 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * 0.3}" ry="{h * 0.36}" fill="{g}"/>')
    for k in (-1, 1):
        x = w / 2 + k * w * 0.34
        for dy, lean in ((-14, 10), (0, 14), (14, 10)):
            kit.line(s, [(x, h / 2 + dy), (x + k * lean, h / 2 + dy * 1.5)], 5, kit.RED)


RED_PATCH = Part("Red_path", 150, 70, 0, 300, red_patch)

SAD = anim(
    2.4,
    rot("head", (0, -3), (1.2, -8), (2.4, -3)),
    move("hip", (0, 0, 0), (1.2, 0, -5), (2.4, 0, 0)),
    scale("torso", (0, 1, 1), (1.2, 1.02, 0.97), (2.4, 1, 1)),
    rot("arm_l", (0, 6), (1.2, 10), (2.4, 6)),
    rot("arm_r", (0, -6), (1.2, -10), (2.4, -6)),
    rot("brow_l", (0, 14), (2.4, 14)),
    rot("brow_r", (0, -14), (2.4, -14)),
    show("eye_l", (0, "eye_l"), (1.5, "eye_l_sad_closed"), (1.7, "eye_l")),
    show("eye_r", (0, "eye_r"), (1.5, "eye_r_sad_closed"), (1.7, "eye_r")),
    show("mouth", (0, "mouth_ouch")),
    alpha("Red_path", (0, 0.75), (1.2, 1), (2.4, 0.75)),
)

HAPPY = anim(
    1.2,
    move("hip", (0, 0, 0), (0.15, 0, -10), (0.45, 0, 34), (0.75, 0, 0), (0.9, 0, -6), (1.2, 0, 0)),
    rot("head", (0, 0), (0.45, 5), (0.9, -5), (1.2, 0)),
    rot("arm_l", (0, -30), (0.45, -140), (0.9, -40), (1.2, -30)),
    rot("arm_r", (0, 30), (0.45, 140), (0.9, 40), (1.2, 30)),
    rot("brow_l", (0, -6), (1.2, -6)),
    rot("brow_r", (0, 6), (1.2, 6)),
    show("mouth", (0, "mouth_open"), (0.6, "mouth_smile"), (1.0, "mouth_open")),
    *blink(0.8),
)

GIRL = Rig(
    "PX_080520_Girl_2",
    character.PATIENTS[3],
    extras=[Extra(RED_PATCH, "Red_path", "head")],
    animations={"Idel_eb_sad": SAD, "Idel_eb_happy": HAPPY},
    root_scale=SCALE,
)


def outputs():
    return build(GIRL)
