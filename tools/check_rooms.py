#!/usr/bin/env python3
"""Lists what makes src/ hard to carry on, and exits non-zero when it finds any:

- two files that lean on each other: a.h/a.cpp include b.h and b.h/b.cpp include a.h (a file and its header count
  as one);
- a file of src/ over 1,000 lines.

Usage: tools/check_rooms.py [source root, default: the src/ beside this script]
"""
import os
import re
import sys

MAX_LINES = 1000
# Files still over the limit while their split by concern is under way; each leaves this list with its split.
LONG_FILES_ALLOWED = {
    "ui/player/player_screen_model.cpp",
    "ui/watch/watch_screen_model.cpp",
    "services/guide/xmltv.cpp",
}
# Pairs still leaning on each other until the menus reach the player page through an interface of their own.
CYCLES_ALLOWED = {
    ("ui/player/player_menus", "ui/player/player_screen_model"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, os.pardir, "src")
    root = os.path.normpath(root)
    units = {}  # unit (path without extension, relative to root) -> included units
    long_files = []
    for folder, _, names in os.walk(root):
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            lines = text.count("\n")
            if lines > MAX_LINES and rel not in LONG_FILES_ALLOWED:
                long_files.append((rel, lines))
            unit = os.path.splitext(rel)[0]
            targets = units.setdefault(unit, set())
            for inc in INCLUDE.findall(text):
                if os.path.isfile(os.path.join(root, inc)):
                    target = os.path.splitext(inc)[0]
                    if target != unit:
                        targets.add(target)
    cycles = sorted({tuple(sorted((a, b))) for a, deps in units.items() for b in deps if a in units.get(b, ())}
                    - CYCLES_ALLOWED)
    for a, b in cycles:
        print(f"include cycle: {a} <-> {b}")
    for rel, lines in sorted(long_files):
        print(f"over {MAX_LINES} lines: {rel} ({lines})")
    return 1 if cycles or long_files else 0


if __name__ == "__main__":
    sys.exit(main())
