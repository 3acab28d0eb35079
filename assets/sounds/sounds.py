"""Recipes of the menu and shared sounds: clicks, whooshes, jingles, cheers, patient voices and
the background tune. Times in seconds; notes as 'C5' (see baker/sound.py)."""

from sound import BOY_VOICE, CHEER_VOICE, GIRL_VOICE, MUSIC, UNDER, Notes, Sound, Speak, Synth

BEAT = 0.6  # 100 beats a minute
Q, E, H = BEAT, BEAT / 2, BEAT * 2

GIRL, BOY = GIRL_VOICE, BOY_VOICE


def sparkle(at=0.0, vol=0.35, root="C6"):
    """A quick rising glitter of bell tones laid under cheers and rewards."""
    from sound import semitones

    base = semitones(root)
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]

    def n(k):
        s = base + k + 9  # from C
        return f"{names[s % 12]}{4 + s // 12}"

    return Notes(tuple((n(k), 0.07) for k in (0, 4, 7, 12, 16)) + ((n(19), 0.3),), voice="sine", at=at, vol=vol, tail=0.2)


def jingle(i: int) -> Sound:
    """Twelve short completion jingles: rising arpeggios in different keys and voices, each
    ending on a held chord with a sparkle."""
    keys = ["C5", "D5", "E5", "F5", "G5", "A4", "C5", "D5", "E5", "F5", "G5", "Bb4"]
    voices = ["pluck", "sine", "triangle", "pluck", "square", "pluck", "triangle", "sine", "pluck", "triangle", "pluck", "sine"]
    patterns = [(0, 4, 7, 12), (0, 7, 12, 16), (0, 4, 7, 4, 12), (7, 4, 7, 12), (0, 2, 4, 7, 12), (0, 12, 7, 16)]
    from sound import semitones

    root = semitones(keys[i - 1])
    names = ["A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"]

    def nm(s):  # semitones from A4 -> note name
        octave = 4 + (s + 9) // 12
        return f"{names[s % 12]}{octave}"

    pat = patterns[(i - 1) % len(patterns)]
    step = 0.09 if i % 2 else 0.11
    notes = tuple((nm(root + k), step) for k in pat)
    chord = f"{nm(root)}+{nm(root + 4)}+{nm(root + 7)}+{nm(root + 12)}"
    voice = voices[i - 1]
    quiet = 0.45 if voice in ("square",) else 1.0
    return Sound(
        f"EventCompleteSFX{i}.mp3",
        f"completion jingle {i}: {voice} arpeggio in {keys[i - 1][:-1]}",
        (
            Notes(notes + ((chord, 0.55),), voice=voice, vol=quiet, tail=0.3),
            sparkle(at=len(notes) * step, vol=0.3, root=nm(root + 12)),
        ),
        master=("reverb", 25),
        level=-3,
        duck=UNDER,
    )


CHEERS = [
    "Great job!", "Well done!", "Super!", "Awesome!", "Yay!", "Fantastic!", "Good job!", "Wonderful!",
    "Excellent!", "Amazing!", "Brilliant!", "You did it!", "Hooray!", "Perfect!", "Nice work!", "Wow, cool!",
]

PATIENT_LINES = [  # what each patient says when picked on the level select
    ("My eyes hurt!", BOY),
    ("My face is itchy!", GIRL),
    ("My ear hurts!", BOY),
    ("Ouch, my mouth!", GIRL),
    ("My tummy hurts!", BOY),
]


def cheer(i: int) -> Sound:
    text = CHEERS[i - 1]
    return Sound(
        f"vac_snd_{i}.mp3",
        f'cheer: "{text}"',
        # the glitter follows the words: laid under them it hides the consonants
        (Speak(text, at=0.05, **CHEER_VOICE), sparkle(at=0.85, vol=0.22, root=["C6", "D6", "E6", "G5"][i % 4])),
        level=-1,
    )


def patient(i: int) -> Sound:
    text, voice = PATIENT_LINES[i - 1]
    return Sound(f"PX_080520_Lvl_LvlBtn{i}SFX.mp3", f'patient {i}: "{text}"', (Speak(text, **voice),), level=-1)


