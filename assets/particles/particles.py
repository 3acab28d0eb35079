"""Particle effects: the ten reward bursts ("EventParticle1..10.plist", each over in under two
seconds) and the fourteen finale systems ("PC_Particle1..14.plist": fireworks and confetti
across the screen), with the textures they draw. Textures are white with the kit outline so the
particle colours tint them."""

import plistlib

import kit
from kit import WHITE
from picture import Picture

ADD = (770, 1)  # glows add up
NORMAL = (770, 771)

BASE = dict(
    emitterType=0, maxParticles=60, duration=0.15, particleLifespan=1.0, particleLifespanVariance=0.2,
    angle=90.0, angleVariance=180.0, speed=250.0, speedVariance=80.0,
    startParticleSize=40.0, startParticleSizeVariance=10.0, finishParticleSize=10.0, finishParticleSizeVariance=4.0,
    startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0, startColorAlpha=1.0,
    startColorVarianceRed=0.0, startColorVarianceGreen=0.0, startColorVarianceBlue=0.0, startColorVarianceAlpha=0.0,
    finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.0,
    finishColorVarianceRed=0.0, finishColorVarianceGreen=0.0, finishColorVarianceBlue=0.0, finishColorVarianceAlpha=0.0,
    rotationStart=0.0, rotationStartVariance=30.0, rotationEnd=0.0, rotationEndVariance=30.0,
    gravityx=0.0, gravityy=0.0, radialAcceleration=0.0, radialAccelVariance=0.0,
    tangentialAcceleration=0.0, tangentialAccelVariance=0.0,
    maxRadius=0.0, maxRadiusVariance=0.0, minRadius=0.0, minRadiusVariance=0.0, rotatePerSecond=0.0, rotatePerSecondVariance=0.0,
    sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
    blendFuncSource=770, blendFuncDestination=771, textureFileName="particles/star.png", positionType=0,
)
INTS = {"emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination", "positionType"}


def rgb(hexcolor):
    c = hexcolor.lstrip("#")
    return tuple(int(c[i : i + 2], 16) / 255 for i in (0, 2, 4))


def colour(d, start, finish=None, var=0.0, finish_alpha=0.0):
    r, g, b = rgb(start)
    d.update(startColorRed=r, startColorGreen=g, startColorBlue=b)
    fr, fg, fb = rgb(finish or start)
    d.update(finishColorRed=fr, finishColorGreen=fg, finishColorBlue=fb, finishColorAlpha=finish_alpha)
    d.update(startColorVarianceRed=var, startColorVarianceGreen=var, startColorVarianceBlue=var)
    return d


def system(texture, blend=NORMAL, **kw):
    d = dict(BASE)
    d.update(textureFileName=f"particles/{texture}.png", blendFuncSource=blend[0], blendFuncDestination=blend[1])
    col = kw.pop("col", None)
    if col:
        colour(d, *(col if isinstance(col, tuple) else (col,)))
    d.update(kw)
    return d


def rainbow(d):
    """Random bright colours: mid values with a wide variance."""
    d.update(startColorRed=0.75, startColorGreen=0.6, startColorBlue=0.6, startColorVarianceRed=0.3, startColorVarianceGreen=0.45, startColorVarianceBlue=0.45)
    d.update(finishColorRed=d["startColorRed"], finishColorGreen=d["startColorGreen"], finishColorBlue=d["startColorBlue"])
    return d


