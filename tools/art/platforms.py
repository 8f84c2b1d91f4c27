"""Moving platforms: the wheel, the boat, the pressure plate's wall and slab, the hub of what turns."""
import math
import os

from pixel import ArtFile, Canvas

OUT = "2a1a2e"
WOOD, WOOD_HI, WOOD_SH, WOOD_DK = "b8783e", "dca060", "7a4a22", "5a3418"
METAL, METAL_HI, METAL_SH, METAL_DK = "9aa6c0", "d8e0f0", "5a6480", "3a4058"
STONE, STONE_HI, STONE_SH = "8a8478", "b8b2a4", "5a5448"
WARN, WARN_DK = "f0c030", "303040"
SAIL, SAIL_SH = "f4ecd8", "c8bca0"


def wheel(k):
    """A cog of 64 px that turns in the game; k shifts the spokes' glint so the art reads as metal."""
    c = Canvas(64, 64)
    teeth = 12
    for i in range(teeth):
        a = (i + 0.5) * 2 * math.pi / teeth
        x, y = 32 + math.cos(a) * 27, 32 + math.sin(a) * 27
        c.disc(x, y, 4, METAL_SH)
    c.disc(32, 32, 27, METAL_SH)
    c.disc(32, 32, 25, METAL)
    c.ring(32, 32, 19, 2, METAL_SH)
    for i in range(4):
        a = i * math.pi / 2 + k * 0.2
        c.line(32, 32, 32 + math.cos(a) * 18, 32 + math.sin(a) * 18, METAL_DK, 3)
    c.disc(32, 32, 6, METAL_DK)
    c.disc(31, 31, 3, METAL_HI)
    c.ring(32, 32, 24, 1, METAL_HI)
    c.outline(OUT)
    return c


def hub():
    c = Canvas(16, 16)
    c.disc(8, 8, 6, METAL_SH)
    c.disc(8, 8, 4, METAL)
    c.disc(7, 7, 1.5, METAL_HI)
    c.outline(OUT)
    return c


def boat():
    """96 x 32, pivot at the top of the deck: the hull below it, a little pennant mast."""
    c = Canvas(96, 32)
    c.poly([(0, 8), (96, 8), (86, 30), (10, 30)], WOOD)
    c.rect(2, 8, 92, 3, WOOD_HI)
    for y in (16, 23):
        c.line(5 + (y - 8) // 3, y, 91 - (y - 8) // 3, y, WOOD_SH)
    c.poly([(10, 30), (86, 30), (84, 27), (12, 27)], WOOD_DK)
    for x in (20, 48, 76):
        c.disc(x, 19, 2, METAL_HI)
    c.rect(0, 6, 96, 2, WOOD_SH)
    c.outline(OUT)
    return c


def wall():
    """One tile wide, three high: a riveted stone pillar with warning stripes at its ends."""
    c = Canvas(32, 96)
    c.rect(0, 0, 32, 96, STONE)
    for y in range(0, 96, 16):
        c.rect(0, y, 32, 1, STONE_SH)
        off = 0 if (y // 16) % 2 == 0 else 16
        c.rect(off, y, 1, 16, STONE_SH)
        c.rect(1, y + 1, 30, 1, STONE_HI)
    for y0 in (0, 88):
        for x in range(0, 32, 8):
            c.poly([(x, y0), (x + 4, y0), (x + 8, y0 + 8), (x + 4, y0 + 8)], WARN)
        c.rect(0, y0 + (8 if y0 == 0 else -1), 32, 1, WARN_DK)
    c.frame_rect(0, 0, 32, 96, OUT)
    return c


def slab():
    """Three tiles wide, half a tile thick: the metal bridge piece a plate moves."""
    c = Canvas(96, 16)
    c.rect(0, 0, 96, 16, METAL)
    c.rect(0, 0, 96, 2, METAL_HI)
    c.rect(0, 13, 96, 3, METAL_SH)
    for x in range(0, 96, 12):
        c.poly([(x, 5), (x + 6, 5), (x + 12, 10), (x + 6, 10)], WARN)
    c.rect(0, 5, 96, 1, WARN_DK), c.rect(0, 10, 96, 1, WARN_DK)
    c.frame_rect(0, 0, 96, 16, OUT)
    return c


def plate(pressed):
    """A floor plate 32 px wide: a metal frame and a yellow-black tread that sinks when pressed."""
    c = Canvas(32, 12)
    c.rect(0, 6, 32, 6, METAL_SH)
    c.rect(0, 6, 32, 1, METAL)
    top = 2 + pressed * 3
    c.rect(3, top, 26, 6 - pressed * 3, WARN)
    for x in range(3, 29, 6):
        c.rect(x, top, 3, 6 - pressed * 3, WARN_DK)
    c.rect(3, top, 26, 1, "fff0a0")
    c.outline(OUT)
    return c


def write(root):
    f = ArtFile("platforms", "Moving platforms: the wheel, the boat, the plate and what it moves, the hub of what turns.")
    f.sprite("platform_wheel", wheel(0))
    f.sprite("platform_hub", hub())
    f.sprite("platform_boat", boat(), pivot="48,24")
    f.sprite("platform_wall", wall())
    f.sprite("platform_slab", slab(), pivot="top")
    f.sprite("platform_plate", plate(0), pivot="bottom")
    f.sprite("platform_plate_down", plate(1), pivot="bottom")
    # The log's resting look as a clip of its own, for the script to switch back to when the rider leaves.
    f.clip("stage7_object15A", "stage7_object15A.0", fps=1, mode="once")
    f.write(os.path.join(root, "assets", "sprites", "platforms.txt"))
