"""Pictures of the menu screens: start-up loading, main screen, level select and exit popup.

Full-screen pictures are 768 x 1280 so that they still fill the screen when the tall layout
squeezes the layer to 0.8 of its height: layer y from -128 (bottom) to 1152 (top). `wy` turns a
layer y into the picture's SVG y.
"""

import character
import kit
from kit import OUT, WHITE
from picture import Picture
from shared import FULL, progress_back, progress_fill


def wy(y):
    return 1152 - y


def sky(s, top="#6ec6ff", bottom="#d8f3ff"):
    g = s.linear([(0, top, 1), (1, bottom, 1)])
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="{g}"/>')


def main_bg(s):
    """Street outside the clinic: sky, sun, clouds, hills, the clinic with its red cross, the
    road the ambulance drives along (tyres on y = 71) and the pavement in front."""
    sky(s)
    sun = s.radial([(0, "#fff7b0", 1), (1, kit.YELLOW, 1)], cx=0.5, cy=0.5)
    s.add(f'<circle cx="650" cy="150" r="120" fill="#fff3a0" opacity="0.5"/><circle cx="650" cy="150" r="80" fill="{sun}" stroke="{OUT}" stroke-width="6"/>')
    for x, y, w in ((130, 140, 200), (420, 80, 150), (300, 560, 170), (90, 660, 130)):
        kit.cloud(s, x, y, w, WHITE, 0, 0.95)
    # hills
    s.add(f'<path d="M0,{wy(420)} Q180,{wy(540)} 380,{wy(430)} T768,{wy(460)} V{wy(0)} H0 Z" fill="#8fe08a" stroke="{OUT}" stroke-width="6"/>')
    s.add(f'<path d="M0,{wy(360)} Q260,{wy(450)} 520,{wy(370)} T768,{wy(390)} V{wy(0)} H0 Z" fill="#6ccf6c" stroke="{OUT}" stroke-width="6"/>')
    # the clinic, right of centre, behind the buttons
    x0, top, base = 430, wy(760), wy(140)
    kit.rrect(s, x0, top, 330, base - top, 18, WHITE, 7, gloss=0)
    s.add(f'<rect x="{x0}" y="{top}" width="330" height="60" rx="18" fill="{kit.RED}" stroke="{OUT}" stroke-width="7"/>')
    kit.circle(s, x0 + 165, top - 10, 52, WHITE, 7, 0.4)
    kit.medical_cross(s, x0 + 165, top - 10, 64, kit.RED, 5)
    for i in range(3):
        for j in range(3):
            wx, wy_ = x0 + 30 + i * 100, top + 90 + j * 120
            s.add(f'<rect x="{wx}" y="{wy_}" width="70" height="80" rx="12" fill="#bfe6ff" stroke="{OUT}" stroke-width="5"/>')
            s.add(f'<path d="M{wx + 35},{wy_} V{wy_ + 80} M{wx},{wy_ + 40} H{wx + 70}" stroke="{OUT}" stroke-width="3"/>')
    # trees on the left
    for x, hgt in ((60, 300), (200, 250)):
        kit.rrect(s, x - 14, wy(hgt - 40), 28, 150, 10, kit.BROWN, 6, gloss=0)
        kit.circle(s, x, wy(hgt), 70, "#4fbf5a", 6, 0.3)
        kit.circle(s, x - 30, wy(hgt - 30), 40, "#5fd06a", 0, 0.3)
    # road and pavement
    s.add(f'<rect x="-10" y="{wy(150)}" width="790" height="110" fill="#8a8fa3" stroke="{OUT}" stroke-width="6"/>')
    for x in range(20, 768, 150):
        s.add(f'<rect x="{x}" y="{wy(100)}" width="80" height="12" rx="6" fill="#fff" opacity="0.85"/>')
    pave = s.linear([(0, "#f4d9a8", 1), (1, "#e8c084", 1)])
    s.add(f'<rect x="-10" y="{wy(40)}" width="790" height="200" fill="{pave}" stroke="{OUT}" stroke-width="6"/>')
    for x in range(0, 768, 96):
        s.add(f'<path d="M{x},{wy(40)} V{wy(-128)}" stroke="#d9ab6c" stroke-width="4"/>')


