"""Traps and switched blocks: the crumbling row's stones, the bouncing ball, the blocks a sequencer switches."""
import os

from pixel import ArtFile, Canvas

OUT = "2a1a2e"
STONE, STONE_HI, STONE_SH = "a89684", "d8ccb8", "6a5a4a"
BALL, BALL_HI, BALL_SH = "e8344e", "ffb0b8", "a01830"
METAL, METAL_HI, METAL_SH = "9aa6c0", "d8e0f0", "5a6480"
LAMP, LAMP_HI, LAMP_SH = "3cdc8c", "c8ffe0", "1a9a5a"


def crumble_piece():
    # A stone slab with cracks: it reads as "will not hold" on grass, snow, sand and lava alike.
    c = Canvas(32, 16)
    c.rect(0, 0, 32, 16, STONE)
    c.rect(0, 0, 32, 3, STONE_HI)
    c.rect(0, 13, 32, 3, STONE_SH)
    c.line(9, 0, 12, 8, STONE_SH)
    c.line(12, 8, 10, 15, STONE_SH)
    c.line(23, 3, 20, 10, STONE_SH)
    c.line(26, 9, 20, 10, STONE_SH)
    c.frame_rect(0, 0, 32, 16, OUT)
    return c


def bounce_ball(squash):
    c = Canvas(24, 24)
    rx, ry = (10, 10) if not squash else (11, 9)
    c.ellipse(12, 12, rx, ry, BALL_SH)
    c.ellipse(11, 11, rx - 1, ry - 1, BALL)
    c.disc(8, 8, 3, BALL_HI)
    c.rect(7, 7, 2, 2, "ffffff")
    # A white band, so the ball stands out against red brick and fire alike.
    c.rect(3, 12, 18, 2, "fff4f0")
    c.outline(OUT)
    return c


def toggle_block(lit):
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, METAL)
    c.rect(0, 0, 32, 3, METAL_HI)
    c.rect(0, 29, 32, 3, METAL_SH)
    core, hi, sh = (LAMP, LAMP_HI, LAMP_SH) if lit else ("505870", "7a84a0", "303848")
    c.rect(6, 6, 20, 20, sh)
    c.rect(7, 7, 18, 17, core)
    c.rect(8, 8, 6, 3, hi)
    for x, y in ((3, 3), (28, 3), (3, 28), (28, 28)):
        c.set(x, y, METAL_SH)
    c.frame_rect(0, 0, 32, 32, OUT)
    return c


def write(root):
    f = ArtFile("traps", "Traps and switched blocks: crumbling stones, the bouncing ball, sequencer blocks.")
    f.sprite("object_crumble_piece", crumble_piece(), pivot="top")
    f.sprite("object_bounce_ball", [bounce_ball(False), bounce_ball(True)], fps=6, mode="loop")
    f.sprite("object_toggle_block", toggle_block(True))
    f.write(os.path.join(root, "assets", "sprites", "traps.txt"))