# Reward bursts: short emission, lifespans so that the last particle is gone before 2 s.
EVENTS = [
    ("golden star burst", system("star", col=kit.YELLOW, maxParticles=40, duration=0.1, particleLifespan=1.0, speed=320, gravityy=-420, startParticleSize=46, rotationEnd=360, rotationEndVariance=180)),
    ("hearts floating up", system("heart", col=(kit.PINK, kit.RED), maxParticles=24, duration=0.2, particleLifespan=1.2, angle=90, angleVariance=45, speed=180, startParticleSize=44, finishParticleSize=30, gravityy=60)),
    ("ring of sparkles", system("sparkle", ADD, col=(kit.YELLOW, kit.WHITE), emitterType=1, maxParticles=50, duration=0.1, particleLifespan=0.9, maxRadius=10, minRadius=170, minRadiusVariance=20, rotatePerSecond=120, startParticleSize=44, finishParticleSize=12)),
    ("confetti pop", rainbow(system("confetti", maxParticles=60, duration=0.12, particleLifespan=1.3, speed=380, speedVariance=120, gravityy=-520, startParticleSize=26, finishParticleSize=22, rotationEnd=720, rotationEndVariance=360, finishColorAlpha=0.2))),
    ("swirl of rainbow stars", rainbow(system("star", maxParticles=36, duration=0.2, particleLifespan=1.1, speed=200, tangentialAcceleration=300, startParticleSize=36, rotationEnd=540))),
    ("glitter", system("sparkle", ADD, col=(kit.SKY, kit.WHITE), maxParticles=70, duration=0.25, particleLifespan=0.8, speed=160, speedVariance=100, sourcePositionVariancex=30, sourcePositionVariancey=30, startParticleSize=34, finishParticleSize=4)),
    ("burst of pink hearts", system("heart", col=(kit.RED, kit.PINK), maxParticles=30, duration=0.1, particleLifespan=1.0, speed=300, radialAcceleration=-120, startParticleSize=40, finishParticleSize=16)),
    ("star fountain", rainbow(system("star", maxParticles=45, duration=0.3, particleLifespan=1.2, angle=90, angleVariance=25, speed=520, gravityy=-900, startParticleSize=34, rotationEnd=360))),
    ("firework of glowing dots", rainbow(system("dot", ADD, maxParticles=80, duration=0.08, particleLifespan=1.1, speed=300, speedVariance=40, gravityy=-150, startParticleSize=30, finishParticleSize=6))),
    ("big slow stars with sparkles", system("star", col=(kit.ORANGE, kit.YELLOW), maxParticles=14, duration=0.2, particleLifespan=1.5, particleLifespanVariance=0.2, speed=120, startParticleSize=70, startParticleSizeVariance=16, finishParticleSize=30, rotationEnd=180)),
]


def firework(col, **kw):
    d = dict(maxParticles=140, duration=0.1, particleLifespan=1.6, particleLifespanVariance=0.4, speed=420, speedVariance=60, gravityy=-160, startParticleSize=30, finishParticleSize=8)
    return system("dot", ADD, col=(col, kit.WHITE), **{**d, **kw})


def cannon(angle, **kw):
    d = dict(maxParticles=160, duration=0.8, particleLifespan=3.0, particleLifespanVariance=0.5, angle=angle, angleVariance=14, speed=1000, speedVariance=220, gravityy=-700, startParticleSize=28, finishParticleSize=24, rotationEnd=1080, rotationEndVariance=540)
    return rainbow(system("confetti", **{**d, **kw}, finishColorAlpha=0.3))


