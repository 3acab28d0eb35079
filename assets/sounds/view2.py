"""Sounds of the skin patient: the laser's zap, the click of a tool set in place and the plip of
the dropper (the mouth and stomach patients use these three as well), the towel's rubbing and
the shower's splash (both loop while the tool works) and the scanner's beeps when it finds the
spot."""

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
        Sound(
            "PX_080520_V2_towelrubSFX.mp3",
            "soft towel rubbing, loops",
            (Synth((1.0, "pinknoise"), ("bandpass", 1200, 900, "tremolo", 6, 75, "fade", "q", 0.05, 1.0, 0.05)),),
            level=-7,
        ),
        Sound(
            "PX_080520_V2_ShowerSFX.mp3",
            "gentle shower splashing, loops",
            (Synth((1.4, "whitenoise"), ("highpass", 1500, "lowpass", 7000, "tremolo", 11, 25, "fade", "q", 0.05, 1.4, 0.05)),),
            level=-8,
        ),
        Sound(
            "PX_080520_V2_StomatchDetectSnd.mp3",
            "the scanner found it: three bright beeps and a happy ding",
            (Notes((("A6", 0.09), (None, 0.07), ("A6", 0.09), (None, 0.07), ("A6", 0.09), (None, 0.08), ("E6+A6", 0.35)), voice="sine", tail=0.05),),
            level=-4,
        ),
    ]
