#!/usr/bin/env python3
"""Writes each patient module's PAGES table (assets/pictures/viewN.py): which atlas group each of
its pictures is packed into, from a record of what every phase of every patient uses.

    TC_PICTURE_USE=/tmp/use.txt build/default/tests/tools/tools_phase_pages_tests
    tools/phase_pages.py /tmp/use.txt build/default/assets-review/manifest.json [--write]

A picture that one phase alone uses goes to that phase's group ("view1.2"), one that several
patients use to "trays", and every other one (several phases of its patient, or none seen in
the play) stays on its module's common pages. Pictures of the menu and shared modules are left
alone. Without --write it prints the tables and the size of each group.
"""
import json
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BEGIN = "# Atlas groups by phase: written by tools/phase_pages.py from a play of every patient."
END = "# (end of the atlas groups)"


def main(argv):
    use_file, manifest_file = argv[1], argv[2]
    write = "--write" in argv
    assets = json.loads(Path(manifest_file).read_text())["assets"]
    module = {a["name"]: Path(a["source"]).stem for a in assets if a["kind"] == "picture"}
    area = {a["name"]: a["size"][0] * a["size"][1] for a in assets if a["kind"] == "picture"}
    used = defaultdict(set)  # picture -> {(patient, phase)}
    for line in Path(use_file).read_text().splitlines():
        scene, phase, name = line.split(" ", 2)
        used[name].add((int(scene[4:]), int(phase)))

    tables = defaultdict(lambda: defaultdict(list))  # module -> group -> names
    for name in sorted(module):
        mod = module[name]
        if not re.fullmatch(r"view\d", mod) or name not in used:
            continue
        patients = {p for p, _ in used[name]}
        if len(patients) > 1:
            tables[mod]["trays"].append(name)
        elif len(used[name]) == 1:
            (p, phase), = used[name]
            tables[mod][f"view{p}.{phase}"].append(name)

    for mod in sorted({m for m in module.values() if re.fullmatch(r"view\d", m)}):
        groups = tables[mod]
        lines = [BEGIN, "# A picture one phase alone draws sits on that phase's pages, one several patients",
                 "# draw on \"trays\"; the others on the module's common pages. The flow fetches a phase's",
                 "# pages ahead (flow::PageGroups); tests/tools/phase_pages_test.cpp checks this table.",
                 "PAGES = {"]
        for g in sorted(groups):
            lines.append(f'    "{g}": (')
            lines += [f'        "{n}",' for n in groups[g]]
            lines.append("    ),")
        lines += ["}", END]
        block = "\n".join(lines) + "\n"
        common = sum(area[n] for n in module if module[n] == mod) - sum(
            area[n] for g in groups.values() for n in g)
        sizes = ", ".join(f"{g} {sum(area[n] for n in groups[g]) / 1e6:.1f}" for g in sorted(groups))
        print(f"{mod}: common {common / 1e6:.1f} Mpx; {sizes}")
        if not write:
            continue
        path = ROOT / "assets" / "pictures" / f"{mod}.py"
        text = path.read_text()
        if BEGIN in text:
            text = text[: text.index(BEGIN)] + block + text[text.index(END) + len(END) + 1 :]
        else:
            text = text.rstrip("\n") + "\n\n\n" + block
        path.write_text(text)


if __name__ == "__main__":
    main(sys.argv)
