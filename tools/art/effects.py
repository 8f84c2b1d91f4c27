"""Effects: dust, hit, coin pickup, stomp, explosion, bubble, magic, firework, celebration."""
import math
import os
import random

from pixel import ArtFile, Canvas

OUT = "2a1a2e"


def ring_burst(size, k, n, colours, rays=8, start=2):
    c = Canvas(size, size)
    t = (k + 1) / n
    r = start + (size / 2 - start - 1) * t
    for a in range(rays):
        ang = math.radians(a * 360 / rays + 11)
        for d in range(int(r * 0.6), int(r) + 1):
            c.set(size / 2 + math.cos(ang) * d, size / 2 + math.sin(ang) * d, colours[min(k, len(colours) - 1)])
    return c


def write(root):
    f = ArtFile("effects", "Effects: every pooled effect's frames, played once unless noted.")
    rnd = random.Random(7)

    dust = []
    for k in range(4):
        c = Canvas(16, 12)
        for i, (x, y) in enumerate(((4, 8), (9, 7), (12, 9))):
            r = [2, 3, 2.5, 1.5][k] * (0.8 + 0.2 * i)
            c.disc(x - k, y - k * 0.5, r, "e8dcc8" if k < 2 else "c8bca8")
        dust.append(c)
    f.sprite("fx_dust", dust, pivot="bottom", fps=14, mode="once")

    hit = []
    for k in range(4):
        c = Canvas(24, 24)
        r = [4, 8, 10, 11][k]
        col = ["ffffff", "fff080", "ffa030", "ff5a1e"][k]
        for a in range(8):
            ang = math.radians(a * 45)
            c.line(12 + math.cos(ang) * r * 0.4, 12 + math.sin(ang) * r * 0.4, 12 + math.cos(ang) * r, 12 + math.sin(ang) * r, col, 2 if a % 2 == 0 else 1)
        if k < 2:
            c.disc(12, 12, 4 - k * 2, "ffffff")
        hit.append(c)
    f.sprite("fx_hit", hit, fps=16, mode="once")

    pick = []
    for k in range(5):
        c = Canvas(24, 24)
        for a in range(4):
            ang = math.radians(a * 90 + 45 + k * 10)
            d = 3 + k * 2
            x, y = 12 + math.cos(ang) * d, 12 + math.sin(ang) * d - k
            col = "fff4a0" if k < 3 else "ffd23c"
            c.set(x, y, col), c.set(x - 1, y, col), c.set(x + 1, y, col), c.set(x, y - 1, col), c.set(x, y + 1, col)
        if k < 2:
            c.disc(12, 12 - k, 3 - k, "ffffff")
        pick.append(c)
    f.sprite("fx_coin", pick, fps=14, mode="once")

    stomp = []
    for k in range(4):
        c = Canvas(32, 16)
        w = 6 + k * 4
        c.ellipse(16, 12, w, 3 - k * 0.5, "ffffff" if k < 2 else "e0e8f0")
        c.ellipse(16, 12, max(w - 3, 1), max(2 - k * 0.5, 0.5), None)
        for s in (-1, 1):
            c.line(16 + s * (w - 2), 10, 16 + s * (w + 2), 5 - k, "fff080", 1)
        stomp.append(c)
    f.sprite("fx_stomp", stomp, pivot="bottom", fps=14, mode="once")

    expl = []
    for k in range(6):
        c = Canvas(32, 32)
        r = [5, 9, 12, 13, 13, 12][k]
        if k < 4:
            c.disc(16, 16, r, ["ffffff", "fff080", "ffa030", "ff5a1e"][k])
            c.disc(16, 16, r * 0.6, ["ffffff", "ffffff", "fff080", "ffa030"][k])
        for i in range(6):
            ang = math.radians(i * 60 + k * 7)
            d = r * 0.6
            col = "7a6a6a" if k >= 3 else "ff5a1e"
            c.disc(16 + math.cos(ang) * d, 16 + math.sin(ang) * d, max(4 - k * 0.5, 1), col)
        if k >= 4:
            for i in range(8):
                c.disc(16 + math.cos(i) * (r - 2), 16 + math.sin(i) * (r - 2), 2.5 - (k - 4), "9a8a8a")
        expl.append(c)
    f.sprite("fx_explosion", expl, fps=14, mode="once")
    big = [Canvas(48, 48) for _ in expl]
    for b, e in zip(big, expl):
        b.paste(e.rotated(45), 8, 8)
        b.paste(e, 0, 12)
        b.paste(e, 16, 4)
    f.sprite("fx_explosion_large", big, fps=14, mode="once")

    bub = []
    for k in range(3):
        c = Canvas(12, 16)
        for i, (x, y, r) in enumerate(((6, 12, 2.5), (4, 7, 1.7), (7, 3, 1.2))):
            yy = y - k
            c.ring(x + (k % 2), yy, r + 0.6, 1, "d8f4ff")
            c.set(x + (k % 2) - 1, yy - 1, "ffffff")
        bub.append(c)
    f.sprite("fx_bubble", bub, fps=6, mode="loop")

    magic = []
    for k in range(5):
        c = Canvas(24, 24)
        for i in range(5):
            ang = math.radians(i * 72 + k * 24)
            d = 4 + k * 1.6
            x, y = 12 + math.cos(ang) * d, 12 + math.sin(ang) * d
            col = ["ff9af0", "c47cff", "7ae0ff"][i % 3]
            c.set(x, y, col), c.set(x - 1, y, col), c.set(x + 1, y, col), c.set(x, y - 1, col), c.set(x, y + 1, col)
        if k < 3:
            c.disc(12, 12, 2, "ffffff")
        magic.append(c)
    f.sprite("fx_magic", magic, fps=12, mode="loop")

    fw = []
    cols = ["ff5a7a", "ffd23c", "7ae0ff", "8ae07a"]
    for k in range(8):
        c = Canvas(48, 48)
        if k < 2:
            c.rect(23, 40 - k * 14, 2, 6, "fff080")
        else:
            t = (k - 1) / 7
            r = 4 + 18 * t
            for a in range(16):
                ang = math.radians(a * 22.5)
                col = cols[a % 4] if k < 7 else "9a8aa0"
                for d in (r - 2, r):
                    c.set(24 + math.cos(ang) * d, 20 + math.sin(ang) * d + t * 4, col)
            if k < 4:
                c.disc(24, 20, 3, "ffffff")
        fw.append(c)
    f.sprite("fx_firework", fw, fps=12, mode="once", events=[(2, "burst")])

    conf = []
    pieces = [(rnd.uniform(4, 44), rnd.uniform(-20, 10), rnd.choice(cols + ["ffffff"]), rnd.uniform(0.6, 1.4)) for _ in range(26)]
    for k in range(6):
        c = Canvas(48, 48)
        for x, y, col, sp in pieces:
            yy = y + k * 8 * sp
            xx = x + math.sin(k + y) * 2
            if k % 2:
                c.rect(xx, yy, 2, 1, col)
            else:
                c.rect(xx, yy, 1, 2, col)
        conf.append(c)
    f.sprite("fx_celebration", conf, fps=10, mode="loop")

    brick_dust = []
    for k in range(4):
        c = Canvas(32, 32)
        for i in range(6):
            ang = math.radians(i * 60 + 30)
            d = 4 + k * 3
            c.disc(16 + math.cos(ang) * d, 16 + math.sin(ang) * d, 3 - k * 0.6, "b8a894")
        brick_dust.append(c)
    f.sprite("fx_brick_dust", brick_dust, fps=14, mode="once")

    ice_sh = []
    for k in range(4):
        c = Canvas(32, 32)
        for i in range(8):
            ang = math.radians(i * 45 + 20)
            d = 3 + k * 3.5
            x, y = 16 + math.cos(ang) * d, 16 + math.sin(ang) * d + k
            c.set(x, y, "ffffff"), c.set(x + 1, y, "bfeaff"), c.set(x, y + 1, "bfeaff")
        ice_sh.append(c)
    f.sprite("fx_ice_shatter", ice_sh, fps=14, mode="once")

    splash = []
    for k in range(4):
        c = Canvas(24, 16)
        for i, x in enumerate((6, 12, 18)):
            h = [3, 8, 10, 6][k] - abs(i - 1) * 2
            c.rect(x - 1, 15 - max(h, 1), 2, max(h, 1), "bfeaff" if k < 3 else "7ec4ec")
        splash.append(c)
    f.sprite("fx_splash", splash, pivot="bottom", fps=12, mode="once")

    f.write(os.path.join(root, "assets", "sprites", "effects.txt"))
