"""Pictures of the desktop program itself: its icon (window, menu entry, in the sizes icon themes
ask for) and the grown-ups' gate drawn over the game when something would leave it.

The icon is drawn once on a 512-point canvas and scaled; below 32 pixels the heart is left out
and the outlines are thicker, so the cross still reads as a shape.
"""

import kit
from kit import OUT, WHITE
from picture import Picture

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def icon(size):
    def draw(s):
        k = size / 512
        small = size < 32
        s.add(f'<g transform="scale({k:.5f})">')
        lw = 34 if small else 18
        kit.rrect(s, 20, 20, 472, 472, 110, kit.SKY, lw, gloss=0 if small else 0.35)
        kit.medical_cross(s, 256, 262, 330, WHITE, lw)
        if not small:
            kit.heart(s, 256, 250, 58, kit.RED, 12)
        s.add("</g>")

    return draw


def gate_dim(s):
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="#2a1030" opacity="0.62"/>')


def gate_card(s):
    kit.rrect(s, 8, 8, s.w - 16, s.h - 16, 44, kit.CREAM, 8, gloss=0)


def gate_key(s):
    kit.rrect(s, 6, 6, s.w - 12, s.h - 12, 26, kit.light(kit.SKY, 0.3), 6, gloss=0.3)


def gate_slot(s):
    kit.rrect(s, 5, 5, s.w - 10, s.h - 10, 18, WHITE, 5, gloss=0)
    s.add(f'<path d="M22,{s.h - 22} H{s.w - 22}" stroke="{kit.GREY}" stroke-width="6" stroke-linecap="round"/>')


def gate_takeback(s):
    """The take-back key: an arrow pointing left, as on a keyboard."""
    gate_key(s)
    s.add(f'<g transform="rotate(180 {s.w / 2} {s.h / 2})">')
    kit.icon_arrow(s, s.w / 2, s.h / 2, 70, 4)
    s.add("</g>")


def gate_close(s):
    kit.round_button(s, s.w / 2, s.h / 2, s.w / 2 - 6, kit.RED, 5)
    kit.icon_cross(s, s.w / 2, s.h / 2 - 2, 52, 4)


def focus_bar(s):
    """One side of the keyboard's focus ring, stretched to the side's length: a warm yellow."""
    s.add(f'<rect width="{s.w}" height="{s.h}" fill="{kit.YELLOW}"/>')


def pictures():
    P = Picture
    out = [P(f"desktop/icon_{n}.png", n, n, icon(n), "the program's icon", loose=True) for n in ICON_SIZES]
    out += [
        P("desktop/gate_dim.png", 16, 16, gate_dim, "dims the game behind the grown-ups' gate (a swatch stretched over the screen)", edges="all"),
        P("desktop/gate_card.png", 600, 860, gate_card),
        P("desktop/gate_key.png", 124, 110, gate_key),
        P("desktop/gate_takeback.png", 124, 110, gate_takeback),
        P("desktop/gate_slot.png", 104, 116, gate_slot),
        P("desktop/gate_close.png", 90, 90, gate_close),
        P("FocusBar.png", 16, 16, focus_bar, "a side of the keyboard's focus ring (a swatch stretched along it)", edges="all"),
    ]
    return out
