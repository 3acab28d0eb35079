"""Pictures every scene shares: buttons of the overlay, the hint hand, probes, dimmer, progress
bar, the clinic background, the video button and the icon-ad frame."""

import kit
from kit import OUT, WHITE
from picture import Picture

FULL = (768, 1280)  # a full-screen picture: the tall layout shows 1280 points of the layer


def overlay_button(color, icon):
    """A round button for the top corners, as big as its picture allows with the outline and the
    ground shadow inside it: 120 points high, so the disc is over 90 points tall on screen
    after the tall layout's 0.8."""

    def draw(s):
        c = s.w / 2
        r = c - 4.5
        kit.round_button(s, c, c, r, color, 6)
        icon(s, c, c - 2, r * 1.12, 4)

    return draw


def indication(s):
    """A white glove pointing up and to the left. The pad of the fingertip is at about
    (0.1 to 0.2 of the width, 0.1 of the height from the top): the anchors the hint hand turns
    about, so the fingertip is what touches the point being shown."""
    # drawn upright with the fingertip at (0, 0), then tilted and moved so the tip lands there
    s.add('<g transform="translate(21,15) rotate(-22) scale(0.82)">')
    for x0, top in ((14, 46), (42, 52), (68, 62)):  # curled fingers behind the palm
        kit.rrect(s, x0, top, 30, 44, 15, WHITE, 6, gloss=0)
    kit.rrect(s, -24, 60, 120, 76, 32, WHITE, 6, gloss=0.35)  # palm
    kit.rrect(s, -17, 0, 34, 96, 17, WHITE, 6, gloss=0.3)  # index finger
    kit.rrect(s, -44, 80, 52, 30, 15, WHITE, 6, gloss=0)  # thumb
    kit.rrect(s, -10, 128, 96, 30, 10, kit.BLUE, 6, gloss=0.3)  # cuff
    s.add("</g>")


def close_normal(s):
    kit.circle(s, 20, 20, 17, kit.RED, 3, gloss=0.5)
    kit.icon_cross(s, 20, 20, 22, 2)


def black_bg(s):
    # A dimmer: scenes fade it in fully behind a close-up, so the room stays faintly visible.
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="#000" fill-opacity="0.6"/>')


def clinic_bg(s):
    """Treatment room: a soft wall with a pattern of little crosses and hearts, a window with sky,
    a shelf, and a warm floor. Kept calm so patients and tools stand out."""
    w, h = s.w, s.h
    wall = s.linear([(0, "#e9fbf7", 1), (1, "#c9efe6", 1)])
    s.add(f'<rect width="{w}" height="{h}" fill="{wall}"/>')
    for j in range(12):
        for i in range(7):
            x, y = 40 + i * 115 + (j % 2) * 57, 40 + j * 95
            if (i + j) % 2:
                kit.medical_cross(s, x, y, 18, "#b6e6da", 0)
            else:
                s.add(f'<path d="{kit.heart_path(x, y, 10)}" fill="#f7d4df"/>')
    # window
    kit.rrect(s, 470, 150, 230, 250, 30, kit.CREAM, 8, gloss=0)
    sky = s.linear([(0, "#8fd3ff", 1), (1, "#d6f1ff", 1)])
    s.add(f'<rect x="490" y="170" width="190" height="210" rx="18" fill="{sky}" stroke="{OUT}" stroke-width="5"/>')
    kit.cloud(s, 550, 250, 90)
    kit.cloud(s, 630, 320, 70)
    kit.circle(s, 640, 215, 24, kit.YELLOW, 4, 0.5)
    s.add(f'<path d="M585,170 L585,380 M490,275 L680,275" stroke="{OUT}" stroke-width="6"/>')
    # shelf with a first-aid box
    kit.rrect(s, 60, 330, 260, 22, 8, kit.BROWN, 6, gloss=0)
    kit.rrect(s, 90, 240, 110, 90, 16, WHITE, 6, gloss=0.3)
    kit.medical_cross(s, 145, 285, 50, kit.RED, 4)
    kit.rrect(s, 220, 270, 60, 60, 12, kit.YELLOW, 6, gloss=0.3)
    kit.heart(s, 250, 302, 16, kit.RED, 4)
    # wainscot and floor
    s.add(f'<rect x="0" y="{h - 420}" width="{w}" height="120" fill="#bfe3f7"/>')
    s.add(f'<rect x="0" y="{h - 424}" width="{w}" height="14" fill="#ffffff" stroke="{OUT}" stroke-width="5"/>')
    floor = s.linear([(0, "#ffd7a8", 1), (1, "#f2b97f", 1)])
    s.add(f'<rect x="0" y="{h - 300}" width="{w}" height="300" fill="{floor}" stroke="{OUT}" stroke-width="6"/>')
    for i in range(9):
        x = i * 110 - 60
        s.add(f'<path d="M{x + 200},{h - 300} L{x},{h}" stroke="#e3a66a" stroke-width="4"/>')


