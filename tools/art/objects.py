"""Stage objects: coins, coin boxes, bricks, ice, the goal flag, springs, gates, levers, bridges, platforms, traps."""
import math
import os

import font5
from pixel import ArtFile, Canvas

OUT = "2a1a2e"
GOLD, GOLD_HI, GOLD_SH, GOLD_DK = "ffd23c", "fff4a0", "e09a1c", "a8620e"
BOX, BOX_HI, BOX_SH = "f0a830", "ffd878", "b86a18"
SPENT, SPENT_SH = "9a7a5a", "6a523a"
BRICK, BRICK_HI, MORTAR = "c8583a", "e8826a", "6a2a22"
ICE, ICE_HI, ICE_SH, ICE_DK = "bfeaff", "ffffff", "7ec4ec", "4a8cc0"
WOOD, WOOD_HI, WOOD_SH = "b8783e", "dca060", "7a4a22"
METAL, METAL_HI, METAL_SH = "9aa6c0", "d8e0f0", "5a6480"
RED, RED_HI = "e8344e", "ff8a9a"
GREEN, GREEN_HI = "3cb454", "8ae07a"
FIRE1, FIRE2, FIRE3 = "ff5a1e", "ffa030", "fff080"
CLOUD, CLOUD_SH = "ffffff", "c8dcf5"
WHITE = "ffffff"


def digit(c, ch, x, y, colour):
    for j, row in enumerate(font5.G[ch][:7]):
        for i, p in enumerate(row):
            if p == "X":
                c.set(x + i, y + j, colour)


def coin_frame(phase):
    c = Canvas(16, 16)
    w = [6, 4.5, 2, 4.5][phase]
    c.ellipse(8, 8, w, 6.5, GOLD_SH)
    c.ellipse(8 - (0.6 if phase != 2 else 0), 8, max(w - 1.2, 0.8), 5.5, GOLD)
    if phase in (0, 1, 3):
        c.rect(8 - (1 if phase == 0 else 0), 5, 1 if phase else 2, 6, GOLD_DK if phase == 0 else GOLD_SH)
        c.set(int(8 - w + 2), 4, GOLD_HI), c.set(int(8 - w + 2), 5, GOLD_HI)
    c.outline(OUT)
    return c


def box(kind, label=None, shine=0):
    c = Canvas(32, 32)
    if kind == "spent":
        c.rect(1, 1, 30, 30, SPENT)
        c.rect(1, 27, 30, 4, SPENT_SH)
        c.rect(1, 1, 30, 2, "b89a78")
        for x, y in ((3, 3), (26, 3), (3, 26), (26, 26)):
            c.rect(x, y, 3, 3, SPENT_SH)
    else:
        c.rect(1, 1, 30, 30, BOX)
        c.rect(1, 1, 30, 3, BOX_HI)
        c.rect(1, 27, 30, 4, BOX_SH)
        c.rect(28, 1, 3, 30, BOX_SH)
        for x, y in ((3, 5), (25, 5), (3, 23), (25, 23)):
            c.rect(x, y, 2, 2, BOX_SH)
        if label is None:
            # the question mark, with a travelling glint
            q = ["..XXXX..", ".XX..XX.", ".....XX.", "....XX..", "...XX...", "...XX...", "........", "...XX..."]
            for j, row in enumerate(q):
                for i, p in enumerate(row):
                    if p == "X":
                        c.set(12 + i, 8 + j * 2, WHITE), c.set(12 + i, 9 + j * 2, WHITE)
                        c.set(13 + i, 10 + j * 2, BOX_SH)
            for k in range(4):
                c.set(4 + shine * 7 + k, 26 - k * 2, "fff8d8")
        else:
            rows = font5.G[label]
            ox = 11 + (5 - len(rows[0]))
            for j in range(7):
                for i in range(len(rows[0])):
                    if rows[j][i] == "X":
                        c.rect(ox + i * 2, 9 + j * 2, 2, 2, WHITE)
                        pass
    c.frame_rect(0, 0, 32, 32, OUT)
    return c


def brick():
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, MORTAR)
    for row in range(4):
        off = 0 if row % 2 == 0 else 8
        for k in range(-1, 3):
            x = k * 16 + off
            c.rect(x + 1, row * 8 + 1, 15, 6, BRICK)
            c.rect(x + 1, row * 8 + 1, 15, 1, BRICK_HI)
    c.frame_rect(0, 0, 32, 32, OUT)
    return c


