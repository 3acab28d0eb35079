"""How a child character is built. Every character of the game (the main character, the loading
character and the five patients) is made of the same separate parts, each a small picture on a
bone, so that skeletons, portraits and scene art all draw a child the same way.

Rest pose, in points with y up and the origin between the feet:

    part        box (w x h)   centre        bone (pivot)
    leg_l/r     70 x 150      (-/+34, 75)   leg_l/r at (-/+34, 140)
    body        196 x 190     (0, 215)      torso at (0, 125)
    arm_l/r     58 x 150      (-/+88, 219)  arm_l/r at (-/+88, 268)
    hair_back   300 x 300     (0, 380)      head at (0, 295)
    head        240 x 236     (0, 392)      head
    eye_l/r     56 x 64       (-/+44, 382)  head
    brow_l/r    56 x 24       (-/+44, 430)  brow_l/r at (-/+44, 430)
    mouth       96 x 64       (0, 330)      head
    hair_front  270 x 160     (0, 470)      head

"_l" is the part on the left of the picture. Extra slots (tears, headphones, marks) sit on the
head or torso bone of the skeleton that needs them.
"""

from __future__ import annotations

from dataclasses import dataclass, field

import kit
from kit import OUT, WHITE, circle_el, ellipse_el, path_el, rrect_el
from svg import Svg, fmt


@dataclass(frozen=True)
class Character:
    name: str
    skin: str = kit.SKIN[0]
    hair: str = kit.HAIR["brown"]
    hair_style: str = "short"  # short, spiky, pigtails, bob
    shirt: str = kit.BLUE
    pants: str = kit.NAVY
    shoes: str = kit.RED
    coat: bool = False  # the doctor's white coat and stethoscope
    bow: str = kit.PINK
    iris: str = "#5a3a22"


MAIN = Character("doctor", skin=kit.SKIN[1], hair=kit.HAIR["dark"], hair_style="pigtails", shirt=kit.TEAL, pants=kit.TEAL, shoes=kit.PURPLE, coat=True, bow=kit.RED)
# The five patients, in level-select order.
PATIENTS = [
    Character("eye_boy", skin=kit.SKIN[0], hair=kit.HAIR["brown"], hair_style="short", shirt=kit.BLUE, pants=kit.NAVY, shoes=kit.RED),
    Character("skin_girl", skin=kit.SKIN[1], hair=kit.HAIR["blond"], hair_style="pigtails", shirt=kit.PINK, pants=kit.PURPLE, shoes=kit.RED, bow=kit.BLUE),
    Character("ear_boy", skin=kit.SKIN[3], hair=kit.HAIR["black"], hair_style="spiky", shirt=kit.GREEN, pants=kit.BLUE, shoes=kit.ORANGE),
    Character("mouth_girl", skin=kit.SKIN[2], hair=kit.HAIR["red"], hair_style="bob", shirt=kit.PURPLE, pants=kit.NAVY, shoes=kit.PINK),
    Character("tummy_boy", skin=kit.SKIN[4], hair=kit.HAIR["dark"], hair_style="short", shirt=kit.ORANGE, pants=kit.GREEN, shoes=kit.BLUE),
]


@dataclass
class Part:
    name: str
    w: int
    h: int
    cx: float  # centre of the box in the rest pose (y up)
    cy: float
    draw: object = field(repr=False)  # draw(svg) in the part's own box, SVG space

    def svg(self, prefix: str) -> Svg:
        s = Svg(self.w, self.h, prefix)
        self.draw(s)
        return s


BONES = [  # name, parent, rest position (world, y up)
    ("root", None, (0, 0)),
    ("hip", "root", (0, 125)),
    ("leg_l", "hip", (-34, 140)),
    ("leg_r", "hip", (34, 140)),
    ("torso", "hip", (0, 125)),
    # an arm turns about the middle of its sleeve's round top, which lies on the body's shoulder,
    # so a raised (waving) arm stays joined to the shoulder at any angle
    ("arm_l", "torso", (-88, 268)),
    ("arm_r", "torso", (88, 268)),
    ("head", "torso", (0, 295)),
    ("brow_l", "head", (-44, 430)),
    ("brow_r", "head", (44, 430)),
]