def title(s):
    """The game's name on a soft white plate, each letter its own bright colour."""
    w, h = s.w, s.h
    kit.shadow(s, w / 2, h - 16, w * 0.42, 12, 0.2)
    puffs = ((150, 58, 40), (250, 56, 50), (380, 56, 46), (490, 60, 38))  # tops 6 points down
    for x, y, r in puffs:
        kit.circle(s, x, y + 10, r, WHITE, 7, 0)
    kit.rrect(s, 18, 44, w - 36, h - 70, (h - 70) / 2, WHITE, 7, gloss=0)
    for x, y, r in puffs:
        kit.flat(s, kit.circle_el(x, y + 10, r - 3.5), WHITE)
    s.add(f'<rect x="24" y="56" width="{w - 48}" height="{h - 88}" rx="{(h - 88) / 2}" fill="#fff"/>')
    cols = [kit.RED, kit.ORANGE, kit.GREEN, kit.BLUE, kit.PURPLE, kit.PINK, kit.TEAL]
    kit.rainbow_text(s, w / 2 + 10, 122, "Tiny", 104, cols, 7)
    kit.rainbow_text(s, w / 2, 222, "Clinic", 112, cols[3:] + cols[:3], 7)
    kit.heart(s, 150, 80, 30, kit.RED, 5)
    kit.medical_cross(s, w - 150, 84, 54, kit.RED, 5)


def ambulance(s):
    """Ambulance facing right. Wheel arches centred on the tyre points (111, 61) and (402, 61),
    counted from the picture's bottom-left corner."""
    w, h = s.w, s.h
    ty = h - 61
    kit.shadow(s, 256, h - 14, 240, 10, 0.25)
    # body: box at the back, cab with a sloped windscreen at the front (right)
    d = f"M20,70 Q20,40 50,40 L330,40 Q350,40 360,56 L440,130 L494,150 Q512,158 512,180 L512,{ty - 6} Q512,{ty + 14} 492,{ty + 14} L28,{ty + 14} Q8,{ty + 14} 8,{ty - 6} L8,90 Q8,70 20,70 Z"
    kit.body(s, kit.path_el(d), WHITE, (8, 40, 504, ty - 26), 7, 0.35)
    s.add(f'<rect x="8" y="{ty - 52}" width="504" height="34" fill="{kit.RED}" stroke="{OUT}" stroke-width="5"/>')
    s.add(f'<path d="M354,64 L428,132 L428,170 L354,170 Z" fill="#bfe6ff" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>')
    s.add('<path d="M372,86 L392,104" stroke="#fff" stroke-width="8" stroke-linecap="round"/>')
    kit.rrect(s, 60, 80, 96, 80, 14, "#bfe6ff", 6, gloss=0.2)
    kit.circle(s, 240, 120, 50, WHITE, 6, 0)
    kit.medical_cross(s, 240, 120, 70, kit.RED, 5)
    s.add(f'<path d="M340,60 V{ty - 52}" stroke="{OUT}" stroke-width="5"/>')
    kit.rrect(s, 356, 186, 30, 10, 5, kit.GREY, 4, gloss=0)
    kit.ellipse(s, 500, 200, 10, 16, kit.YELLOW, 4, 0.6)  # head light
    # siren on the roof
    kit.rrect(s, 150, 22, 70, 22, 8, kit.GREY, 5, gloss=0)
    kit.ellipse(s, 170, 20, 16, 14, kit.BLUE, 5, 0.6)
    kit.ellipse(s, 200, 20, 16, 14, kit.RED, 5, 0.6)
    # wheel arches
    for x in (111, 402):
        s.add(f'<path d="M{x - 58},{ty + 14} A58,58 0 0 1 {x + 58},{ty + 14} Z" fill="#3a2a3a" stroke="{OUT}" stroke-width="6"/>')