def brick_piece(rot):
    c = Canvas(10, 10)
    c.rect(2, 2, 6, 5, BRICK)
    c.rect(2, 2, 6, 1, BRICK_HI)
    c.rect(2, 6, 6, 1, MORTAR)
    c = c.rotated(rot)
    c.outline(OUT)
    return c


def ice(cracked):
    c = Canvas(32, 32)
    c.rect(1, 1, 30, 30, ICE)
    c.rect(1, 24, 30, 7, ICE_SH)
    c.line(4, 6, 10, 4, ICE_HI, 2)
    c.line(4, 12, 6, 10, ICE_HI, 1)
    c.line(22, 26, 27, 22, ICE_HI, 1)
    if cracked:
        for (a, b) in (((16, 2), (13, 10)), ((13, 10), (18, 16)), ((18, 16), (12, 24)), ((18, 16), (26, 19)),
                       ((13, 10), (6, 14)), ((12, 24), (14, 30))):
            c.line(a[0], a[1], b[0], b[1], ICE_DK, 1)
    c.frame_rect(0, 0, 32, 32, ICE_DK)
    c.outline(OUT)
    return c


def ice_piece(rot):
    c = Canvas(12, 12)
    c.poly([(2, 3), (9, 2), (8, 9), (3, 8)], ICE)
    c.line(3, 4, 6, 3, ICE_HI)
    c = c.rotated(rot)
    c.outline(ICE_DK)
    return c


def flag_frame(k):
    c = Canvas(32, 96)
    c.rect(14, 6, 3, 88, METAL)
    c.rect(14, 6, 1, 88, METAL_HI)
    c.disc(15.5, 5, 4, GOLD)
    c.set(14, 3, GOLD_HI)
    c.rect(10, 90, 11, 6, METAL_SH)
    for x in range(17, 31):
        wave = math.sin((x - 17) / 13 * math.pi * 1.5 + k * math.pi / 2) * 2
        top = 12 + wave
        for y in range(int(top), int(top + 16)):
            c.set(x, y, RED if y < top + 13 else "b01e3a")
    # a white heart on the cloth
    hx, hy = 22, int(17 + math.sin(5 / 13 * math.pi * 1.5 + k * math.pi / 2) * 2)
    for (i, j) in ((0, 0), (1, 0), (3, 0), (4, 0), (0, 1), (1, 1), (2, 1), (3, 1), (4, 1), (1, 2), (2, 2), (3, 2), (2, 3)):
        c.set(hx + i, hy + j, WHITE)
    c.outline(OUT)
    return c


def spring(k):
    c = Canvas(32, 32)
    h = [14, 8, 18, 14][k]
    c.rect(4, 27, 24, 5, METAL_SH)
    c.rect(4, 27, 24, 1, METAL_HI)
    top = 27 - h
    coils = 4
    for i in range(coils):
        y = top + 4 + (h - 4) * i / coils
        c.line(8, y, 24, y + (h - 4) / coils / 2, METAL, 2)
    c.rect(3, top - 1, 26, 5, RED)
    c.rect(3, top - 1, 26, 1, RED_HI)
    c.outline(OUT)
    return c


def gate(open_amount):
    c = Canvas(32, 64)
    c.rect(0, 0, 4, 64, METAL_SH)
    c.rect(28, 0, 4, 64, METAL_SH)
    bar_h = int(64 * (1 - open_amount))
    for x in range(6, 27, 5):
        c.rect(x, 0, 3, bar_h, METAL)
        c.rect(x, 0, 1, bar_h, METAL_HI)
        if bar_h > 4:
            c.rect(x - 1, bar_h - 4, 5, 4, METAL_SH)
    c.rect(4, 2, 24, 3, METAL_SH)
    c.outline(OUT)
    return c


def lever(angle):
    c = Canvas(32, 32)
    a = math.radians(angle)
    c.line(16, 24, 16 + math.sin(a) * 14, 24 - math.cos(a) * 14, METAL, 2)
    c.disc(16 + math.sin(a) * 14, 24 - math.cos(a) * 14, 3, RED)
    c.rect(8, 24, 16, 7, WOOD_SH)
    c.rect(8, 24, 16, 2, WOOD)
    c.outline(OUT)
    return c


