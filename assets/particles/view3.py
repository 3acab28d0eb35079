"""Particles of the ear patient: the rinsing spray of the shower pipe ("PX_080520_V3Shower.plist"),
a fan of little water drops shooting to the right from the pipe's head into the ear canal."""

import kit
from particles import NORMAL, plist_text, system
from picture import Picture


def tex_drop(s):
    kit.drop_filling(s, s.w, s.h, kit.light(kit.SKY, 0.5), 2)


SHOWER = system(
    "shower_drop",
    NORMAL,
    col=(kit.SKY, kit.light(kit.SKY, 0.6)),
    maxParticles=90,
    duration=2.5,
    particleLifespan=0.45,
    particleLifespanVariance=0.1,
    angle=8.0,
    angleVariance=14.0,
    speed=260.0,
    speedVariance=60.0,
    gravityy=-260.0,
    startParticleSize=22.0,
    startParticleSizeVariance=6.0,
    finishParticleSize=14.0,
    finishColorAlpha=0.4,
    rotationStart=-90.0,
    rotationStartVariance=10.0,
    rotationEnd=-90.0,
    rotationEndVariance=10.0,
    sourcePositionVariancey=10.0,
)


def outputs():
    return [
        Picture("particles/shower_drop.png", 32, 40, tex_drop, "particle: water drop"),
        ("PX_080520_V3Shower.plist", plist_text(SHOWER), "the shower pipe's spray of drops"),
    ]