def background() -> Sound:
    """A gentle music-box tune over soft bass, C - Am - F - G twice (19.2 s). Every note fades
    out at its end and the tune starts from silence, so it loops without a click; its WAV twin
    is exactly 19.2 s long, so it loops without a gap."""
    melody = (
        ("E5", Q), ("G5", Q), ("C6", Q), ("G5", Q),
        ("A5", Q), ("G5", E), ("E5", E), ("C5", H),
        ("F5", Q), ("A5", Q), ("C6", Q), ("A5", Q),
        ("G5", E), ("A5", E), ("G5", E), ("F5", E), ("E5", Q), ("D5", Q),
        ("E5", Q), ("G5", Q), ("C6", Q), ("E6", Q),
        ("D6", Q), ("C6", E), ("A5", E), ("C6", H),
        ("A5", Q), ("G5", Q), ("F5", Q), ("A5", Q),
        ("G5", Q), ("D5", Q), ("C5", H),
    )
    bass = tuple((n, H) for n in ("C3", "G3", "A2", "E3", "F2", "C3", "G2", "D3") * 2)
    chords = tuple((c, Q) for c in ("C4+E4+G4", "C4+E4+G4", "A3+C4+E4", "A3+C4+E4", "F3+A3+C4", "F3+A3+C4", "G3+B3+D4", "G3+B3+D4") for _ in range(2))
    return Sound(
        "PX_080520_BGSFX.mp3",
        "background tune, loops",
        (
            Notes(melody, voice="pluck", vol=0.9, tail=0.12),
            Notes(bass, voice="sine", vol=0.6, tail=0.3),
            Notes(tuple((c, d) for c, d in chords), voice="triangle", vol=0.22, tail=0.25),
        ),
        master=("lowpass", 5000, "fade", "t", 0.02, 19.2, 0.05),
        level=-4,
        bitrate=112,
        loop=True,
        duck=MUSIC,
    )


