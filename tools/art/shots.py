"""Enemy shots that fly in patterns of their own: the homing rocket, the splitting shots, the darts of the
random and diagonal guns, and the small creatures thrown like shots (dog, dolphin, orange). All face left (a
shot's direction 1 flies toward negative x); the game mirrors and turns them."""
import math
import os

from pixel import ArtFile, Canvas

OUT = "2a1a2e"
EYE, WHITE = "201028", "ffffff"


def homing(k):
    # A stubby rocket with an eye: it looks where it is going. It chases the player from behind, so unlike
    # the other shots it faces right.
    c = Canvas(20, 12)
    c.ellipse(9, 6, 7, 4, "c8d0e0")
    c.ellipse(8, 5, 5, 2, "eef2fa")
    c.poly([(0, 6), (4, 2), (4, 10)], "e8344e")
    c.rect(5, 4, 3, 3, WHITE), c.rect(5, 5, 2, 2, EYE)
    c.poly([(13, 1), (17, 1), (15, 4)], "e8344e"), c.poly([(13, 11), (17, 11), (15, 8)], "e8344e")
    c.rect(16, 5, 2 + k * 2, 2, "ffd040" if k else "ffa030")
    c.outline(OUT)
    return c.flipped()


def star(k):
    # The swooping shot: a spinning five-pointed star.
    c = Canvas(14, 14)
    pts = []
    for i in range(10):
        r = 6.3 if i % 2 == 0 else 2.8
        a = math.radians(-90 + i * 36 + k * 18)
        pts.append((7 + math.cos(a) * r, 7 + math.sin(a) * r))
    c.poly(pts, "ffd040")
    c.disc(6, 6, 1.5, "fff0a0")
    c.outline(OUT)
    return c


def balloon(k):
    # A spiked float: it sinks a little from the muzzle, then rises straight up.
    c = Canvas(14, 16)
    c.disc(7, 7, 5, "a86ae8")
    c.disc(5, 5, 1.6, "d8b8ff")
    for a in (0, 60, 120, 180, 240, 300):
        r = math.radians(a + k * 30)
        c.set(round(7 + math.cos(r) * 6.5), round(7 + math.sin(r) * 6.5), "6a3ab0")
    c.line(7, 12, 7, 15, "6a3ab0")
    c.outline(OUT)
    return c


def arrow():
    # The gun dart: long and pointed, so its tilt reads at a glance.
    c = Canvas(16, 8)
    c.rect(4, 3, 10, 2, "9aa6c0")
    c.poly([(0, 4), (5, 1), (5, 7)], "e8e8f0")
    c.poly([(12, 1), (15, 1), (15, 7), (12, 7), (13, 4)], "e8344e")
    c.outline(OUT)
    return c


def needle(k):
    # The scatter shot of the random guns: a glowing seed.
    c = Canvas(12, 8)
    c.ellipse(6, 4, 5, 2, "40e0ff")
    c.ellipse(5, 4, 3, 1, WHITE if k == 0 else "b0f4ff")
    c.outline(OUT)
    return c


def dog(k):
    # A small brown dog at full tilt.
    c = Canvas(18, 14)
    legs = [(3, 6, 10, 13), (5, 4, 12, 11)][k % 2]
    for lx in legs:
        c.rect(lx, 10, 2, 4, "6a3a1e")
    c.ellipse(9, 8, 6, 3.5, "b8783e")
    c.ellipse(3.5, 5, 3.5, 3, "b8783e")
    c.rect(0, 5, 2, 2, EYE)
    c.rect(4, 1, 2, 4, "6a3a1e")
    c.rect(3, 4, 2, 2, WHITE), c.set(3, 4, EYE)
    c.line(15, 6, 17, 3 + k, "b8783e")
    c.outline(OUT)
    return c


def dolphin(k):
    # A blue dolphin leaping nose first.
    c = Canvas(22, 14)
    c.ellipse(11, 7, 8, 4, "3a8ae8")
    c.ellipse(10, 8, 6, 2, "b0d4ff")
    c.poly([(0, 7), (4, 5), (4, 9)], "3a8ae8")
    c.poly([(10, 3), (14, 0), (15, 4)], "2e5ab8")
    tail = [(18, 7), (21, 3 + k), (21, 11 - k)]
    c.poly(tail, "2e5ab8")
    c.rect(5, 5, 2, 2, WHITE), c.set(5, 6, EYE)
    c.outline(OUT)
    return c


def orange(k):
    # A rolling orange with its leaf: it bounces along the ground.
    c = Canvas(14, 14)
    c.disc(7, 8, 5.5, "ffa030")
    c.disc(5, 6, 1.8, "ffd080")
    for i in range(4):
        a = math.radians(k * 45 + i * 90)
        c.set(round(7 + math.cos(a) * 3.5), round(8 + math.sin(a) * 3.5), "e87a1e")
    c.poly([(7, 2), (10, 0), (11, 2)], "5ab44a")
    c.outline(OUT)
    return c


def hole():
    # The mouth a spawner sends its shots or creatures out of: a dark round hole in a stone rim.
    c = Canvas(24, 24)
    c.disc(12, 12, 11, "6a6a80")
    c.disc(12, 12, 9, "3a3a4a")
    c.disc(12, 12, 7, "141020")
    c.disc(9, 8, 1.5, "9a9aaa")
    c.outline(OUT)
    return c


def write(root):
    f = ArtFile("shots", "Enemy shots with flight patterns of their own, and the creatures thrown like shots.")
    f.sprite("bullet_homing", [homing(k) for k in range(2)], fps=10, mode="loop")
    f.sprite("bullet_star", [star(k) for k in range(2)], fps=10, mode="loop")
    f.sprite("bullet_balloon", [balloon(k) for k in range(2)], fps=4, mode="loop")
    f.sprite("bullet_arrow", [arrow()])
    f.sprite("bullet_needle", [needle(k) for k in range(2)], fps=8, mode="loop")
    f.sprite("bullet_dog", [dog(k) for k in range(2)], fps=10, mode="loop")
    f.sprite("bullet_dolphin", [dolphin(k) for k in range(2)], fps=6, mode="loop")
    f.sprite("bullet_orange", [orange(k) for k in range(2)], fps=8, mode="loop")
    f.sprite("object_spawner", [hole()])
    f.write(os.path.join(root, "assets", "sprites", "shots.txt"))

