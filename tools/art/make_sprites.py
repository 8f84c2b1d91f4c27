#!/usr/bin/env python3
"""Writes Heartleap's sprite sources under assets/. Run from anywhere: python3 tools/art/make_sprites.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pixel import ArtFile, Canvas  # noqa: E402
import font5  # noqa: E402
import player  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def write_font():
    f = ArtFile("font", "Heartleap pixel font: glyph_XX is the character with hex code XX; white, tinted when drawn.")
    for ch, rows in font5.G.items():
        c = Canvas(len(rows[0]), len(rows))
        for y, row in enumerate(rows):
            for x, p in enumerate(row):
                if p == "X":
                    c.set(x, y, "ffffff")
        f.sprite("glyph_%02X" % ord(ch), c, pivot="0,2")
    f.write(os.path.join(ROOT, "assets", "font", "pixel_font.txt"))


def main():
    write_font()
    f = ArtFile("player", "The player: every clip the runner and the swimmer play. Faces right; the game mirrors it.")
    player.build(f)
    f.write(os.path.join(ROOT, "assets", "sprites", "player.txt"))
    for mod in ("objects", "traps", "enemies", "shots", "effects", "ui", "tiles", "platforms"):
        try:
            m = __import__(mod)
        except ImportError:
            continue
        m.write(ROOT)


if __name__ == "__main__":
    main()