def tire(s):
    c = s.w / 2
    kit.circle(s, c, c, 46, "#3b3340", 6, 0.15)
    kit.circle(s, c, c, 25, kit.GREY, 5, 0.5)
    for i in range(5):
        import math

        a = math.radians(i * 72)
        kit.flat(s, kit.circle_el(c + math.cos(a) * 14, c + math.sin(a) * 14, 4), OUT)
    kit.flat(s, kit.circle_el(c, c, 6), kit.RED, 3)
    s.add(f'<path d="M{c},{c - 45} A45,45 0 0 1 {c + 38},{c - 24}" stroke="#8d8597" stroke-width="6" fill="none" stroke-linecap="round"/>')


def big_button(color, icon, r, icon_scale=1.05):
    def draw(s):
        c = s.w / 2
        # r + half the outline above the centre and 1.05 r of shadow below it stay inside
        kit.round_button(s, c, c, r, color, max(5, r * 0.09))
        icon(s, c, c - r * 0.03, r * icon_scale, max(3, r * 0.06))

    return draw


def sound_icon(on):
    def icon(s, cx, cy, size, lw):
        kit.icon_speaker(s, cx, cy, size, lw, on)

    return icon


def loading_frame(n):
    """Three hearts; heart n is big and lifted, so the frames beat from left to right."""

    def draw(s):
        for i in range(3):
            big = i == n - 1
            kit.heart(s, 40 + i * 70, 40 - (8 if big else 0), 26 if big else 18, [kit.RED, kit.PINK, kit.ORANGE][i], 4)

    return draw


def level_bg(s):
    """Waiting room wall in a cheerful gradient with balloons and stars."""
    sky(s, "#ffd1ec", "#d9ecff")
    for x, y, r in ((120, 300, 90), (640, 520, 120), (380, 900, 100), (90, 1060, 70), (700, 1150, 80)):
        s.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.35"/>')
    for x, y, r, c in ((60, 120, 22, kit.YELLOW), (700, 80, 26, kit.ORANGE), (720, 330, 18, kit.YELLOW), (40, 560, 18, kit.ORANGE), (730, 760, 22, kit.YELLOW)):
        kit.star(s, x, y, r, c, 4)
    for x, y, c in ((40, 260, kit.RED), (735, 610, kit.BLUE)):
        s.add(f'<path d="M{x},{y + 40} Q{x - 10},{y + 90} {x + 8},{y + 140}" stroke="{OUT}" stroke-width="3" fill="none"/>')
        kit.ellipse(s, x, y, 26, 32, c, 5, 0.55)
    floor = s.linear([(0, "#c7b8ff", 1), (1, "#a993f5", 1)])
    s.add(f'<rect x="-10" y="{wy(-20)}" width="790" height="200" fill="{floor}" stroke="{OUT}" stroke-width="6"/>')


def level_title(s):
    """A red ribbon holding a first-aid heart."""
    w, h = s.w, s.h
    for k in (-1, 1):
        x = w / 2 + k * (w / 2 - 36)
        tail = f"M{x - k * 40},{h * 0.42} L{x + k * 30},{h * 0.42} L{x + k * 10},{h * 0.62} L{x + k * 30},{h * 0.84} L{x - k * 40},{h * 0.84} Z"
        kit.body(s, kit.path_el(tail), kit.dark(kit.RED, 0.15), (x - 40, h * 0.42, 70, h * 0.42), 6, 0)
    band = f"M40,{h * 0.3} Q{w / 2},{h * 0.18} {w - 40},{h * 0.3} L{w - 40},{h * 0.72} Q{w / 2},{h * 0.6} 40,{h * 0.72} Z"
    kit.body(s, kit.path_el(band), kit.RED, (40, h * 0.2, w - 80, h * 0.52), 6, 0.4)
    kit.circle(s, w / 2, h / 2, h * 0.44, WHITE, 6, 0.3)
    kit.heart(s, w / 2, h / 2 + 2, h * 0.27, kit.RED, 5)
    kit.medical_cross(s, w / 2, h / 2 - 2, h * 0.24, WHITE, 0)
    for x in (90, w - 90):
        kit.star(s, x, h * 0.47, 18, kit.YELLOW, 4)


CARD = [kit.SKY, kit.PINK, kit.LIME, kit.ORANGE, kit.TEAL]


def badge_eye(s, x, y, r):
    kit.eye(s, x, y, r * 0.62, r * 0.44, look=(0, 0), lw=4, red=1.0)


