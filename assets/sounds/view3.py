"""Sounds of the ear patient: the pipe sucking up the water and the squish of the cream tube."""

from sound import Sound, Synth


def sounds():
    return [
        Sound(
            "PX_080520_V3WaterAbsSnd.mp3",
            "a pipe slurping up water: a bubbly gurgle that rises and ends in a pop",
            (
                Synth((0.9, "brownnoise"), ("bandpass", 700, 500, "tremolo", 16, 80, "fade", "q", 0.05, 0.9, 0.2)),
                Synth((0.8, "sine", "260-720"), ("tremolo", 22, 70, "fade", "q", 0.05, 0.8, 0.2), vol=0.5),
                Synth((0.08, "sine", "900-1500"), ("fade", 0, 0.08, 0.05), at=0.85, vol=0.6),
            ),
            level=-4,
        ),
        Sound(
            "PX_080520_V3TubeCreamSFX.mp3",
            "a soft squish of cream out of a tube",
            (
                Synth((0.35, "pinknoise"), ("lowpass", 900, "tremolo", 30, 40, "fade", "q", 0.03, 0.35, 0.2)),
                Synth((0.25, "sine", "520-240"), ("fade", 0, 0.25, 0.15), vol=0.5),
            ),
            level=-5,
        ),
    ]