# Finale: together they fill the screen around the emitter point for about four seconds.
FINALE = [
    ("confetti cannon to the upper left", cannon(125)),
    ("confetti cannon to the upper right", cannon(55)),
    ("confetti cannon straight up", cannon(90, angleVariance=30)),
    ("yellow firework", firework(kit.YELLOW, sourcePositionVariancex=40, sourcePositionVariancey=40)),
    ("pink firework", firework(kit.PINK, duration=0.1, speed=520)),
    ("blue firework", firework(kit.SKY, speed=340)),
    ("sparkles over the whole screen", system("sparkle", ADD, col=(kit.YELLOW, kit.WHITE), maxParticles=120, duration=3.0, particleLifespan=0.9, particleLifespanVariance=0.3, speed=20, angleVariance=180, sourcePositionVariancex=480, sourcePositionVariancey=620, startParticleSize=44, startParticleSizeVariance=16, finishParticleSize=6)),
    ("hearts drifting up across the screen", system("heart", col=(kit.RED, kit.PINK), maxParticles=40, duration=2.5, particleLifespan=2.6, angle=90, angleVariance=10, speed=160, speedVariance=40, sourcePositionVariancex=460, sourcePositionVariancey=300, startParticleSize=50, startParticleSizeVariance=14, finishParticleSize=40, finishColorAlpha=0.0)),
    ("star shower", rainbow(system("star", maxParticles=90, duration=1.2, particleLifespan=2.4, angle=90, angleVariance=40, speed=820, speedVariance=200, gravityy=-800, startParticleSize=40, finishParticleSize=30, rotationEnd=720, sourcePositionVariancex=200))),
    ("ring of stars opening out", system("star", col=(kit.YELLOW, kit.ORANGE), emitterType=1, maxParticles=60, duration=0.1, particleLifespan=1.6, maxRadius=0, minRadius=620, minRadiusVariance=40, rotatePerSecond=40, startParticleSize=50, finishParticleSize=30)),
    ("spiral of sparkles", system("sparkle", ADD, col=(kit.PINK, kit.WHITE), emitterType=1, maxParticles=100, duration=1.5, particleLifespan=1.4, maxRadius=20, minRadius=520, rotatePerSecond=200, rotatePerSecondVariance=40, startParticleSize=40, finishParticleSize=8)),
    ("big confetti floating down", rainbow(system("confetti", maxParticles=70, duration=2.0, particleLifespan=3.2, angle=270, angleVariance=20, speed=60, gravityy=-60, sourcePositionVariancex=520, sourcePositionVariancey=600, startParticleSize=40, finishParticleSize=36, rotationEnd=900, rotationEndVariance=400, finishColorAlpha=0.0))),
    ("glitter rain", system("dot", ADD, col=(kit.YELLOW, kit.WHITE), maxParticles=150, duration=2.5, particleLifespan=1.4, angle=270, angleVariance=10, speed=240, speedVariance=80, sourcePositionVariancex=520, sourcePositionVariancey=620, startParticleSize=16, startParticleSizeVariance=8, finishParticleSize=4)),
    ("second round of fireworks", rainbow(firework(kit.WHITE, duration=0.1, particleLifespan=1.8, speed=460, sourcePositionVariancex=260, sourcePositionVariancey=260))),
]


def plist_text(d) -> str:
    data = {k: (int(v) if k in INTS else v if isinstance(v, str) else float(v)) for k, v in d.items()}
    return plistlib.dumps(data, fmt=plistlib.FMT_XML, sort_keys=True).decode()


# --- textures ------------------------------------------------------------------------------------
def tex_star(s):
    kit.star(s, 32, 34, 28, WHITE, 4, gloss=0.5)


def tex_heart(s):
    kit.heart(s, 32, 32, 26, WHITE, 4)


def tex_confetti(s):
    kit.rrect(s, 4, 4, 24, 40, 6, WHITE, 3, gloss=0.3)


def tex_sparkle(s):
    g = s.radial([(0, "#ffffff", 1), (0.4, "#ffffff", 0.5), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<circle cx="32" cy="32" r="32" fill="{g}"/>')
    d = "M32,2 Q36,28 62,32 Q36,36 32,62 Q28,36 2,32 Q28,28 32,2 Z"
    s.add(f'<path d="{d}" fill="#fff"/>')


def tex_dot(s):
    g = s.radial([(0, "#ffffff", 1), (0.35, "#ffffff", 0.9), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
    s.add(f'<circle cx="32" cy="32" r="32" fill="{g}"/>')


TEXTURES = [
    Picture("particles/star.png", 64, 64, tex_star, "particle: star"),
    Picture("particles/heart.png", 64, 64, tex_heart, "particle: heart"),
    Picture("particles/confetti.png", 32, 48, tex_confetti, "particle: confetti strip"),
    Picture("particles/sparkle.png", 64, 64, tex_sparkle, "particle: sparkle glow"),
    Picture("particles/dot.png", 64, 64, tex_dot, "particle: soft dot"),
]


def outputs():
    out = list(TEXTURES)
    out += [(f"EventParticle{i}.plist", plist_text(d), note) for i, (note, d) in enumerate(EVENTS, 1)]
    out += [(f"PC_Particle{i}.plist", plist_text(d), note) for i, (note, d) in enumerate(FINALE, 1)]
    return out


def lifetime(d) -> float:
    """Seconds until the last particle of a system is gone."""
    return d["duration"] + d["particleLifespan"] + d["particleLifespanVariance"]


assert all(lifetime(d) < 2.0 for _, d in EVENTS), "reward bursts must be over in under two seconds"