def badge_spots(s, x, y, r):
    kit.circle(s, x, y, r * 0.7, kit.SKIN[1], 4, 0.2)
    for dx, dy in ((-0.3, -0.2), (0.25, 0.1), (-0.05, 0.35)):
        kit.spot(s, x + dx * r, y + dy * r, r * 0.14, kit.RED, 2)


def badge_ear(s, x, y, r):
    d = f"M{x - r * 0.2},{y - r * 0.55} Q{x + r * 0.55},{y - r * 0.65} {x + r * 0.45},{y} Q{x + r * 0.35},{y + r * 0.35} {x + r * 0.05},{y + r * 0.6} Q{x - r * 0.3},{y + r * 0.6} {x - r * 0.25},{y + r * 0.25} Q{x - r * 0.5},{y - r * 0.3} {x - r * 0.2},{y - r * 0.55} Z"
    kit.body(s, kit.path_el(d), "#ff9b8a", (x - r * 0.5, y - r * 0.6, r, r * 1.2), 4, 0.3)
    kit.stroke_path(s, f"M{x - r * 0.05},{y - r * 0.3} Q{x + r * 0.25},{y - r * 0.3} {x + r * 0.15},{y + r * 0.05}", 4)


def badge_tooth(s, x, y, r):
    d = f"M{x - r * 0.45},{y - r * 0.35} Q{x},{y - r * 0.6} {x + r * 0.45},{y - r * 0.35} Q{x + r * 0.5},{y + r * 0.1} {x + r * 0.28},{y + r * 0.55} Q{x + r * 0.14},{y + r * 0.6} {x + r * 0.08},{y + r * 0.2} Q{x},{y + r * 0.1} {x - r * 0.08},{y + r * 0.2} Q{x - r * 0.14},{y + r * 0.6} {x - r * 0.28},{y + r * 0.55} Q{x - r * 0.5},{y + r * 0.1} {x - r * 0.45},{y - r * 0.35} Z"
    kit.body(s, kit.path_el(d), WHITE, (x - r * 0.5, y - r * 0.6, r, r * 1.2), 4, 0.4)
    kit.flat(s, kit.circle_el(x + r * 0.15, y - r * 0.15, r * 0.12), kit.BROWN)


def badge_tummy(s, x, y, r):
    kit.germ(s, x, y, r * 0.45, kit.GREEN, seed=3, lw=3)


BADGES = [badge_eye, badge_spots, badge_ear, badge_tooth, badge_tummy]
FACES = [
    {"eye_l": "eye_l_red", "eye_r": "eye_r_red", "mouth": "mouth_sad"},
    {"mouth": "mouth_ouch"},
    {"mouth": "mouth_sad"},
    {"mouth": "mouth_open"},
    {"mouth": "mouth_ouch", "eye_l": "eye_l_sad_closed", "eye_r": "eye_r_sad_closed"},
]


def patient_button(n):
    """A picture card of patient n: head and shoulders with a sad face, and a round badge showing
    what hurts."""

    def draw(s):
        w, h = s.w, s.h
        c = character.PATIENTS[n - 1]
        kit.shadow(s, w / 2, h - 14, w / 2 - 14, 10, 0.25)
        card = kit.rrect_el(8, 8, w - 16, h - 24, 36)
        kit.body(s, card, CARD[n - 1], (8, 8, w - 16, h - 24), 0, 0.25)
        clip = s.clip(card)
        s.add(f'<g clip-path="{clip}">')
        s.add(f'<circle cx="{w * 0.42}" cy="{h * 0.55}" r="{h * 0.42}" fill="#fff" opacity="0.35"/>')
        use = dict(FACES[n - 1])
        character.draw_rest(s, c, w * 0.42, h * 1.55, 0.7, use=use, prefix=f"p{n}", red_ear=(n == 3), skip=("leg_l", "leg_r"))
        if n == 2:
            for dx, dy in ((-46, -6), (40, -12), (30, 24), (-30, 22)):
                kit.spot(s, w * 0.42 + dx, h * 0.64 + dy, 6, kit.RED, 2)
        if n == 1:
            kit.drop(s, w * 0.42 - 56, h * 0.7, 16, kit.SKY, 3)
        s.add("</g>")
        s.add(f'<rect x="8" y="8" width="{w - 16}" height="{h - 24}" rx="36" fill="none" stroke="{OUT}" stroke-width="7"/>')
        bx, by, br = w - 62, h - 76, 46
        kit.circle(s, bx, by, br, WHITE, 6, 0.3)
        BADGES[n - 1](s, bx, by, br)

    return draw


