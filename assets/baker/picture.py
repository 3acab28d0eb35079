"""A picture to bake: its file name, size in points (= pixels) and the function that draws it."""

from dataclasses import dataclass, field

SIDES = ("top", "bottom", "left", "right")


@dataclass
class Picture:
    name: str
    w: int
    h: int
    draw: object = field(repr=False)  # draw(svg)
    note: str = ""  # what it shows, for the manifest
    # Sides the drawing may run into: none, as a rule, since a shape that touches its picture's
    # edge is cut flat there (the asset checks look). Full-screen backgrounds fill theirs
    # ("all"); a few pieces continue under or beyond something else (say which in the note).
    edges: str = ""

    # A plain PNG of its own with straight alpha, never packed into a page: the program's icons,
    # which the desktop's menus and the window take as files.
    loose: bool = False

    # The atlas group it is packed into, when not its module's (atlas/<page>-N.png): the few
    # pictures of the very first screen sit on a small page of their own, so the first frame
    # decodes and uploads only that. A patient module's PAGES table sets it for the pictures one
    # phase alone draws ("view1.2") or several patients draw ("trays").
    page: str = ""

    def __post_init__(self):
        if self.edges == "all":
            self.edges = " ".join(SIDES)
        bad = set(self.edges.split()) - set(SIDES)
        if bad:
            raise ValueError(f"{self.name}: unknown sides {sorted(bad)}")
