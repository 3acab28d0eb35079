"""A picture to bake: its file name, size in points (= pixels) and the function that draws it."""

from dataclasses import dataclass, field


@dataclass
class Picture:
    name: str
    w: int
    h: int
    draw: object = field(repr=False)  # draw(svg)
    note: str = ""  # what it shows, for the manifest
