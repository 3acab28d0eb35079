"""Particle effects of the skin patient's tools: the laser's beam (the mouth patient's laser
shoots it too), the shower's spray and the snipped hairs of the trimmer. Each is emitted for as
long as the scene shows it: the scene hides or stops it when the tool is done."""

import kit
from particles import NORMAL, plist_text, system
from picture import Picture

# A short, bright beam straight up from the tip: red glowing dots, narrow, fading out about 180
# points above the tip (drawn normally, not added, so it stays red over the pale skin). The scene
# sets the relative position type: its particles follow the tool.
LASER = system(
    "dot", NORMAL, col=("#ff2d3f", kit.PINK), maxParticles=80, duration=-1.0, particleLifespan=0.3, particleLifespanVariance=0.05,
    angle=90, angleVariance=4, speed=560, speedVariance=60, startParticleSize=30, startParticleSizeVariance=6, finishParticleSize=10,
    sourcePositionVariancex=3, positionType=1,
)

# Water from the shower's head: drops thrown up in a fan that fall back onto the face around the
# spot being washed.
SHOWER = system(
    "droplet", NORMAL, col=(kit.SKY, "#d8f3ff"), maxParticles=70, duration=-1.0, particleLifespan=0.7, particleLifespanVariance=0.15,
    angle=90, angleVariance=35, speed=260, speedVariance=70, gravityy=-700, startParticleSize=22, startParticleSizeVariance=6,
    finishParticleSize=16, sourcePositionVariancex=30, finishColorAlpha=0.3,
)

# Snipped hairs dropping from the trimmer's comb, turning as they fall.
HAIRS = system(
    "hairbit", NORMAL, col=("#3a2a2a", "#5a4a4a"), maxParticles=40, duration=-1.0, particleLifespan=0.9, particleLifespanVariance=0.2,
    angle=200, angleVariance=40, speed=120, speedVariance=50, gravityy=-500, startParticleSize=26, startParticleSizeVariance=8,
    finishParticleSize=22, rotationStart=0, rotationStartVariance=180, rotationEnd=360, rotationEndVariance=180,
    sourcePositionVariancex=20, sourcePositionVariancey=8, finishColorAlpha=0.4,
)


def tex_droplet(s):
    kit.drop(s, 16, 24, 22, "#ffffff", 3)


def tex_hairbit(s):
    kit.stroke_path(s, "M6,26 Q14,4 26,8", 5, "#ffffff")


TEXTURES = [
    Picture("particles/droplet.png", 32, 40, tex_droplet, "particle: water drop"),
    Picture("particles/hairbit.png", 32, 32, tex_hairbit, "particle: a snipped hair"),
]


def outputs():
    return TEXTURES + [
        ("PX_080520_V2_LaserParticle.plist", plist_text(LASER), "laser beam from the tool's tip"),
        ("PX_080520_V2_ShowerParticle.plist", plist_text(SHOWER), "shower spray"),
        ("PX_080520_View2_HairPar1.plist", plist_text(HAIRS), "snipped hairs falling"),
    ]
