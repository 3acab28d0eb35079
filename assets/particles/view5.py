"""Particle effects of the stomach patient: red blood cells drifting slowly down behind the
stomach for as long as its screen shows. The emitter sits above the screen's top edge; the
cells are drawn in their own colours (the particle colour is white)."""

import kit
from kit import OUT
from particles import NORMAL, plist_text, system
from picture import Picture

CELL_RED = "#e8414b"


def blood_cell(s):
    """A round red cell with a soft dimple in its middle."""
    c = s.w / 2
    kit.circle(s, c, c, c - 5, CELL_RED, 3, gloss=0.35)
    s.add(f'<ellipse cx="{c}" cy="{c + 1}" rx="{c * 0.42}" ry="{c * 0.36}" fill="{kit.dark(CELL_RED, 0.18)}" opacity="0.7"/>')
    s.add(f'<ellipse cx="{c}" cy="{c + 1}" rx="{c * 0.42}" ry="{c * 0.36}" fill="none" stroke="{OUT}" stroke-width="2" opacity="0.35"/>')


# Slow cells falling across the whole width: about 14 s from the top to below the bottom.
BLOOD_CELLS = system(
    "blood_cell", NORMAL, col="#ffffff", maxParticles=26, duration=-1.0, particleLifespan=14.0, particleLifespanVariance=2.0,
    angle=270, angleVariance=8, speed=115, speedVariance=30, startParticleSize=52, startParticleSizeVariance=16,
    finishParticleSize=52, finishParticleSizeVariance=16, rotationStart=0, rotationStartVariance=180, rotationEnd=0,
    rotationEndVariance=120, sourcePositionVariancex=420, sourcePositionVariancey=60, finishColorAlpha=0.85,
)
BLOOD_CELLS.update(startColorAlpha=0.85)


def outputs():
    return [
        Picture("particles/blood_cell.png", 64, 64, blood_cell, "particle: red blood cell"),
        ("PX_080520_V5_BloodCell.plist", plist_text(BLOOD_CELLS), "blood cells drifting down"),
    ]
