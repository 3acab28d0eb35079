"""The asset names the game asks for, as assets/required_names.txt lists them.

One name a line; a name with %d or %i is followed by its range "first..last", a name with %s by
the words it is filled with. Lines starting with "@" are directives about a file's contents
(a skeleton's animations and slots). The asset checks and the browser build's pack read the
list through here.
"""

from __future__ import annotations

import re
from pathlib import Path


def expand(line: str) -> list[str]:
    """'EventParticle%d.plist 1..10' -> the ten names; 'a%sb.png x y' -> axb.png, ayb.png."""
    m = re.match(r"^(.*\S)\s+(-?\d+)\.\.(-?\d+)$", line)
    if m and re.search(r"%[di]", m.group(1)):
        name, a, b = m.group(1), int(m.group(2)), int(m.group(3))
        return [re.sub(r"%[di]", str(i), name, count=1) for i in range(a, b + 1)]
    if "%s" in line:
        name, *words = line.split()
        return [name.replace("%s", w, 1) for w in words]
    return [line]


def read_names(path: Path):
    names, directives = [], []
    for raw in path.read_text().splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("@"):
            directives.append(line.split())
        else:
            names += expand(line)
    return names, directives
