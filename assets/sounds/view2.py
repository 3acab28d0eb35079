"""Sounds of the skin patient: the laser's zap, the click of a tool set in place and the plip of
the dropper (the mouth and stomach patients use these three as well)."""

from sound import Notes, Synth, Sound


def sounds():
    return [
        Sound(
            "PX_080520_V2_LaserSfx.mp3",
            "friendly laser zap: a quick falling pew with a little sparkle",
            (
                Synth((0.22, "sine", "1800-500"), ("tremolo", 40, 30, "fade", 0, 0.22, 0.1)),
                Synth((0.22, "square", "900-250"), ("lowpass", 2500, "fade", 0, 0.22, 0.1), vol=0.25),
                Notes((("E7", 0.05), ("B7", 0.1)), voice="sine", at=0.12, vol=0.3, tail=0.06),
            ),
            level=-4,
        ),
        Sound(
            "PX_080520_PluckerPut.mp3",
            "a tool clicks into place: soft tick and a small pop",
            (Synth((0.025, "whitenoise"), ("bandpass", 2500, 1500, "fade", 0, 0.025, 0.015)), Synth((0.09, "sine", "500-950"), ("fade", 0, 0.09, 0.05), at=0.02, vol=0.7)),
            level=-4,
        ),
        Sound(
            "PX_080520_V2_DropSfx.mp3",
            "a drop of medicine lands: plip",
            (Synth((0.1, "sine", "1500-600"), ("fade", 0, 0.1, 0.05)), Synth((0.07, "sine", "700-1300"), ("fade", 0, 0.07, 0.05), at=0.08, vol=0.4)),
        ),
    ]