# slot name, bone, part drawn at rest; drawing order back to front
SLOTS = [
    ("hair_back", "head", "hair_back"),
    ("leg_l", "leg_l", "leg_l"),
    ("leg_r", "leg_r", "leg_r"),
    ("body", "torso", "body"),
    ("arm_l", "arm_l", "arm_l"),
    ("arm_r", "arm_r", "arm_r"),
    ("head", "head", "head"),
    ("eye_l", "head", "eye_l"),
    ("eye_r", "head", "eye_r"),
    ("brow_l", "brow_l", "brow_l"),
    ("brow_r", "brow_r", "brow_r"),
    ("mouth", "head", "mouth_smile"),
    ("hair_front", "head", "hair_front"),
]


def _leg(c: Character, side: int):
    def draw(s: Svg):
        w = 70
        kit.rrect(s, 10, 0, 50, 118, 20, c.pants, 6, gloss=0.25)
        # shoe points a little outwards
        kit.ellipse(s, w / 2 + side * 6, 130, 30, 16, c.shoes, 6, gloss=0.5)

    return draw


def _arm(c: Character, side: int):
    def draw(s: Svg):
        sleeve = WHITE if c.coat else c.shirt
        kit.rrect(s, 12, 40, 34, 80, 16, c.skin, 6, gloss=0.2)
        kit.rrect(s, 6, 4, 46, 72, 22, sleeve, 6, gloss=0.35)
        kit.circle(s, 29, 124, 21, c.skin, 6, gloss=0.35)

    return draw


def _body(c: Character):
    def draw(s: Svg):
        w, h = 196, 190
        shape = path_el(
            "M58,8 Q98,0 138,8 Q168,14 176,44 L186,168 Q188,184 170,184 L26,184 Q8,184 10,168 L20,44 Q28,14 58,8 Z"
        )
        base = WHITE if c.coat else c.shirt
        kit.body(s, shape, base, (10, 4, 176, 180), 6, 0.3)
        if c.coat:
            # shirt showing between the lapels, lapels, pocket with a red cross, stethoscope
            kit.flat(s, path_el("M72,9 L98,70 L124,9 Q98,4 72,9 Z"), c.shirt, 4)
            kit.flat(s, path_el("M72,9 L98,70 L88,120 L98,184"), "none", 5)
            s.add('<path d="M98,70 L98,184" stroke="#4a2c3f" stroke-width="4" fill="none"/>')
            kit.rrect(s, 120, 112, 40, 36, 8, kit.light(kit.SKY, 0.6), 4, gloss=0)
            kit.medical_cross(s, 140, 130, 22, kit.RED, 3)
            kit.stroke_path(s, "M70,12 Q52,80 84,110 Q98,120 112,110 Q142,80 126,12", 12)
            kit.stroke_path(s, "M70,12 Q52,80 84,110 Q98,120 112,110 Q142,80 126,12", 6, kit.NAVY)
            kit.circle(s, 98, 122, 13, kit.GREY, 4, gloss=0.7)
            for x in (50, 146):
                s.add(f'<circle cx="{x}" cy="{160}" r="5" fill="#4a2c3f"/>')
        else:
            kit.flat(s, path_el("M66,9 Q98,40 130,9 Q98,2 66,9 Z"), kit.light(base, 0.5), 4)
            kit.star(s, 98, 112, 26, kit.YELLOW, 4)

    return draw


