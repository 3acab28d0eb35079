"""The eye patient's skeleton "PX_080520_V1Boy": the boy with red, sore eyes, playing "Sad" in
the intro. Built from the kit's child like the menu characters.

Angles are counter-clockwise (y up): the head droops towards his right (a positive turn) and
the arms hang close to the body.
"""

import character
import kit
from character import Part
from skeleton import Extra, Rig, alpha, anim, build, move, rot, scale, show


def tear(s):
    kit.drop(s, 14, 22, 20, kit.SKY, 3)


TEAR = Part("tear", 28, 36, -58, 350, tear)

SAD = anim(
    2.0,
    rot("head", (0, 4), (1.0, 8), (2.0, 4)),
    move("hip", (0, 0, 0), (1.0, 0, -6), (2.0, 0, 0)),
    scale("torso", (0, 1, 1), (1.0, 1.02, 0.97), (2.0, 1, 1)),
    rot("arm_l", (0, 4), (1.0, 8), (2.0, 4)),
    rot("arm_r", (0, -4), (1.0, -8), (2.0, -4)),
    rot("brow_l", (0, 12), (2.0, 12)),
    rot("brow_r", (0, -12), (2.0, -12)),
    show("eye_l", (0, "eye_l_red"), (1.3, "eye_l_sad_closed"), (1.45, "eye_l_red")),
    show("eye_r", (0, "eye_r_red"), (1.3, "eye_r_sad_closed"), (1.45, "eye_r_red")),
    show("mouth", (0, "mouth_sad")),
    alpha("tear", (0, 0), (0.3, 1), (1.6, 1), (2.0, 0)),
    move("tear", (0, 0, 0), (2.0, 0, -50)),
)

BOY = Rig(
    "PX_080520_V1Boy",
    character.PATIENTS[0],
    bones=[("tear", "head", (-58, 350))],
    extras=[Extra(TEAR, "tear", "tear", alpha=0)],
    animations={"Sad": SAD},
)


def outputs():
    return build(BOY)