def sounds():
    out = [
        Sound("tapbutton.mp3", "soft pop of a small button", (Synth((0.07, "sine", "900-300"), ("fade", 0, 0.07, 0.05)),)),
        # A touch that does nothing: a quiet, low "boop", unlike every step's sound.
        Sound("Soft Tap.mp3", "soft low boop of a touch that does nothing", (Synth((0.12, "sine", "330-260"), ("fade", "q", 0.01, 0.12, 0.08)),), level=-8),
        Sound("Tap Button.mp3", "bubbly tap", (Synth((0.09, "sine", "500-1400"), ("fade", 0, 0.09, 0.04)), Synth((0.02, "pinknoise"), ("highpass", 3000), vol=0.3))),
        Sound("Other button.mp3", "wooden click", (Synth((0.08, "pluck", "%10"), ("fade", 0, 0.08, 0.05)), Synth((0.015, "whitenoise"), ("bandpass", 2500, 800), vol=0.5))),
        Sound("entry_sfx.mp3", "whoosh in (rising)", (Synth((0.45, "pinknoise"), ("bandpass", 1400, 1200, "flanger", "fade", "q", 0.2, 0.45, 0.2)), Synth((0.45, "sine", "250-900"), ("fade", "q", 0.2, 0.45, 0.2), vol=0.25))),
        Sound("exit_sfx.mp3", "whoosh out (falling)", (Synth((0.45, "pinknoise"), ("bandpass", 1000, 1200, "flanger", "fade", "q", 0.15, 0.45, 0.25)), Synth((0.45, "sine", "900-250"), ("fade", "q", 0.15, 0.45, 0.25), vol=0.25))),
        Sound("ZoomIn2.mp3", "pop up (rising bloop)", (Synth((0.25, "sine", "300-1000"), ("fade", "q", 0.02, 0.25, 0.1)), Synth((0.25, "triangle", "600-2000"), ("fade", "q", 0.02, 0.25, 0.1), vol=0.3))),
        Sound("ZoomOut1.mp3", "shrink away (falling bloop)", (Synth((0.25, "sine", "1000-300"), ("fade", "q", 0.02, 0.25, 0.1)), Synth((0.25, "triangle", "2000-600"), ("fade", "q", 0.02, 0.25, 0.1), vol=0.3))),
        Sound(
            "Level Complete particle.mp3",
            "finale fanfare with fireworks glitter",
            (
                Notes((("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.24), ("G5", 0.12), ("C6+E6+G6", 0.9)), voice="triangle", tail=0.5),
                Notes((("C4", 0.36), ("G3", 0.36), ("C4+G4", 0.9)), voice="sine", vol=0.6, tail=0.5),
                sparkle(at=0.6, vol=0.35, root="C6"),
                sparkle(at=1.0, vol=0.3, root="G6"),
                Synth((0.6, "pinknoise"), ("highpass", 4000, "tremolo", 18, 90, "fade", "q", 0.05, 0.6, 0.4), at=0.7, vol=0.25),
            ),
            master=("reverb", 30),
            duck=UNDER,
        ),
        Sound(
            "PX_080520_MS_Title1.mp3",
            "title drops in: rising slide and a ta-da chord",
            (Synth((0.5, "triangle", "200-800"), ("fade", "q", 0.02, 0.5, 0.1)), Notes((("C5+E5+G5+C6", 0.7),), voice="pluck", at=0.5, tail=0.4), sparkle(at=0.5, vol=0.3)),
            master=("reverb", 20),
        ),
        Sound(
            "PX_080520_MS_Title2.mp3",
            "title tapped: boing boing",
            (Synth((0.35, "sine", "500-180"), ("tremolo", 14, 60, "fade", 0, 0.35, 0.1)), Synth((0.35, "sine", "550-200"), ("tremolo", 14, 60, "fade", 0, 0.35, 0.1), at=0.45)),
        ),
        Sound("PX_080520_Cmn_BubBlast.mp3", "bubble pops", (Synth((0.06, "sine", "400-1800"), ("fade", 0, 0.06, 0.03)), Synth((0.04, "whitenoise"), ("bandpass", 3000, 2000, "fade", 0, 0.04, 0.03), at=0.04, vol=0.5))),
        Sound("PX_080520_Cmn_PowerUpSFX.mp3", "power up: quick rising notes", (Notes((("C5", 0.06), ("E5", 0.06), ("G5", 0.06), ("C6", 0.14)), voice="square", tail=0.05),), level=-4),
        Sound("PX_080520_Cmn_PowerDownSFX.mp3", "power down: falling wobble", (Synth((0.45, "square", "700-150"), ("tremolo", 10, 40, "lowpass", 2500, "fade", 0, 0.45, 0.15)),), level=-4),
        Sound(
            "PX_080520_Cmn_TabletEatSFX.mp3",
            "crunch crunch and a gulp",
            (Synth((0.09, "brownnoise"), ("highpass", 600, "fade", 0, 0.09, 0.06)), Synth((0.09, "brownnoise"), ("highpass", 600, "fade", 0, 0.09, 0.06), at=0.18), Synth((0.2, "sine", "260-120"), ("fade", "q", 0.02, 0.2, 0.1), at=0.4)),
        ),
        Sound("PX_080520_Cmn_TrimmerSnd.mp3", "buzzing trimmer", (Synth((1.0, "sawtooth", 120), ("tremolo", 30, 40, "lowpass", 1800, "fade", 0.05, 1.0, 0.1)),), level=-4),
        Sound("PX_080520_Cmn_WaterOutSFX.mp3", "water gurgles away", (Synth((1.6, "brownnoise"), ("lowpass", 700, "tremolo", 7, 80, "fade", "q", 0.1, 1.6, 0.5)), Synth((1.6, "sine", "400-120"), ("tremolo", 9, 70, "fade", "q", 0.1, 1.6, 0.5), vol=0.3))),
        Sound("PX_080520_Comn_CutSFX.mp3", "snip snip", (Synth((0.05, "whitenoise"), ("highpass", 4000, "fade", 0, 0.05, 0.04)), Synth((0.05, "whitenoise"), ("highpass", 4000, "fade", 0, 0.05, 0.04), at=0.14), Synth((0.03, "pluck", "%27"), at=0.14, vol=0.5))),
        Sound("PX_080520_Comn_GermKillSnd.mp3", "squish and zap of a germ", (Synth((0.25, "sine", "1400-150"), ("fade", 0, 0.25, 0.1)), Synth((0.2, "brownnoise"), ("lowpass", 900, "fade", 0, 0.2, 0.15), vol=0.6))),
        Sound("PX_080520_Comn_TubeSFX.mp3", "cream squeezed from a tube", (Synth((0.4, "pinknoise"), ("lowpass", 1200, "fade", "q", 0.05, 0.4, 0.2)), Synth((0.4, "sine", "180-420"), ("fade", "q", 0.05, 0.4, 0.2), vol=0.5))),
        Sound("PX_080520_Comn_WaterSuckSFX.mp3", "slurp of a suction tube", (Synth((0.6, "sine", "200-900"), ("tremolo", 20, 50, "fade", "q", 0.05, 0.6, 0.2)), Synth((0.6, "pinknoise"), ("bandpass", 900, 600, "fade", "q", 0.05, 0.6, 0.2), vol=0.5))),
        background(),
    ]
    out += [jingle(i) for i in range(1, 13)]
    out += [cheer(i) for i in range(1, 17)]
    out += [patient(i) for i in range(1, 6)]
    return out
