#!/usr/bin/env python3
"""Checks the baked asset folder against what the game asks for.

    check_assets.py <group> --assets DIR --review DIR --names FILE --layout FILE

Groups: names (every required name is baked), pictures (PNGs decode at their manifest size),
sounds, particles, skeletons, layout (pictures that share a screen fit together).

Pictures packed into atlas pages are found through pictures.index: a packed picture is baked
when the index places it on a page that is baked, at its manifest size.
Prints one line per fault and exits 1 if there is any.
"""

from __future__ import annotations

import argparse
import json
import math
import plistlib
import re
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "assets" / "baker"))
from names import read_names  # noqa: E402  (the list is read as the web pack reads it)

PARTICLE_KEYS = [
    "emitterType", "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
    "speed", "speedVariance", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    "finishParticleSizeVariance", "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance", "tangentialAcceleration",
    "tangentialAccelVariance", "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond",
    "rotatePerSecondVariance", "sourcePositionVariancex", "sourcePositionVariancey", "blendFuncSource",
    "blendFuncDestination", "textureFileName", "positionType",
] + [f"{w}Color{v}{c}" for w in ("start", "finish") for c in ("Red", "Green", "Blue", "Alpha") for v in ("", "Variance")]


# --- file formats --------------------------------------------------------------------------------
def decode_png(data: bytes):
    """Decodes the PNG layout: chunk CRCs, IHDR, inflated IDAT of exactly the right length with
    valid row filters. Returns (width, height, colour type, raw rows) or raises ValueError."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG signature")
    pos, idat, ihdr, plte = 8, b"", None, None
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("truncated chunk header")
        (n,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        body = data[pos + 8 : pos + 8 + n]
        (crc,) = struct.unpack(">I", data[pos + 8 + n : pos + 12 + n])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"bad CRC in {kind!r}")
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"PLTE":
            plte = body
        elif kind == b"IEND":
            break
        pos += 12 + n
    if not ihdr:
        raise ValueError("no IHDR")
    w, h, depth, ctype, _, _, interlace = ihdr
    if depth != 8 or interlace:
        raise ValueError(f"unexpected depth {depth} / interlace {interlace}")
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = w * bpp
    if len(raw) != h * (stride + 1):
        raise ValueError("image data has the wrong length")
    for y in range(h):
        if raw[y * (stride + 1)] > 4:
            raise ValueError(f"bad filter in row {y}")
    return w, h, ctype, raw


def unfilter(png):
    """Pixel rows (top first) of a decoded PNG."""
    w, h, ctype, raw = png
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows


def png_size(data: bytes):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return struct.unpack(">II", data[16:24])


def alpha_at(png, x: int, y_from_top: int) -> int:
    w, h, ctype, raw = png
    if ctype == 6 and raw[y_from_top * (w * 4 + 1)] == 0:
        # an unfiltered row (atlas pages are written so) is read as it stands
        return raw[y_from_top * (w * 4 + 1) + 1 + x * 4 + 3]
    rows = unfilter(png)
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    if ctype == 6:
        return rows[y_from_top][x * bpp + 3]
    if ctype == 4:
        return rows[y_from_top][x * bpp + 1]
    return 255


def pixel_at(png, x: int, y_from_top: int) -> bytes:
    """The RGBA bytes of one pixel of an RGBA page."""
    w, h, ctype, raw = png
    if ctype != 6:
        raise ValueError("not an RGBA page")
    if raw[y_from_top * (w * 4 + 1)] == 0:
        at = y_from_top * (w * 4 + 1) + 1 + x * 4
        return bytes(raw[at : at + 4])
    return bytes(unfilter(png)[y_from_top][x * 4 : x * 4 + 4])


def mp3_ok(data: bytes) -> str | None:
    if len(data) < 512:
        return "too short to hold sound"
    pos = 0
    if data[:3] == b"ID3":
        size = (data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]
        pos = 10 + size
    if not (data[pos] == 0xFF and (data[pos + 1] & 0xE0) == 0xE0):
        return "no MPEG frame at the start"
    return None


def sox_samples(path: Path):
    """Mono 16-bit samples of a sound, decoded by sox (None when sox cannot read MP3 here)."""
    if not shutil.which("sox"):
        return None
    r = subprocess.run(["sox", str(path), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", "22050", "-"], capture_output=True)
    if r.returncode != 0:
        return None
    n = len(r.stdout) // 2
    return struct.unpack(f"<{n}h", r.stdout[: n * 2])


def frame_powers(samples, rate: int, frame: float = 0.02):
    """Mean square (full scale 1) of each 20 ms frame."""
    n = int(rate * frame)
    out = []
    for i in range(0, len(samples) - n + 1, n):
        part = samples[i : i + n]
        out.append(sum(v * v for v in part) / (n * 32768.0 * 32768.0))
    return out


def duck_envelope(t: float, length: float, attack: float, release: float) -> float:
    """How far the mixer has turned the others down (0 none, 1 all the way), t seconds after a
    voice of `length` seconds started; the same shape the sound backends use."""
    if t < 0:
        return 0.0
    if t < length:
        return min(1.0, t / attack) if attack > 0 else 1.0
    return max(0.0, 1.0 - (t - length) / release) if release > 0 else 0.0


def voice_margins(assets: Path, mix: dict) -> dict[str, float]:
    """Loudness of each voice over what plays with it, in dB: the music at its loudest and the
    loudest 'under' sound (a jingle) starting at the same moment, both ducked as the mixer does.
    Only the frames where the voice itself is sounding count. Powers are added, as for sounds
    that do not correlate."""
    rate, frame = 22050, 0.02
    powers = {}

    def pw(name):
        if name not in powers:
            s = sox_samples(assets / name)
            powers[name] = frame_powers(s, rate, frame) if s else []
        return powers[name]

    music = [pw(n) for n in mix.get("music", [])]
    unders = [pw(n) for n in mix.get("under", [])]
    gm = 10 ** (mix["music_gain_db"] / 10)  # power gains
    gu = 10 ** (mix["under_gain_db"] / 10)
    out = {}
    for name, v in mix["voices"].items():
        vp = pw(name)
        if not vp:
            continue
        loud = max(vp)
        active = [i for i, p in enumerate(vp) if p > loud * 1e-3]  # within 30 dB of its peak
        n = len(vp)
        # the music's loudest stretch as long as the voice
        mus = [0.0] * n
        for m in music:
            if len(m) >= n:
                best = max(range(0, len(m) - n + 1, 5), key=lambda k: sum(m[k : k + n]))
                mus = [a + b for a, b in zip(mus, m[best : best + n])]
        worst = None
        for u in unders or [[]]:
            voice = rest = 0.0
            for i in active:
                d = duck_envelope(i * frame, v["length"], mix["attack"], mix["release"])
                um = u[i] if i < len(u) else 0.0
                rest += mus[i] * (1 - d * (1 - gm)) + um * (1 - d * (1 - gu))
                voice += vp[i]
            m = 10 * math.log10(voice / max(rest, 1e-12))
            worst = m if worst is None else min(worst, m)
        out[name] = worst
    return out


def wav_frames(path: Path) -> int:
    import wave

    with wave.open(str(path)) as w:
        return w.getnframes()


# --- groups --------------------------------------------------------------------------------------
class Checker:
    def __init__(self, a):
        self.assets, self.review = a.assets, a.review
        self.names, self.directives = read_names(a.names)
        self.layout = a.layout
        self.faults: list[str] = []
        mf = self.review / "manifest.json"
        self.manifest = {e["name"]: e for e in json.loads(mf.read_text())["assets"]} if mf.exists() else {}
        self._png = {}
        # packed pictures: name -> (page, x, y, w, h, ox, oy, width, height)
        self.frames, self.pages = {}, {}
        # one-colour pictures: name -> (page, x, y, w, h, width, height), w x h texels of it
        self.swatches = {}
        index = self.assets / "pictures.index"
        for line in index.read_text().splitlines() if index.exists() else []:
            w = line.split()
            if w and w[0] == "frame" and len(w) == 11:
                self.frames[w[1]] = (w[2], *map(int, w[3:]))
            elif w and w[0] == "swatch" and len(w) == 9:
                # one colour, stretched: a frame whose every point reads the swatch's middle
                self.swatches[w[1]] = (w[2], *map(int, w[3:]))
            elif w and w[0] == "page" and len(w) == 4:
                self.pages[w[1]] = (int(w[2]), int(w[3]))

    def fault(self, msg):
        self.faults.append(msg)

    def png(self, name):
        if name not in self._png:
            self._png[name] = decode_png((self.assets / name).read_bytes())
        return self._png[name]

    def baked(self, name) -> bool:
        packed = self.frames.get(name) or self.swatches.get(name)
        return (self.assets / name).is_file() or bool(packed and (self.assets / packed[0]).is_file())

    def picture_size(self, name):
        """A picture's size as the game sees it: its frame's, or its file's header."""
        if name in self.frames:
            return tuple(self.frames[name][7:9])
        if name in self.swatches:
            return tuple(self.swatches[name][5:7])
        return png_size((self.assets / name).read_bytes())

    def picture_alpha(self, name, x, y_from_top) -> int:
        if name in self.swatches:
            page, sx, sy, sw, sh, pw, ph = self.swatches[name]
            return alpha_at(self.png(page), sx + sw // 2, sy + sh // 2) if 0 <= x < pw and 0 <= y_from_top < ph else 0
        if name not in self.frames:
            return alpha_at(self.png(name), x, y_from_top)
        page, fx, fy, fw, fh, ox, oy, _, _ = self.frames[name]
        if not (ox <= x < ox + fw and oy <= y_from_top < oy + fh):
            return 0  # trimmed away: nothing was drawn there
        return alpha_at(self.png(page), fx + x - ox, fy + y_from_top - oy)

    def names_group(self):
        if not self.manifest:
            self.fault("manifest.json is missing from the review folder")
        for n in self.names:
            if not self.baked(n):
                self.fault(f"missing: {n}")
            elif n not in self.manifest:
                self.fault(f"not in the manifest: {n}")
        for n, e in self.manifest.items():
            if not self.baked(n):
                self.fault(f"manifest lists {n} but it is not baked")
            if not e.get("source"):
                self.fault(f"manifest gives no source for {n}")

    def pictures_group(self):
        for page, size in self.pages.items():
            try:
                w, h, _, _ = self.png(page)
                if (w, h) != size:
                    self.fault(f"{page}: is {w} x {h}, the index says {size[0]} x {size[1]}")
            except (ValueError, OSError, zlib.error, KeyError) as ex:
                self.fault(f"{page}: does not decode: {ex}")
        for n, (page, x, y, w, h, ox, oy, pw, ph) in self.frames.items():
            size = self.pages.get(page)
            if not size:
                self.fault(f"{n}: its page {page} is not in the index")
            elif x < 0 or y < 0 or x + w > size[0] or y + h > size[1]:
                self.fault(f"{n}: runs off its page {page}")
            if ox < 0 or oy < 0 or ox + w > pw or oy + h > ph:
                self.fault(f"{n}: its kept part lies outside the picture")
        for n, (page, x, y, w, h, pw, ph) in self.swatches.items():
            size = self.pages.get(page)
            if not size:
                self.fault(f"{n}: its page {page} is not in the index")
            elif x < 0 or y < 0 or x + w > size[0] or y + h > size[1]:
                self.fault(f"{n}: runs off its page {page}")
            else:
                texels = {pixel_at(self.png(page), x + i, y + j) for i in range(w) for j in range(h)}
                if len(texels) != 1:
                    self.fault(f"{n}: its swatch on {page} is not one colour")
        for n, e in self.manifest.items():
            if not n.endswith(".png"):
                continue
            if n in self.frames:
                if list(self.frames[n][7:9]) != e.get("size"):
                    self.fault(f"{n}: is {self.frames[n][7]} x {self.frames[n][8]}, manifest says {e.get('size')}")
                continue
            if n in self.swatches:
                if list(self.swatches[n][5:7]) != e.get("size"):
                    self.fault(f"{n}: is {self.swatches[n][5]} x {self.swatches[n][6]}, manifest says {e.get('size')}")
                continue
            try:
                w, h, _, _ = self.png(n)
            except (ValueError, OSError, zlib.error, KeyError) as ex:
                self.fault(f"{n}: does not decode: {ex}")
                continue
            if [w, h] != e.get("size"):
                self.fault(f"{n}: is {w} x {h}, manifest says {e.get('size')}")

    def sounds_group(self):
        for n in self.manifest:
            if n.endswith(".mp3"):
                err = mp3_ok((self.assets / n).read_bytes())
                if err:
                    self.fault(f"{n}: {err}")
        for n, e in self.manifest.items():
            if e.get("kind") == "loop":
                self.loop_joins(n)
        tune = self.assets / "PX_080520_BGSFX.wav"
        if tune.exists():
            # 32 beats of 0.6 s to the sample: the loop comes round on the beat, with no gap
            frames = wav_frames(tune)
            if frames != 19.2 * 44100:
                self.fault(f"PX_080520_BGSFX.wav: {frames} samples, the tune is {int(19.2 * 44100)}")
        else:
            self.fault("PX_080520_BGSFX.wav: the background tune has no sample-exact loop")
        mixf = self.assets / "audio_mix.json"
        if not mixf.exists():
            self.fault("audio_mix.json is not baked")
            return
        mix = json.loads(mixf.read_text())
        for n in [*mix["voices"], *mix["music"], *mix["under"]]:
            if n not in self.manifest:
                self.fault(f"audio_mix.json names {n}, which is not baked")
        if not mix["voices"]:
            self.fault("audio_mix.json lists no voice")
        for n, margin in voice_margins(self.assets, mix).items():
            if margin < 6.0:
                self.fault(f"{n}: only {margin:.1f} dB over the ducked music and jingle, a voice needs 6")

    def loop_joins(self, name):
        """A looping sound clicks where its end meets its start unless both ends are quiet (they
        may rise and fall, but from and to silence)."""
        s = sox_samples(self.assets / name)
        if not s:
            self.fault(f"{name}: cannot be decoded")
            return
        k = 22  # 1 ms
        for label, part in (("start", s[:k]), ("end", s[-k:])):
            peak = max(abs(v) for v in part)
            if peak > 1500:
                self.fault(f"{name}: loud {label} ({peak}) would click when it loops")

    def particles_group(self):
        for n in self.manifest:
            if not n.endswith(".plist"):
                continue
            try:
                with open(self.assets / n, "rb") as f:
                    d = plistlib.load(f, fmt=plistlib.FMT_XML)
            except Exception as ex:  # noqa: BLE001
                self.fault(f"{n}: not an XML property list: {ex}")
                continue
            missing = [k for k in PARTICLE_KEYS if k not in d]
            if missing:
                self.fault(f"{n}: lacks keys {missing}")
            tex = d.get("textureFileName", "")
            if tex and not self.baked(tex):
                self.fault(f"{n}: texture {tex} is not baked")
            if n.startswith("EventParticle"):
                # a reward burst must be over before the next step's reward can start
                end = d.get("duration", 0) + d.get("particleLifespan", 0) + d.get("particleLifespanVariance", 0)
                if d.get("duration", 0) < 0 or end >= 2.0:
                    self.fault(f"{n}: lasts {end:.2f} s, a reward burst must end within 2 s")
            if d.get("positionType") not in (0, 1, 2):
                self.fault(f"{n}: positionType {d.get('positionType')} is not 0, 1 or 2")

    def skeletons_group(self):
        wanted = {}
        for d in self.directives:
            if d[0] in ("@animations", "@slots"):
                wanted.setdefault(d[1], {}).setdefault(d[0], []).extend(d[2:])
        for n in sorted(x for x, e in self.manifest.items() if e.get("kind") == "skeleton" and x.endswith(".json")):
            stem = n[:-5]
            try:
                skel = json.loads((self.assets / n).read_text())
            except ValueError as ex:
                self.fault(f"{n}: not JSON: {ex}")
                continue
            atlas = self.assets / f"{stem}.atlas"
            if not atlas.is_file():
                self.fault(f"{n}: no atlas {stem}.atlas")
                continue
            regions = self.atlas_regions(atlas, n)
            for slot, atts in skel.get("attachments", {}).items():
                for att, attachment in atts.items():
                    region = attachment.get("region", att)
                    if region not in regions:
                        self.fault(f"{n}: attachment {slot}/{att} has no atlas region {region}")
            anims = set(skel.get("animations", {}))
            slots = {s["name"] for s in skel.get("slots", [])}
            bones = {b["name"] for b in skel.get("bones", [])}
            for s in skel.get("slots", []):
                if s.get("bone") not in bones:
                    self.fault(f"{n}: slot {s['name']} is on unknown bone {s.get('bone')}")
            for a in wanted.get(stem, {}).get("@animations", []):
                if a not in anims:
                    self.fault(f"{n}: lacks animation {a}")
            for s in wanted.get(stem, {}).get("@slots", []):
                if s not in slots:
                    self.fault(f"{n}: lacks slot {s}")
        for stem in wanted:
            if f"{stem}.json" not in self.manifest:
                self.fault(f"skeleton {stem}.json is not baked")

    def atlas_regions(self, atlas: Path, owner: str) -> set[str]:
        """Region names of a text atlas ('page FILE' / 'region NAME X Y W H' lines); checks that
        pages are baked and that every region lies on its page."""
        regions, size = set(), None
        for line in atlas.read_text().splitlines():
            w = line.split()
            if not w or w[0].startswith("#"):
                continue
            if w[0] == "page":
                p = self.assets / w[1]
                size = png_size(p.read_bytes()) if p.is_file() else None
                if size is None:
                    self.fault(f"{owner}: atlas page {w[1]} is not baked")
            elif w[0] == "region" and len(w) == 6:
                if w[1] in regions:
                    self.fault(f"{owner}: region {w[1]} is listed twice")
                regions.add(w[1])
                x, y, rw, rh = map(int, w[2:])
                if size and (x < 0 or y < 0 or x + rw > size[0] or y + rh > size[1]):
                    self.fault(f"{owner}: region {w[1]} runs off its page")
            else:
                self.fault(f"{owner}: atlas line not understood: {line.strip()}")
        return regions

    def layout_group(self):
        def box(tok):
            m = re.match(r"^(.+)@(-?[\d.]+),(-?[\d.]+)(?:\*([\d.]+))?$", tok)
            if not m:
                raise ValueError(f"bad layout entry {tok}")
            name, x, y, k = m.group(1), float(m.group(2)), float(m.group(3)), float(m.group(4) or 1)
            w, h = self.picture_size(name)
            return name, (x - w * k / 2, y - h * k / 2, x + w * k / 2, y + h * k / 2)

        for raw in self.layout.read_text().splitlines():
            t = raw.split()
            if not t or t[0].startswith("#"):
                continue
            try:
                if t[0] == "apart":
                    boxes = [box(x) for x in t[2:]]
                    for i in range(len(boxes)):
                        for j in range(i + 1, len(boxes)):
                            (na, a), (nb, b) = boxes[i], boxes[j]
                            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                                self.fault(f"layout {t[1]}: {na} overlaps {nb}")
                elif t[0] == "inside":
                    for name, b in (box(x) for x in t[2:]):
                        if b[0] < 0 or b[2] > 768 or b[1] < -128 or b[3] > 1152:
                            self.fault(f"layout {t[1]}: {name} runs off the screen")
                elif t[0] == "high":
                    # on screen the tall layout shows a picture at 0.8 of its height
                    for name in t[2:]:
                        _, h = self.picture_size(name)
                        if h * 0.8 < float(t[1]):
                            self.fault(f"layout: {name} is {h * 0.8:g} points high on screen, under {t[1]}")
                elif t[0] == "point":
                    name = t[1]
                    px, py = (int(float(v)) for v in t[2].split(","))
                    w, h = self.picture_size(name)
                    if not (0 <= px < w and 0 <= py < h) or self.picture_alpha(name, px, h - 1 - py) < 128:
                        self.fault(f"layout: point {px},{py} of {name} is not on the drawing")
            except (OSError, ValueError) as ex:
                self.fault(f"layout line '{raw.strip()}': {ex}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("group", choices=["names", "pictures", "sounds", "particles", "skeletons", "layout"])
    ap.add_argument("--assets", type=Path, required=True)
    ap.add_argument("--review", type=Path, required=True)
    ap.add_argument("--names", type=Path, required=True)
    ap.add_argument("--layout", type=Path, required=True)
    a = ap.parse_args()
    c = Checker(a)
    getattr(c, f"{a.group}_group")()
    for f in c.faults:
        print(f"FAULT {f}")
    print(f"{a.group}: {len(c.faults)} faults")
    return 1 if c.faults else 0


if __name__ == "__main__":
    sys.exit(main())