def progress_back(w, h):
    def draw(s):
        kit.rrect(s, 4, 4, w - 8, h - 8, (h - 8) / 2, WHITE, 6, gloss=0)
        gh = h - 30  # the groove the fill picture (gh - 4 high, w - 44 wide) sits in
        s.add(f'<rect x="20" y="{(h - gh) / 2}" width="{w - 40}" height="{gh}" rx="{gh / 2}" fill="#e7dcef" stroke="{OUT}" stroke-width="3"/>')

    return draw


def progress_fill(w, h, c1, c2):
    """Candy-striped fill; the bar timer uncovers it from the left."""

    def draw(s):
        clip = s.clip(f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{(h - 4) / 2}"/>')
        g = s.linear([(0, kit.light(c1, 0.35), 1), (0.5, c1, 1), (1, kit.dark(c1, 0.15), 1)])
        s.add(f'<g clip-path="{clip}"><rect width="{w}" height="{h}" fill="{g}"/>')
        for x in range(-h, w + h, 34):
            s.add(f'<path d="M{x},{h} L{x + 16},{h} L{x + 16 + h},0 L{x + h},0 Z" fill="{c2}" opacity="0.55"/>')
        s.add(f'<rect x="8" y="5" width="{w - 16}" height="{h * 0.25}" rx="{h * 0.12}" fill="#fff" opacity="0.45"/></g>')

    return draw


def icon_yt(s):
    kit.round_button(s, 50, 50, 44, kit.YELLOW, 6)
    kit.icon_tv(s, 50, 50, 58, 3)


def ad_frame(s):
    """A decorated frame with a clear window where the host draws its icon advertisement. The
    window sits 12 points above the centre, where the icon lands in every menu."""
    w, h = s.w, s.h
    wx, wy, ww, wh = (w - 100) / 2, (h - 122) / 2 - 12, 100, 122
    d = f"M14,6 H{w - 14} Q{w - 6},6 {w - 6},14 V{h - 14} Q{w - 6},{h - 6} {w - 14},{h - 6} H14 Q6,{h - 6} 6,{h - 14} V14 Q6,6 14,6 Z "
    d += f"M{wx + 12},{wy} H{wx + ww - 12} Q{wx + ww},{wy} {wx + ww},{wy + 12} V{wy + wh - 12} Q{wx + ww},{wy + wh} {wx + ww - 12},{wy + wh} H{wx + 12} Q{wx},{wy + wh} {wx},{wy + wh - 12} V{wy + 12} Q{wx},{wy} {wx + 12},{wy} Z"
    g = s.radial([(0, kit.light(kit.ORANGE, 0.4), 1), (1, kit.ORANGE, 1)])
    s.add(f'<path d="{d}" fill="{g}" fill-rule="evenodd" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>')
    for x, y in ((18, 18), (w - 18, 18)):
        kit.star(s, x, y, 14, kit.YELLOW, 3)
    kit.heart(s, w / 2, h - 20, 11, kit.RED, 3)


def touch_ripple(s):
    """A soft ring that spreads where a touch did nothing."""
    c = s.w / 2
    s.add(f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="none" stroke="{kit.light(kit.SKY, 0.3)}" stroke-width="10" opacity="0.9"/>')
    s.add(f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.9"/>')


def rub_sparkle(s):
    """A little four-pointed twinkle that pops up under a tool while it rubs."""
    c = s.w / 2
    r, k = c - 4, (c - 4) * 0.28
    d = f"M{c},{c - r} Q{c + k},{c - k} {c + r},{c} Q{c + k},{c + k} {c},{c + r} Q{c - k},{c + k} {c - r},{c} Q{c - k},{c - k} {c},{c - r} Z"
    s.add(f'<path d="{d}" fill="{kit.YELLOW}" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>')
    s.add(f'<circle cx="{c}" cy="{c}" r="{k * 0.8}" fill="#ffffff"/>')


def pictures():
    P = Picture
    return [
        P("Indication.png", 140, 170, indication),
        P("CloseNormal.png", 40, 40, close_normal),
        P("TouchRipple.png", 90, 90, touch_ripple),
        P("RubSparkle.png", 44, 44, rub_sparkle),
        P("BlackBg.png", *FULL, black_bg, edges="all"),
        # corner buttons: 116 wide so that at x 60 and 710 they stay on screen
        P("UI_Level.png", 116, 120, overlay_button(kit.NAVY, kit.icon_grid)),
        P("UI_Next.png", 116, 120, overlay_button(kit.GREEN, kit.icon_arrow)),
        P("UI_Home.png", 116, 120, overlay_button(kit.ORANGE, kit.icon_house)),
        # beside the home button (110 points to its right), so a little smaller
        P("UI_MoreGames.png", 100, 104, overlay_button(kit.PURPLE, kit.icon_tiles)),
        P("Icon_YT.png", 100, 100, icon_yt),
        P("Ad_frame_New.png", 150, 170, ad_frame),
        P("PX_080520_Cmn_BG.png", *FULL, clinic_bg, edges="all"),
        P("PX_080520_Cmn_PBBack.png", 440, 76, progress_back(440, 76)),
        P("PX_080520_Cmn_PBFrnt.png", 396, 42, progress_fill(396, 42, kit.GREEN, kit.LIME)),
    ]
