#!/usr/bin/env python3
"""Unpacks the upstream source of a Debian package into a folder, for libraries that Debian
ships only as host binaries but that the browser build compiles from source.

    debian_source.py PACKAGE DEST [--version VERSION]

The source comes through apt-get from the Debian archive this machine already uses (its
apt sources, with their signing keys), from a private apt state in DEST/.apt, so the
machine's own apt configuration is neither needed nor changed. apt checks the files against
the signed index. Prints the unpacked folder; does nothing when it is already there.
"""

from __future__ import annotations

import argparse
import glob
import os
import re
import subprocess
import sys
import tarfile
from pathlib import Path


def codename() -> str:
    for line in Path("/etc/os-release").read_text().splitlines():
        if line.startswith("VERSION_CODENAME="):
            return line.split("=", 1)[1].strip().strip('"')
    raise SystemExit("debian_source: no VERSION_CODENAME in /etc/os-release")


def archive_entries(suite: str) -> list[tuple[str, str]]:
    """(URI, Signed-By or '') of every apt source that serves `suite` with component main."""
    found: list[tuple[str, str]] = []
    for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
        for stanza in re.split(r"\n\s*\n", Path(path).read_text()):
            fields: dict[str, str] = {}
            for line in stanza.splitlines():
                if line.startswith("#") or ":" not in line:
                    continue
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.strip()
            if fields.get("enabled", "yes").lower() == "no":
                continue
            if suite in fields.get("suites", "").split() and "main" in fields.get("components", "").split():
                for uri in fields.get("uris", "").split():
                    found.append((uri, fields.get("signed-by", "")))
    lists = glob.glob("/etc/apt/sources.list.d/*.list") + ["/etc/apt/sources.list"]
    for path in lists:
        if not os.path.isfile(path):
            continue
        for line in Path(path).read_text().splitlines():
            m = re.match(r"^\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)$", line)
            if m and m.group(3) == suite and "main" in m.group(4).split():
                opts = m.group(1) or ""
                signed = re.search(r"signed-by=(\S+?)[\]\s]", opts)
                found.append((m.group(2), signed.group(1) if signed else ""))
    return found


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("package")
    ap.add_argument("dest")
    ap.add_argument("--version", default="")
    a = ap.parse_args()

    dest = Path(a.dest).resolve()
    stamp = dest / f".{a.package}.unpacked"
    if stamp.is_file():
        print(stamp.read_text().strip())
        return 0

    suite = codename()
    entries = archive_entries(suite)
    if not entries:
        raise SystemExit(f"debian_source: no apt source serves {suite} main on this machine")
    apt = dest / ".apt"
    (apt / "lists" / "partial").mkdir(parents=True, exist_ok=True)
    (apt / "cache" / "archives" / "partial").mkdir(parents=True, exist_ok=True)
    sources = apt / "sources.list"
    lines = []
    for uri, signed in entries:
        opt = f"[signed-by={signed}] " if signed else ""
        lines.append(f"deb-src {opt}{uri} {suite} main")
    sources.write_text("\n".join(lines) + "\n")
    user = "root" if os.geteuid() == 0 else os.environ.get("USER", "")
    opts = [
        "-o", f"Dir::Etc::SourceList={sources}",
        "-o", "Dir::Etc::SourceParts=/nonexistent",
        "-o", f"Dir::State::Lists={apt / 'lists'}",
        "-o", f"Dir::Cache={apt / 'cache'}",
        "-o", f"APT::Sandbox::User={user}",
        "-qq",
    ]
    subprocess.run(["apt-get", *opts, "update"], check=True)
    wanted = f"{a.package}={a.version}" if a.version else a.package
    subprocess.run(["apt-get", *opts, "source", "--download-only", wanted], check=True, cwd=dest)

    tarballs = sorted(dest.glob(f"{a.package}_*.orig.tar.*"))
    if not tarballs:
        raise SystemExit(f"debian_source: apt-get fetched no upstream tarball of {a.package}")
    with tarfile.open(tarballs[-1]) as t:
        top = {m.name.split("/", 1)[0] for m in t.getmembers()}
        for m in t.getmembers():
            if m.name.startswith("/") or ".." in Path(m.name).parts or not (m.isfile() or m.isdir()):
                raise SystemExit(f"debian_source: refusing tarball entry {m.name}")
        if hasattr(tarfile, "data_filter"):
            t.extractall(dest, filter="data")
        else:
            t.extractall(dest)
    if len(top) != 1:
        raise SystemExit(f"debian_source: {tarballs[-1].name} has no single top folder")
    unpacked = dest / top.pop()
    stamp.write_text(f"{unpacked}\n")
    print(unpacked)
    return 0


if __name__ == "__main__":
    sys.exit(main())
