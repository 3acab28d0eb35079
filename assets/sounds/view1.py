"""Sounds of the eye patient: plucker click, dropper plip, rubbing loops, injection, and the
yes / no answers of the tapping game."""

from sound import Notes, Synth, Sound


def sounds():
    return [
        Sound(
            "PX_080520_V3PluckerSnd.mp3",
            "springy clip: a small metal click and a boing",
            (Synth((0.03, "whitenoise"), ("highpass", 3500, "fade", 0, 0.03, 0.02)), Synth((0.3, "sine", "700-350"), ("tremolo", 18, 50, "fade", 0, 0.3, 0.15), at=0.03, vol=0.6)),
        ),
        Sound(
            "PX_080520_V1DropperSound.mp3",
            "plip of a water drop",
            (Synth((0.12, "sine", "1800-500"), ("fade", 0, 0.12, 0.06)), Synth((0.08, "sine", "900-1500"), ("fade", 0, 0.08, 0.05), at=0.1, vol=0.5)),
        ),
        Sound(
            "PX_080520_V1TissueRubbing.mp3",
            "soft tissue rubbing, loops",
            (Synth((1.2, "pinknoise"), ("bandpass", 1800, 1400, "tremolo", 5, 70, "fade", "q", 0.05, 1.2, 0.05)),),
            level=-6,
            loop=True,
        ),
        Sound(
            "PX_080520_V1EarbudSnd.mp3",
            "quick cotton-bud swishes, loops",
            (Synth((1.0, "whitenoise"), ("bandpass", 3000, 2000, "tremolo", 8, 80, "fade", "q", 0.05, 1.0, 0.05)),),
            level=-7,
            loop=True,
        ),
        Sound(
            "PX_080520_V1InjectionSnd.mp3",
            "gentle push of the syringe: a soft pssst and a bubble",
            (Synth((0.35, "pinknoise"), ("highpass", 2500, "fade", "q", 0.03, 0.35, 0.2)), Synth((0.1, "sine", "400-1200"), ("fade", 0, 0.1, 0.05), at=0.3, vol=0.5)),
        ),
        Sound(
            "PX_080520_V1YesSound.mp3",
            "right object: bright two-note ding",
            (Notes((("E6", 0.08), ("B6", 0.2)), voice="sine", tail=0.12),),
            level=-3,
        ),
        Sound(
            "PX_080520_V1NoSound.mp3",
            "wrong object: low buzzy bonk",
            (Synth((0.25, "square", "220-140"), ("lowpass", 1500, "fade", 0, 0.25, 0.1)),),
            level=-6,
        ),
    ]