def popup_bg(s):
    """Dims the paused scene and holds a panel at the bottom for the question and its buttons;
    the middle stays free for the banner the host shows."""
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="#2a1030" opacity="0.55"/>')
    top, bottom = wy(350), wy(0)
    kit.shadow(s, 384, bottom + 10, 360, 16, 0.3)
    kit.rrect(s, 14, top, 740, bottom - top, 48, kit.CREAM, 8, gloss=0.2)
    s.add(f'<rect x="34" y="{top + 20}" width="700" height="{bottom - top - 40}" rx="34" fill="none" stroke="{kit.ORANGE}" stroke-width="6" stroke-dasharray="2 18" stroke-linecap="round"/>')


def popup_text(s):
    """'Leave?': the door of the room with an arrow going out of it, and a big question mark."""
    s.add('<g transform="translate(-69,-7) scale(1.15)">')
    kit.rrect(s, 120, 10, 70, 96, 10, kit.BROWN, 6, gloss=0.2)
    kit.rrect(s, 128, 18, 54, 84, 8, kit.light(kit.SKY, 0.4), 4, gloss=0)
    s.add(f'<path d="M128,18 L168,30 L168,96 L128,102 Z" fill="{kit.ORANGE}" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>')
    kit.flat(s, kit.circle_el(160, 64, 5), OUT)
    kit.icon_arrow(s, 250, 58, 90, 5)
    kit.text(s, 360, 100, "?", 110, kit.PURPLE, 7)
    s.add("</g>")


# The start screen's pictures (the main screen shows its background and title too): a page of
# their own, the only one the first frame waits for.
START = "start"


def pictures():
    P = Picture
    out = [
        P("PX_080520_MS_BG.png", *FULL, main_bg, edges="all", page=START),
        P("PX_080520_MS_Title.png", 640, 260, title, page=START),
        P("PX_080520_MS_Ambulance.png", 520, 300, ambulance),
        P("PX_080520_MS_Tire.png", 100, 100, tire),
        P("PX_080520_MS_Play.png", 200, 200, big_button(kit.GREEN, kit.icon_play, 90)),
        P("PX_080520_MS_SoundOn.png", 110, 110, big_button(kit.BLUE, sound_icon(True), 49, 1.1)),
        P("PX_080520_MS_SoundOff.png", 110, 110, big_button(kit.GREY, sound_icon(False), 49, 1.1)),
        P("PX_080520_MS_MoreBtn.png", 110, 110, big_button(kit.PINK, kit.icon_tiles, 49, 1.0)),
        P("load_progress_back.png", 560, 80, progress_back(560, 80), page=START),
        P("load_Progress_Bar_Up.png", 516, 46, progress_fill(516, 46, kit.ORANGE, kit.YELLOW), page=START),
        P("PX_080520_Lvl_BG.png", *FULL, level_bg, edges="all"),
        P("PX_080520_Lvl_Title.png", 320, 130, level_title),
        P("AdPopupBG.png", *FULL, popup_bg, edges="all"),
        P("AdPopupYesBtn.png", 160, 160, big_button(kit.GREEN, kit.icon_tick, 72, 1.0)),
        P("AdPopupNoBtn.png", 160, 160, big_button(kit.RED, kit.icon_cross, 72, 1.0)),
        P("AdPopupMoreBtn.png", 160, 160, big_button(kit.PURPLE, kit.icon_tiles, 72, 0.95)),
        P("AdPopupText.png", 460, 120, popup_text),
    ]
    out += [P(f"load_loading_ani_{n}.png", 220, 80, loading_frame(n), page=START) for n in (1, 2, 3)]
    out += [P(f"PX_080520_Lvl_LvlBtn{n}.png", 300, 260, patient_button(n)) for n in range(1, 6)]
    return out
