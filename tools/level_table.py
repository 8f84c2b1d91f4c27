#!/usr/bin/env python3
"""Writes docs/level-list.md: every shipped level with its idea and the figures of its proof replay.

The idea is the level file's opening comment (after "World W, level L:"); the figures are the `#` lines the
solver writes at the top of the level's .run (docs/levels.md, "Proving a level"). Run it after a level or its
replay changes:
    tools/level_table.py
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "content", "levels")
OUT = os.path.join(ROOT, "docs", "level-list.md")


def idea_of(path):
    """The opening comment block, without its "World W, level L:" lead."""
    lines = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                break
            lines.append(line[1:].strip())
    text = " ".join(lines)
    return re.sub(r"^World \d+, level \d+:\s*", "", text)


def figures_of(path):
    found = {}
    if not os.path.exists(path):
        return found
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                break
            m = re.match(r"#\s*([a-z ]+):\s*(.*)", line.strip())
            if m:
                found[m.group(1).strip()] = m.group(2).strip()
    return found


def short(figures, key, pattern=r"^(\S+)"):
    value = figures.get(key, "")
    m = re.match(pattern, value)
    return m.group(1) if m else (value or "—")


def main():
    rows = []
    for world in range(1, 9):
        for level in range(1, 11):
            name = f"{world}-{level}"
            path = os.path.join(LEVELS, name + ".level")
            if not os.path.exists(path):
                continue
            fig = figures_of(os.path.join(LEVELS, name + ".run"))
            clock = short(fig, "level clock used", r"^(\d+ : \d+)")
            jumps = short(fig, "jumps") if "jumps" in fig else (short(fig, "strokes") + " strokes" if "strokes" in fig else "—")
            window = short(fig, "tightest timing window")
            hazards = short(fig, "hazards passed", r"^(\d+ \([^)]*\))")
            coins = short(fig, "coins", r"^(\d+ on the route, \d+)")
            heart = short(fig, "heart", r"^(\w+)")
            rows.append(f"| {name} | {idea_of(path)} | {clock} | {jumps} | {window} | {hazards} | {coins} | {heart} |")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("# The levels\n\n")
        f.write("Every shipped level, its idea, and the figures of the replay that proves it (written by "
                "`tools/level_table.py` from the level files and their `.run` replays; docs/levels.md says what "
                "each figure means). The clock is the level time the replay used of the 150 s countdown; the "
                "timing window is the tightest jump press of the route in frames (9: at least four frames "
                "either way); coins are those the route takes and those in the level.\n\n")
        f.write("| level | idea | clock | jumps | window | hazards passed | coins (route, level) | heart |\n")
        f.write("|---|---|---|---|---|---|---|---|\n")
        f.write("\n".join(rows) + "\n")
    print(f"{OUT}: {len(rows)} levels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
