"""The skin patient's skeleton "PX_080520_Girl_1": the girl with itchy red patches on her face,
"Idel_eb_sad" before the treatment (worried brows, a sad mouth, scratching her cheek) and
"Idel_eb_happy" after it (bouncing, arms up). The patches are the slot "Red_path", which the
scene hides after the treatment; no animation keys its alpha.

She stands with her feet at the scene's point (382, 7) and is shown 1.56 times the kit's size, so
her face is where the magnifier is brought (about y 620). Her parts are drawn at that size on the
page so she stays sharp.

Angles are counter-clockwise (y up): raising the arm on the right of the picture is a positive
turn.
"""

import character
import kit
from character import Part
from kit import circle_el
from skeleton import Extra, Rig, anim, blink, build, move, rot, scale, show

SORE = "#e8414b"


def red_patches(s):
    """Blotchy red patches on the cheeks, the forehead and the chin, drawn in the head's box."""
    for n, (x, y, r) in enumerate(((54, 150, 24), (186, 150, 24), (150, 54, 16), (88, 62, 12), (150, 206, 13))):
        s.add(f'<path d="{kit.blob_path(x, y, r, bumps=5, amp=0.1, seed=n + 1)}" fill="{SORE}" opacity="0.55"/>')
        for k in range(3):
            a = k * 2.1 + n
            kit.flat(s, circle_el(x + r * 0.45 * (1 if k % 2 else -1) * 0.8, y + r * 0.3 * (k - 1), 3.2), "#c62a40", opacity=0.9)


PATCHES = Part("red_patches", 240, 236, 0, 392, red_patches)

SAD = anim(
    2.4,
    rot("head", (0, -3), (1.2, -7), (2.4, -3)),
    move("hip", (0, 0, 0), (1.2, 0, -5), (2.4, 0, 0)),
    scale("torso", (0, 1, 1), (1.2, 1.02, 0.97), (2.4, 1, 1)),
    rot("brow_l", (0, -14), (2.4, -14)),
    rot("brow_r", (0, 14), (2.4, 14)),
    rot("arm_l", (0, 6), (1.2, 10), (2.4, 6)),
    # the right hand comes up to scratch the itchy cheek, then goes down again
    rot("arm_r", (0, -4), (0.6, -4), (0.9, 140), (1.05, 155), (1.2, 140), (1.35, 155), (1.5, 140), (1.8, -4), (2.4, -4)),
    show("mouth", (0, "mouth_sad")),
    *blink(2.0, closed="sad_closed", length=0.15),
)

HAPPY = anim(
    1.2,
    move("hip", (0, 0, 0), (0.2, 0, -10), (0.5, 0, 34), (0.8, 0, 0), (1.2, 0, 0)),
    scale("torso", (0, 1, 1), (0.2, 1.05, 0.95), (0.5, 0.98, 1.03), (0.8, 1, 1)),
    rot("arm_l", (0, -20), (0.5, -140), (0.8, -30), (1.2, -20)),
    rot("arm_r", (0, 20), (0.5, 140), (0.8, 30), (1.2, 20)),
    rot("head", (0, 0), (0.5, 5), (1.2, 0)),
    rot("brow_l", (0, 0), (0.5, -8), (1.2, 0)),
    rot("brow_r", (0, 0), (0.5, 8), (1.2, 0)),
    show("mouth", (0, "mouth_open"), (0.9, "mouth_smile")),
    *blink(0.95),
)

GIRL = Rig(
    "PX_080520_Girl_1",
    character.PATIENTS[1],
    bones=[],
    extras=[Extra(PATCHES, "Red_path", "head", before="eye_l", region_scale=1.56)],
    animations={"Idel_eb_sad": SAD, "Idel_eb_happy": HAPPY},
    root_scale=1.56,
    page_scale=1.56,
)


def outputs():
    return build(GIRL)
