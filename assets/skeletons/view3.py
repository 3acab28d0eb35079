"""The ear patient's skeleton "PX_080520_V3Boy": the boy with a sore red ear, big on the screen so
the magnifier can find his ear, with the headphones he puts on at the end.

The scene shows him at (385, 0) at scale 1, so the rig itself is scaled up: his ear on the right
of the picture lands at about (545, 565), under the point where the magnifier goes, and the
headphones' slot matches the picture the scene brings to (377, 708) before it shows the slot.

Slots the scene uses: "Red_path" (the redness round the sore ear, hidden once he is healed) and
"Head_phon" (the headphones, hidden until he puts them on). No animation keys their alpha: the
scene sets it. Happy, he idles and dances like the little doctor of the main screen; that dance
starts from the rest pose, so the headphones the scene hands over sit where its picture was.
Angles are counter-clockwise (y up).
"""

import importlib.util
import sys
from pathlib import Path

import character
import kit
from character import Part
from menu_characters import IDLE, MUSIC, NOTE, NOTE2
from skeleton import Extra, Rig, anim, build, move, rot, scale, show

K = 1.63  # the rig's size on screen against the kit's child
FEET_Y = -69  # where his feet are in the scene's space, below the bottom of most screens
EAR = (98, 386)  # the sore ear in the kit's child (the head part's right ear)

# Where the scene's headphones picture sits (its centre), in the child's own points.
HEADPHONES_AT = (377, 708)
HP_W, HP_H = 440, 420  # the scene's headphones picture


def child_point(x, y):
    return ((x - 385) / K, y / K - FEET_Y / K)


def red_patch(s):
    """Swollen redness round the ear, with three small 'ouch' marks."""
    c = s.w / 2
    g = s.radial([(0, "#ff4a4a", 0.85), (0.55, "#ff6b6b", 0.55), (1, "#ff6b6b", 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<circle cx="{c}" cy="{c}" r="{c}" fill="{g}"/>')
    s.add(f'<circle cx="{c}" cy="{c}" r="{c * 0.5}" fill="none" stroke="#e8414b" stroke-width="4" opacity="0.8"/>')
    for x1, y1, x2, y2 in ((c + 26, c - 28, c + 38, c - 40), (c + 32, c, c + 46, c), (c + 26, c + 28, c + 38, c + 40)):
        kit.line(s, [(x1, y1), (x2, y2)], 4, "#e8414b")


def _scene_pictures():
    """The scene's picture module, so the headphones on his head are drawn by the same code as
    the ones in the hand."""
    folder = Path(__file__).resolve().parents[1] / "pictures"
    sys.path.insert(0, str(folder))
    found = importlib.util.spec_from_file_location("assets_view3_pictures_for_rig", folder / "view3.py")
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def headphones(s):
    """The headphones on his head, at the scene picture's proportions."""
    _scene_pictures().headphones(s, s.w / 2, s.h / 2, s.w / HP_W, 7 * s.w / HP_W)


hx, hy = child_point(*HEADPHONES_AT)
RED = Part("red_path", 90, 90, EAR[0], EAR[1], red_patch)
PHONES = Part("head_phon", round(HP_W / K), round(HP_H / K), hx, hy, headphones)

SAD = anim(
    2.0,
    # the head leans to the sore side and the shoulders droop
    rot("head", (0, -4), (1.0, -8), (2.0, -4)),
    move("hip", (0, 0, 0), (1.0, 0, -5), (2.0, 0, 0)),
    scale("torso", (0, 1, 1), (1.0, 1.02, 0.97), (2.0, 1, 1)),
    rot("arm_l", (0, 4), (1.0, 7), (2.0, 4)),
    rot("arm_r", (0, -4), (1.0, -7), (2.0, -4)),
    rot("brow_l", (0, 12), (2.0, 12)),
    rot("brow_r", (0, -12), (2.0, -12)),
    # a wince on the sore side now and then
    show("eye_l", (0, "eye_l")),
    show("eye_r", (0, "eye_r"), (1.1, "eye_r_sad_closed"), (1.5, "eye_r")),
    show("mouth", (0, "mouth_sad"), (1.1, "mouth_ouch"), (1.5, "mouth_sad")),
)

BOY = Rig(
    "PX_080520_V3Boy",
    character.PATIENTS[2],
    # the music notes of the little doctor's dance, which he dances too
    bones=[("note", "head", (120, 540)), ("note2", "head", (-130, 500))],
    extras=[
        Extra(RED, "Red_path", "head", before="eye_l", region_scale=K),
        Extra(PHONES, "Head_phon", "head", region_scale=K),
        Extra(NOTE, "note", "note", alpha=0),
        Extra(NOTE2, "note2", "note2", alpha=0),
    ],
    animations={"Idel_eb_sad": SAD, "Idel_eb_happy": IDLE, "Music": MUSIC},
    root_scale=K,
    char_offset=(0, FEET_Y / K),
    page_scale=K,
)


def outputs():
    return build(BOY)