def _head(c: Character, red_ear: bool = False):
    def draw(s: Svg):
        skin = c.skin
        kit.rrect(s, 96, 188, 48, 48, 16, kit.dark(skin, 0.12), 6, gloss=0)
        ear = kit.RED if red_ear else skin
        for x in (22, 218):
            kit.circle(s, x, 124, 24, ear, 6, gloss=0.3)
            kit.flat(s, circle_el(x, 124, 11), kit.dark(ear, 0.15))
        kit.ellipse(s, 120, 114, 104, 100, skin, 6, gloss=0.25)
        for x in (58, 182):
            kit.flat(s, ellipse_el(x, 152, 20, 12), kit.PINK, opacity=0.55)
        kit.flat(s, ellipse_el(120, 136, 10, 7), kit.dark(skin, 0.15))

    return draw


def _eye(c: Character, variant: str, look=(0.0, 0.2)):
    def draw(s: Svg):
        if variant == "closed":
            kit.stroke_path(s, "M8,34 Q28,18 48,34", 7)
        elif variant == "sad_closed":
            kit.stroke_path(s, "M8,28 Q28,44 48,28", 7)
        else:
            red = 1.0 if variant == "red" else 0.0
            kit.eye(s, 28, 32, 22, 27, look=look, lw=5, iris=c.iris, red=red)

    return draw


def _brow(c: Character, side: int):
    def draw(s: Svg):
        kit.stroke_path(s, "M10,15 Q28,6 46,15", 8, kit.dark(c.hair, 0.1))

    return draw


def _mouth(variant: str):
    def draw(s: Svg):
        if variant == "smile":
            kit.flat(s, path_el("M20,18 Q48,58 76,18 Q48,30 20,18 Z"), "#a3263f", 5)
            kit.flat(s, path_el("M36,38 Q48,48 60,38 Q48,32 36,38 Z"), "#ff7a8a")
        elif variant == "open":
            kit.flat(s, path_el("M14,14 Q48,8 82,14 Q80,60 48,60 Q16,60 14,14 Z"), "#a3263f", 5)
            kit.flat(s, path_el("M22,17 Q48,13 74,17 L72,25 Q48,22 24,25 Z"), WHITE)
            kit.flat(s, path_el("M30,50 Q48,36 66,50 Q48,60 30,50 Z"), "#ff7a8a")
        elif variant == "sad":
            kit.stroke_path(s, "M24,44 Q48,22 72,44", 7)
        elif variant == "o":
            kit.flat(s, ellipse_el(48, 34, 14, 17), "#a3263f", 5)
        elif variant == "ouch":
            kit.flat(s, path_el("M18,40 Q48,16 78,40 Q48,34 18,40 Z"), "#a3263f", 5)

    return draw


def _hair_front(c: Character):
    def draw(s: Svg):
        hc = c.hair
        if c.hair_style == "spiky":
            d = "M30,120 Q20,60 60,34 L70,6 L96,28 L124,0 L146,28 L178,8 L186,40 Q250,62 240,122 Q214,84 176,88 L160,70 L140,92 L116,72 L96,94 L80,74 Q50,84 30,120 Z"
        elif c.hair_style in ("pigtails", "bob"):
            d = "M26,128 Q14,36 135,24 Q256,36 244,128 Q232,90 200,86 Q180,66 150,92 Q138,70 116,92 Q90,66 70,88 Q38,92 26,128 Z"
        else:
            d = "M28,124 Q16,40 135,26 Q254,40 242,124 Q236,92 210,86 L196,66 L176,90 L150,68 L128,92 L104,68 L84,92 Q44,90 28,124 Z"
        kit.body(s, path_el(d), hc, (20, 0, 230, 128), 6, 0.45)
        if c.hair_style == "pigtails":
            # bows at the roots of the pigtails
            for x in (40, 230):
                kit.body(s, path_el(f"M{x},110 L{x - 26},92 L{x - 26},128 Z"), c.bow, (x - 26, 92, 26, 36), 5, 0.4)
                kit.body(s, path_el(f"M{x},110 L{x + 26},92 L{x + 26},128 Z"), c.bow, (x, 92, 26, 36), 5, 0.4)
                kit.circle(s, x, 110, 8, kit.light(c.bow, 0.2), 4, 0.4)

    return draw


