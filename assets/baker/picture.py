"""A picture to bake: its file name, size in points (= pixels) and the function that draws it."""

from dataclasses import dataclass, field


@dataclass
class Picture:
    name: str
    w: int
    h: int
    draw: object = field(repr=False)  # draw(svg)
    note: str = ""  # what it shows, for the manifest
    # A plain PNG of its own with straight alpha, never packed into a page: the program's icons,
    # which the desktop's menus and the window take as files.
    loose: bool = False
