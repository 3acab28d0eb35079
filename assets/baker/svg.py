"""A tiny SVG document builder: a body of drawing commands plus shared <defs>."""

from __future__ import annotations


def fmt(v: float) -> str:
    """Numbers without noise, so generated SVG text is stable and diff-friendly."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points) -> str:
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


class Svg:
    """One picture of w x h points. Everything is drawn in SVG space (y grows downwards)."""

    def __init__(self, w: int, h: int, prefix: str = "d"):
        self.w, self.h = w, h
        self.defs: list[str] = []
        self.body: list[str] = []
        self._prefix = prefix
        self._n = 0

    def uid(self, stem: str = "i") -> str:
        self._n += 1
        return f"{self._prefix}{stem}{self._n}"

    def add(self, *parts: str) -> None:
        self.body.extend(parts)

    def define(self, text: str) -> None:
        self.defs.append(text)

    def radial(self, stops, cx=0.38, cy=0.3, r=0.85) -> str:
        gid = self.uid("rg")
        st = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"{"" if a == 1 else f" stop-opacity={chr(34)}{fmt(a)}{chr(34)}"}/>'
            for o, c, a in stops
        )
        self.define(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">{st}</radialGradient>')
        return f"url(#{gid})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1) -> str:
        gid = self.uid("lg")
        st = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"{"" if a == 1 else f" stop-opacity={chr(34)}{fmt(a)}{chr(34)}"}/>'
            for o, c, a in stops
        )
        self.define(
            f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">{st}</linearGradient>'
        )
        return f"url(#{gid})"

    def clip(self, shape: str) -> str:
        cid = self.uid("cp")
        self.define(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f"url(#{cid})"

    def blur(self, sd: float) -> str:
        fid = self.uid("bl")
        self.define(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{fmt(sd)}"/></filter>'
        )
        return f"url(#{fid})"

    def text(self) -> str:
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
            f"{defs}{''.join(self.body)}</svg>\n"
        )