def _hair_back(c: Character):
    def draw(s: Svg):
        hc = c.hair
        if c.hair_style == "pigtails":
            for x, k in ((40, -1), (260, 1)):
                d = f"M{x},120 Q{x + k * 50},150 {x + k * 40},220 Q{x + k * 30},270 {x + k * 6},280 Q{x - k * 16},230 {x - k * 6},170 Q{x - k * 10},140 {x},120 Z"
                kit.body(s, path_el(d), hc, (min(x, x + k * 50), 120, 50, 160), 6, 0.35)
        elif c.hair_style == "bob":
            d = "M40,150 Q30,40 150,36 Q270,40 260,150 L266,236 Q240,262 214,236 L86,236 Q60,262 34,236 Z"
            kit.body(s, path_el(d), hc, (34, 36, 232, 220), 6, 0.3)

    return draw


def parts(c: Character, red_ear: bool = False) -> dict[str, Part]:
    """Every picture a character is made of, by attachment name."""
    p = {
        "leg_l": Part("leg_l", 70, 150, -34, 75, _leg(c, -1)),
        "leg_r": Part("leg_r", 70, 150, 34, 75, _leg(c, 1)),
        "body": Part("body", 196, 190, 0, 215, _body(c)),
        "arm_l": Part("arm_l", 58, 150, -88, 219, _arm(c, -1)),
        "arm_r": Part("arm_r", 58, 150, 88, 219, _arm(c, 1)),
        "head": Part("head", 240, 236, 0, 392, _head(c, red_ear)),
        "brow_l": Part("brow_l", 56, 24, -44, 430, _brow(c, -1)),
        "brow_r": Part("brow_r", 56, 24, 44, 430, _brow(c, 1)),
        "hair_front": Part("hair_front", 270, 160, 0, 470, _hair_front(c)),
    }
    if c.hair_style in ("pigtails", "bob"):
        p["hair_back"] = Part("hair_back", 300, 300, 0, 380, _hair_back(c))
    for side, x in (("l", -44), ("r", 44)):
        for v in ("open", "closed", "red", "sad_closed"):
            name = f"eye_{side}" if v == "open" else f"eye_{side}_{v}"
            p[name] = Part(name, 56, 64, x, 382, _eye(c, v))
    for v in ("smile", "open", "sad", "o", "ouch"):
        p[f"mouth_{v}"] = Part(f"mouth_{v}", 96, 64, 0, 330, _mouth(v))
    return p


def nest(s: Svg, x: float, y: float, prefix: str) -> str:
    """A part's picture as a nested <svg> at (x, y) (top-left, SVG space)."""
    inner = s.text().replace("<svg ", f'<svg x="{fmt(x)}" y="{fmt(y)}" ', 1)
    return inner.replace('<?xml version="1.0"?>', "")


def draw_rest(svg: Svg, c: Character, ox: float, oy: float, scale: float = 1.0, use=None, prefix="c", red_ear=False, skip=()):
    """Draws the character in its rest pose into svg, feet centre at (ox, oy) in SVG space.
    use maps a slot to another attachment (for example {'mouth': 'mouth_sad'})."""
    use = use or {}
    ps = parts(c, red_ear)
    svg.add(f'<g transform="translate({fmt(ox)},{fmt(oy)}) scale({fmt(scale)})">')
    for slot, _bone, att in SLOTS:
        if slot in skip:
            continue
        att = use.get(slot, att)
        if att is None or att not in ps:
            continue
        part = ps[att]
        sub = part.svg(f"{prefix}{att}")
        svg.add(nest(sub, part.cx - part.w / 2, -(part.cy + part.h / 2), prefix))
    svg.add("</g>")