def plank(w, h, colour, hi, sh, bolts=True):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, colour)
    c.rect(0, 0, w, 2, hi)
    c.rect(0, h - 2, w, 2, sh)
    if bolts:
        for x in range(4, w - 2, 16):
            c.set(x, h // 2, sh)
    c.frame_rect(0, 0, w, h, OUT)
    return c


def fire_jet(k):
    c = Canvas(32, 96)
    # The last frame is the pilot flame the jet shows between two jets (a once clip rests on its last frame).
    h = [24, 60, 90, 78, 40, 8][k]
    for y in range(96 - h, 96):
        t = (y - (96 - h)) / max(h, 1)
        half = 3 + t * 9 + math.sin(y * 0.6 + k) * 2
        for x in range(int(16 - half), int(16 + half)):
            d = abs(x + 0.5 - 16) / half
            c.set(x, y, FIRE3 if d < 0.35 and t > 0.2 else FIRE2 if d < 0.7 else FIRE1)
    return c


def write(root):
    f = ArtFile("objects", "Stage objects: coins, coin boxes, bricks, ice, flag, springs, gates, levers, bridges, platforms, traps.")
    f.sprite("coin", [coin_frame(k) for k in range(4)], fps=10, mode="loop")
    big = Canvas(24, 24)
    big.ellipse(12, 12, 9, 10, GOLD_SH)
    big.ellipse(11.4, 12, 8, 9, GOLD)
    big.rect(11, 7, 2, 10, GOLD_DK)
    big.set(6, 7, GOLD_HI), big.set(6, 8, GOLD_HI), big.set(7, 6, GOLD_HI)
    big.outline(OUT)
    f.sprite("coin_big", big)
    f.sprite("object_boxA", [box("armed", shine=k) for k in range(4)], fps=6, mode="loop")
    f.sprite("object_boxC", box("spent"), fps=1, mode="once")
    for i, label in enumerate("54321", start=1):
        f.sprite(f"boxB{i}", box("count", label=label))
    f.sprite("object_brick", brick())
    f.sprite("object_brick_piece", [brick_piece(r) for r in (0, 90, 180, 270)], fps=12, mode="loop")
    f.sprite("stage2_object_ice", ice(False))
    f.sprite("stage2_object_ice1", ice(True))
    f.sprite("stage2_object_ice_piece", [ice_piece(r) for r in (0, 90, 180, 270)], fps=12, mode="loop")
    f.sprite("object_flag", [flag_frame(k) for k in range(4)], pivot="bottom", fps=6, mode="loop")
    f.sprite("object_spring_idle", spring(0), pivot="bottom")
    f.sprite("object_spring", [spring(k) for k in range(4)], pivot="bottom", fps=16, mode="once")
    f.sprite("object_gate", [gate(t) for t in (0, 0.25, 0.5, 0.75, 1.0)], pivot="bottom", fps=8, mode="once")
    f.sprite("stage8_switch0", lever(0), pivot="bottom")
    f.sprite("stage8_switch2", lever(-40), pivot="bottom")
    f.sprite("stage8_switch3", lever(40), pivot="bottom")
    f.sprite("object_bridge", plank(96, 12, WOOD, WOOD_HI, WOOD_SH), pivot="top")
    f.sprite("object_bridge_metal", plank(96, 12, METAL, METAL_HI, METAL_SH), pivot="top")
    f.sprite("platform_small", plank(64, 16, WOOD, WOOD_HI, WOOD_SH), pivot="top")
    f.sprite("platform_long", plank(128, 16, WOOD, WOOD_HI, WOOD_SH), pivot="top")
    f.sprite("platform_metal", plank(64, 16, METAL, METAL_HI, METAL_SH), pivot="top")
    f.sprite("platform_ice", plank(64, 16, ICE, ICE_HI, ICE_SH, bolts=False), pivot="top")
    cl = Canvas(64, 24)
    for x, r in ((12, 9), (26, 11), (40, 10), (52, 8)):
        cl.disc(x, 13, r, CLOUD_SH)
        cl.disc(x, 11, r - 1, CLOUD)
    cl.outline(OUT)
    f.sprite("platform_cloud", cl, pivot="top")
    lift = plank(64, 16, METAL, METAL_HI, METAL_SH)
    lift.rect(4, 5, 56, 5, "f0c030")
    for x in range(4, 60, 8):
        lift.rect(x, 5, 4, 5, "303040")
    f.sprite("platform_lift", lift, pivot="top")
    conv = []
    for k in range(4):
        c = plank(64, 16, "505a70", METAL_HI, "303848", bolts=False)
        for x in range(-8, 64, 8):
            c.rect(x + k * 2, 5, 3, 6, "8a96b0")
        c.frame_rect(0, 0, 64, 16, OUT)
        conv.append(c)
    f.sprite("platform_conveyor", conv, pivot="top", fps=12, mode="loop")
    # The rolling log platform: idle, and rolling.
    def log(k):
        c = Canvas(64, 24)
        c.rect(4, 2, 56, 20, WOOD)
        c.rect(4, 2, 56, 3, WOOD_HI)
        c.rect(4, 18, 56, 4, WOOD_SH)
        for x in range(6 + k * 4, 60, 16):
            c.rect(x, 6, 2, 12, WOOD_SH)
        c.ellipse(5, 12, 4, 10, "e8c080")
        c.ring(5, 12, 3, 1, WOOD_SH)
        c.outline(OUT)
        return c
    f.sprite("stage7_object15A", log(0), pivot="top")
    f.sprite("stage7_object15B", [log(k) for k in range(4)], pivot="top", fps=10, mode="loop")
    crumble = plank(64, 16, "8a7a6a", "b8a894", "5a4a3a", bolts=False)
    f.sprite("stage7_object21a", crumble, pivot="top")
    cr2 = crumble.copy()
    for (a, b) in (((10, 0), (16, 15)), ((30, 0), (26, 15)), ((46, 0), (52, 15))):
        cr2.line(a[0], a[1], b[0], b[1], OUT)
    f.sprite("stage7_object21b", cr2, pivot="top")
    f.sprite("stage8_fire", [fire_jet(k) for k in range(6)], pivot="bottom", fps=12, mode="once")
    f.sprite("stage8_fire_idle", fire_jet(5), pivot="bottom")
    nozzle = Canvas(32, 16)
    nozzle.rect(6, 2, 20, 14, METAL_SH)
    nozzle.rect(4, 0, 24, 4, METAL)
    nozzle.rect(12, 0, 8, 2, "302020")
    nozzle.outline(OUT)
    f.sprite("stage8_fire_nozzle", nozzle, pivot="top")
    fb = [Canvas(16, 16) for _ in range(2)]
    for k, c in enumerate(fb):
        c.disc(8, 8, 6 + k, FIRE1)
        c.disc(8, 8, 4 + k, FIRE2)
        c.disc(8, 8, 2, FIRE3)
    f.sprite("object_firebar", fb, fps=10, mode="loop")
    sp = Canvas(32, 16)
    for x in range(0, 32, 8):
        sp.poly([(x, 16), (x + 4, 2), (x + 8, 16)], METAL)
        sp.line(x + 4, 3, x + 2, 14, METAL_HI)
    sp.outline(OUT)
    f.sprite("object_spikes", sp, pivot="bottom")
    ball = Canvas(32, 32)
    ball.disc(16, 16, 13, "505870")
    ball.disc(13, 12, 5, "7a84a0")
    ball.set(10, 9, METAL_HI)
    ball.outline(OUT)
    f.sprite("object_swing_ball", ball)
    chain = Canvas(6, 8)
    chain.ring(3, 4, 3, 1, METAL)
    f.sprite("object_chain", chain)
    rock = Canvas(32, 32)
    rock.poly([(4, 28), (2, 14), (10, 4), (24, 3), (30, 14), (28, 28)], "7a6a5a")
    rock.poly([(8, 10), (12, 6), (20, 6), (16, 12)], "a89684")
    rock.outline(OUT)
    f.sprite("object_rock", rock)
    f.sprite("object_crate", plank(32, 32, WOOD, WOOD_HI, WOOD_SH, bolts=False))
    sw = []
    for pressed in (0, 1):
        c = Canvas(32, 16)
        c.rect(2, 10, 28, 6, METAL_SH)
        c.rect(8, 4 + pressed * 5, 16, 6 - pressed * 5 + 1, RED)
        c.rect(8, 4 + pressed * 5, 16, 1, RED_HI)
        c.outline(OUT)
        sw.append(c)
    f.sprite("object_switch", sw, pivot="bottom")
    # The tool the hero leaves behind in the ending: a little pickaxe.
    tool = Canvas(24, 24)
    tool.line(5, 20, 17, 6, WOOD, 2)
    tool.poly([(10, 3), (20, 2), (23, 8), (17, 5)], METAL)
    tool.outline(OUT)
    f.sprite("ending_object6", tool)
    f.write(os.path.join(root, "assets", "sprites", "objects.txt"))
