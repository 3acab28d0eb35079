"""Particle effects of the skin patient's tools: the laser's beam (the mouth patient's laser
shoots it too). The beam is emitted at the laser's tip for as long as the scene shows it, and
its particles follow the tool (the scene sets the relative position type)."""

import kit
from particles import ADD, plist_text, system

# A short, bright beam straight up from the tip: pink-red glowing dots, narrow, fading out about
# 180 points above the tip.
LASER = system(
    "dot", ADD, col=(kit.RED, kit.PINK), maxParticles=80, duration=-1.0, particleLifespan=0.3, particleLifespanVariance=0.05,
    angle=90, angleVariance=4, speed=560, speedVariance=60, startParticleSize=30, startParticleSizeVariance=6, finishParticleSize=10,
    sourcePositionVariancex=3, positionType=1,
)


def outputs():
    return [("PX_080520_V2_LaserParticle.plist", plist_text(LASER), "laser beam from the tool's tip")]
