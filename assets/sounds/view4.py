"""Sounds of the mouth patient: the bubble cannon of the germ game. Every other sound the scene
plays is shared (cuts, suction, cream, germ squish) or the skin patient's (laser, clip)."""

from sound import Sound, Synth


def sounds():
    return [
        Sound(
            "PX_080520_V4Mini_CanonSFX.mp3",
            "bubble cannon: a soft rising fwoop and a pop",
            (
                Synth((0.18, "sine", "220-760"), ("fade", 0, 0.18, 0.08)),
                Synth((0.08, "pinknoise"), ("bandpass", 1800, 1200, "fade", 0, 0.08, 0.06), vol=0.5),
                Synth((0.06, "sine", "900-1500"), ("fade", 0, 0.06, 0.04), at=0.14, vol=0.5),
            ),
            level=-5,
        ),
    ]
