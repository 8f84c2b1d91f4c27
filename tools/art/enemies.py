"""Enemies of every kind, with walk, fire and hit clips, and their projectiles. All face left (an enemy's
direction 1 walks toward negative x); the game mirrors them."""
import math
import os

from pixel import ArtFile, Canvas

OUT = "2a1a2e"
EYE, WHITE = "201028", "ffffff"


def eyes(c, x, y, angry=True, dead=False):
    for ex in (x, x + 4):
        if dead:
            c.set(ex - 1, y - 1, EYE), c.set(ex + 1, y - 1, EYE), c.set(ex, y, EYE)
            c.set(ex - 1, y + 1, EYE), c.set(ex + 1, y + 1, EYE)
        else:
            c.rect(ex - 1, y - 1, 3, 3, WHITE)
            c.rect(ex - 1, y, 2, 2, EYE)
    if angry and not dead:
        c.line(x - 2, y - 3, x + 1, y - 2, EYE)
        c.line(x + 6, y - 3, x + 3, y - 2, EYE)


def blob(body, shade, hi, k=0, squash=0, mouth=False, dead=False, feet="3a2418"):
    """The walking enemy: a round, grumpy blob on two stubby feet."""
    c = Canvas(24, 24)
    bob = [0, 1, 0, 1][k % 4]
    if not dead:
        fx = [(-2, 2), (0, 0), (2, -2), (0, 0)][k % 4]
        c.rect(6 + fx[0], 20, 5, 4, feet)
        c.rect(14 + fx[1], 20, 5, 4, feet)
    top = 4 + bob + squash
    c.ellipse(12, top + 8 - squash / 2, 10, 8.5 - squash, shade)
    c.ellipse(11.5, top + 7.5 - squash / 2, 9, 7.5 - squash, body)
    c.ellipse(8, top + 4, 3, 2, hi)
    eyes(c, 7, top + 7 - squash // 2, dead=dead)
    if mouth:
        c.rect(5, top + 11, 5, 3, EYE)
        c.set(6, top + 11, WHITE), c.set(8, top + 11, WHITE)
    c.outline(OUT)
    return c


def robot(k, fire=False, dead=False):
    c = Canvas(24, 28)
    leg = [(-2, 2), (0, 0), (2, -2), (0, 0)][k % 4]
    if not dead:
        c.rect(7 + leg[0], 21, 3, 6, "5a6480"), c.rect(14 + leg[1], 21, 3, 6, "5a6480")
        c.rect(5 + leg[0], 25, 6, 3, "303848"), c.rect(12 + leg[1], 25, 6, 3, "303848")
    y0 = 3 + (k % 2) + (8 if dead else 0)
    c.rect(4, y0 + 6, 16, 13 - (6 if dead else 0), "9aa6c0")
    c.rect(4, y0 + 6, 16, 2, "d8e0f0")
    c.rect(6, y0, 12, 7, "9aa6c0")
    c.rect(6, y0, 12, 1, "d8e0f0")
    c.rect(11, y0 - 3, 2, 3, "5a6480"), c.set(11, y0 - 4, "ff4040")
    c.rect(7, y0 + 2, 8, 3, "202838")
    eye = "ff4040" if fire else "40e0ff"
    if dead:
        c.line(8, y0 + 2, 10, y0 + 4, eye), c.line(10, y0 + 2, 8, y0 + 4, eye)
    else:
        c.rect(8, y0 + 3, 2, 1, eye), c.rect(12, y0 + 3, 2, 1, eye)
    c.rect(7, y0 + 10, 10, 4, "5a6480")
    c.rect(8, y0 + 11, 2, 2, "f0c030"), c.rect(12, y0 + 11, 2, 2, "40e0ff" if not fire else "ff4040")
    if fire:
        c.rect(0, y0 + 9, 5, 3, "5a6480"), c.set(0, y0 + 10, "ffa030")
    c.outline(OUT)
    return c


def mine(k, dead=False):
    c = Canvas(24, 24)
    c.disc(12, 13, 9, "3a3a4a")
    c.ring(12, 13, 9, 1.2, "6a6a80")  # a lit rim, so the dark mine stands out on the night levels
    c.disc(10, 10, 3, "6a6a80")
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.rect(12 + math.cos(r) * 10 - 1, 13 + math.sin(r) * 10 - 1, 2, 2, "9aa6c0")
    c.disc(12, 13, 2.5, "ff4040" if k % 2 == 0 else "ffd040")
    if dead:
        c = c.recolor({"3a3a4a": "5a2a2a"})
    c.outline(OUT)
    return c


def penguin(k, dead=False, kick=False):
    c = Canvas(24, 28)
    fl = [(-1, 1), (1, -1)][k % 2]
    c.rect(7 + fl[0], 24, 5, 3, "f0a030"), c.rect(13 + fl[1], 24, 5, 3, "f0a030")
    c.ellipse(12, 15, 9, 10, "2a3450")
    c.ellipse(11, 16, 6, 8, WHITE)
    c.rect(3, 12 + k % 2, 3, 8, "2a3450")
    if kick:
        c.rect(1, 8, 4, 3, "2a3450")
    c.poly([(4, 11), (8, 10), (8, 13)], "f0a030")
    if dead:
        eyes(c, 8, 9, angry=False, dead=True)
    else:
        c.rect(7, 8, 2, 2, EYE), c.rect(11, 8, 2, 2, EYE)
        c.set(7, 8, WHITE), c.set(11, 8, WHITE)
    c.outline(OUT)
    return c


def bee(k, dead=False):
    c = Canvas(24, 20)
    wing = "e8f4ff" if k % 2 == 0 else "c8e0f8"
    c.ellipse(12, 4 + (k % 2), 5, 3, wing)
    c.ellipse(17, 4 - (k % 2), 4, 3, wing)
    c.ellipse(12, 12, 9, 6, "ffd23c")
    for x in (11, 15):
        c.rect(x, 6, 2, 12, "2a2a2a")
    c.poly([(21, 11), (24, 12), (21, 13)], "2a2a2a")
    eyes(c, 6, 11, dead=dead)
    c.outline(OUT)
    return c


def train(k):
    c = Canvas(64, 32)
    c.rect(2, 8, 56, 16, "c83a3a")
    c.rect(2, 8, 56, 2, "ff7070")
    c.rect(40, 0, 16, 10, "303040")
    c.rect(6, 12, 10, 6, "ffe080"), c.rect(20, 12, 10, 6, "ffe080")
    for x in (10, 30, 50):
        c.disc(x, 26, 5, "303040")
        c.line(x, 26, x + math.cos(k * 1.57) * 4, 26 + math.sin(k * 1.57) * 4, "9aa6c0")
    c.outline(OUT)
    return c


def tank(k):
    c = Canvas(48, 32)
    c.rect(2, 20, 44, 10, "3a4a2a")
    for x in range(4 + k * 2, 46, 6):
        c.rect(x, 22, 3, 6, "5a6a3a")
    c.rect(8, 10, 30, 11, "5a7a3a")
    c.rect(8, 10, 30, 2, "8aaa5a")
    c.rect(0, 13, 12, 4, "3a4a2a")
    c.disc(24, 10, 6, "5a7a3a")
    c.outline(OUT)
    return c


def spider(k):
    c = Canvas(24, 20)
    for i, x in enumerate((4, 8, 16, 20)):
        dy = 2 if (i + k) % 2 else 0
        c.line(12, 10, x, 18 - dy, "3a2a4a", 1)
    c.ellipse(12, 9, 7, 6, "6a3a8a")
    c.ellipse(10, 7, 3, 2, "9a6ab8")
    eyes(c, 8, 9)
    c.outline(OUT)
    return c


def turret(fire):
    c = Canvas(32, 32)
    c.rect(4, 20, 24, 12, "5a6480")
    c.rect(4, 20, 24, 2, "9aa6c0")
    c.disc(16, 18, 9, "7a84a0")
    c.rect(0 if fire else 2, 14, 12, 6, "303848")
    if fire:
        c.disc(1, 17, 3, "ffa030")
    c.rect(13, 15, 5, 3, "ff4040" if fire else "40e0ff")
    c.outline(OUT)
    return c


def fish(k, dead=False):
    c = Canvas(24, 16)
    c.ellipse(10, 8, 8, 5.5, "ff7a3a")
    c.ellipse(9, 9.5, 6, 3, "ffd0a0")
    tail = 2 if k % 2 else -2
    c.poly([(17, 8), (23, 3 + tail), (23, 13 + tail)], "e05a2a")
    c.poly([(8, 2), (13, 0), (14, 4)], "e05a2a")
    if dead:
        c.set(5, 6, EYE), c.set(7, 6, EYE), c.set(6, 7, EYE), c.set(5, 8, EYE), c.set(7, 8, EYE)
    else:
        c.rect(5, 6, 2, 2, EYE)
        c.set(5, 6, WHITE)
    c.outline(OUT)
    return c


def spinner_part(rot):
    c = Canvas(24, 24)
    for a in range(0, 360, 90):
        r = math.radians(a + rot)
        c.line(12, 12, 12 + math.cos(r) * 10, 12 + math.sin(r) * 10, "9aa6c0", 3)
    c.disc(12, 12, 4, "5a6480")
    c.outline(OUT)
    return c


def ghost(k, dead=False):
    c = Canvas(24, 24)
    c.ellipse(12, 10, 9, 9, "e8e8ff")
    c.rect(3, 10, 18, 9, "e8e8ff")
    for i, x in enumerate(range(3, 21, 6)):
        c.poly([(x, 18), (x + 3, 22 + ((i + k) % 2) * 2), (x + 6, 18)], "e8e8ff")
    c.rect(16, 8, 4, 8, "c8c8f0")
    eyes(c, 7, 9, dead=dead)
    if not dead:
        c.ellipse(9, 15, 3, 2, EYE)
    c.outline(OUT)
    return c


def frog(k, dead=False):
    c = Canvas(24, 20)
    up = [0, 4, 2][k % 3]
    c.ellipse(12, 13 - up, 9, 6, "4ab45a")
    c.ellipse(12, 15 - up, 6, 3, "b8f0a0")
    c.disc(7, 7 - up, 3, "4ab45a"), c.disc(15, 7 - up, 3, "4ab45a")
    if dead:
        c.set(6, 6 - up, EYE), c.set(8, 8 - up, EYE), c.set(14, 6 - up, EYE), c.set(16, 8 - up, EYE)
    else:
        c.rect(6, 6 - up, 2, 2, EYE), c.rect(14, 6 - up, 2, 2, EYE)
    legs = 18 - up + (2 if up else 0)
    c.rect(3, min(legs, 18), 5, 2, "2e8a3e"), c.rect(16, min(legs, 18), 5, 2, "2e8a3e")
    c.outline(OUT)
    return c


def bird(k, dead=False):
    c = Canvas(24, 20)
    c.ellipse(12, 11, 8, 6, "4a8ae8")
    c.ellipse(13, 13, 5, 3, "c8e0ff")
    wy = [2, 8, 14][k % 3]
    c.poly([(10, 10), (18, wy), (20, wy + 3)], "2a5ab8")
    c.poly([(4, 10), (0, 11), (4, 12)], "f0a030")
    eyes(c, 6, 9, dead=dead, angry=False)
    c.outline(OUT)
    return c


def bullet(kind, k=0):
    if kind == "ball":
        c = Canvas(12, 12)
        c.disc(6, 6, 4.5, "ff4a6a")
        c.disc(5, 5, 2, "ffb0c0")
    elif kind == "fire":
        c = Canvas(16, 12)
        c.ellipse(7, 6, 5 + k, 4, "ff5a1e")
        c.ellipse(6, 6, 3 + k, 2.5, "ffa030")
        c.disc(5, 6, 1.5, "fff080")
        for i in range(3):
            c.set(12 + i + k, 5 + (i + k) % 3 - 1, "ff5a1e")
    elif kind == "ice":
        c = Canvas(12, 12)
        c.poly([(6, 0), (11, 6), (6, 11), (1, 6)], "bfeaff")
        c.line(4, 5, 6, 2, "ffffff")
    elif kind == "missile":
        c = Canvas(20, 10)
        c.rect(4, 3, 12, 5, "9aa6c0")
        c.poly([(0, 5), (4, 2), (4, 8)], "e8344e")
        c.poly([(14, 1), (18, 1), (16, 4)], "5a6480"), c.poly([(14, 9), (18, 9), (16, 6)], "5a6480")
        c.rect(16, 4, 3 + k, 3, "ffa030")
    elif kind == "fragment":
        c = Canvas(8, 8)
        c.disc(4, 4, 2.5, "ffa030")
        c.set(3, 3, "fff080")
    elif kind == "bomb":
        c = Canvas(16, 16)
        c.disc(8, 9, 6, "303040")
        c.disc(6, 7, 2, "6a6a80")
        c.line(11, 4, 13, 1, "b8783e")
        c.set(14, 0, "ffd040" if k % 2 == 0 else "ff5a1e")
    elif kind == "spike":
        c = Canvas(16, 16)
        for a in range(0, 360, 45):
            r = math.radians(a + k * 22)
            c.line(8, 8, 8 + math.cos(r) * 7, 8 + math.sin(r) * 7, "9aa6c0")
        c.disc(8, 8, 3.5, "5a6480")
    elif kind == "leaf":
        c = Canvas(12, 12)
        c.ellipse(6, 6, 5, 3, "5ab44a")
        c.line(2, 6, 10, 6, "2e7a32")
        c = c.rotated(k * 90)
    elif kind == "snowball":
        c = Canvas(14, 14)
        c.disc(7, 7, 5.5, "ffffff")
        c.disc(8, 8, 3.5, "dceefa")
    elif kind == "ball_big":
        c = Canvas(20, 20)
        c.disc(10, 10, 8, "ffffff")
        for a in (0, 120, 240):
            r = math.radians(a + k * 30)
            c.disc(10 + math.cos(r) * 5, 10 + math.sin(r) * 5, 2.2, "e8344e")
    c.outline(OUT)
    return c


def write(root):
    f = ArtFile("enemies", "Enemies (facing left, the game mirrors them) and enemy projectiles.")

    def family(name, make, walk=4, fps=8, fire=None, hit=None, fire_event=1, pivot="bottom"):
        f.sprite(f"{name}_walk", [make(k) for k in range(walk)], pivot=pivot, fps=fps, mode="loop")
        if fire:
            frames = fire()
            f.sprite(f"{name}_fire", frames, pivot=pivot, fps=8, mode="once", events=[(fire_event, "fire")])
        if hit:
            f.sprite(f"{name}_hit", hit(), pivot=pivot, fps=8, mode="once")

    # The walking enemy and its colour variants (one per world family of levels).
    colours = {
        "enemy_walker": ("e8506a", "b02a4a", "ff9aa8"),
        "enemy_walker_green": ("5ac85a", "2e8a3e", "a8f0a0"),
        "enemy_walker_blue": ("5a9ae8", "2e5ab8", "b0d4ff"),
        "enemy_walker_sand": ("e8b45a", "b8782e", "fff0a0"),
        "enemy_walker_purple": ("a86ae8", "6a3ab0", "d8b8ff"),
    }
    for name, (b, s, h) in colours.items():
        family(name, lambda k, b=b, s=s, h=h: blob(b, s, h, k),
               fire=lambda b=b, s=s, h=h: [blob(b, s, h, 0), blob(b, s, h, 0, mouth=True), blob(b, s, h, 0, mouth=True), blob(b, s, h, 0)],
               hit=lambda b=b, s=s, h=h: [blob(b, s, h, 0, squash=3, dead=True), blob(b, s, h, 0, squash=5, dead=True)])
    family("enemy_robot", lambda k: robot(k), fire=lambda: [robot(0), robot(0, fire=True), robot(1, fire=True)],
           hit=lambda: [robot(0, dead=True)])
    f.sprite("enemy_robot_run", [robot(k, fire=True) for k in range(4)], pivot="bottom", fps=14, mode="loop")
    family("enemy_mine", lambda k: mine(k), walk=2, fps=4, hit=lambda: [mine(0, dead=True)])
    family("enemy_thief", lambda k: blob("6a6a7a", "3a3a4a", "9a9aaa", k), hit=lambda: [blob("6a6a7a", "3a3a4a", "9a9aaa", 0, squash=4, dead=True)])
    family("enemy_penguin", lambda k: penguin(k), walk=2, fps=6, hit=lambda: [penguin(0, dead=True)],
           fire=lambda: [penguin(0), penguin(1, kick=True), penguin(0)])
    family("enemy_bee", lambda k: bee(k), walk=2, fps=12, hit=lambda: [bee(0, dead=True)], pivot="center")
    family("enemy_spider", lambda k: spider(k), walk=2, fps=8, pivot="center")
    family("enemy_fish", lambda k: fish(k), walk=2, fps=6, hit=lambda: [fish(0, dead=True)], pivot="center")
    family("enemy_ghost", lambda k: ghost(k), walk=2, fps=4, hit=lambda: [ghost(0, dead=True)], pivot="center")
    family("enemy_frog", lambda k: frog(k), walk=3, fps=6, hit=lambda: [frog(0, dead=True)])
    family("enemy_bird", lambda k: bird(k), walk=3, fps=9, hit=lambda: [bird(0, dead=True)], pivot="center")
    # The turret's pivot is its muzzle, where its shots leave; its script fires on a timer, not on an event.
    f.sprite("enemy_turret_idle", turret(False), pivot="4,15")
    f.sprite("enemy_turret_fire", [turret(True), turret(False)], pivot="4,15", fps=8, mode="once")
    f.sprite("enemy_spinner", [spinner_part(r) for r in (0, 22, 45, 67)], fps=12, mode="loop")
    f.sprite("enemy_train", [train(k) for k in range(4)], pivot="bottom", fps=10, mode="loop")
    f.sprite("enemy_tank", [tank(k) for k in range(3)], pivot="bottom", fps=10, mode="loop")
    f.sprite("stage2_ballpenguin", [penguin(0), penguin(1, kick=True)], pivot="bottom", fps=4, mode="loop")
    f.sprite("stage2_ballpenguin_hit", [penguin(0, dead=True), penguin(1, dead=True)], pivot="bottom", fps=6, mode="once")
    f.sprite("stage2_ball", [bullet("ball_big", k) for k in range(4)], fps=8, mode="loop")
    for kind, n in (("ball", 1), ("fire", 2), ("ice", 1), ("missile", 2), ("fragment", 1), ("bomb", 2), ("spike", 2),
                    ("leaf", 4), ("snowball", 1)):
        frames = [bullet(kind, k) for k in range(n)]
        if n > 1:
            f.sprite(f"bullet_{kind}", frames, fps=10, mode="loop")
        else:
            f.sprite(f"bullet_{kind}", frames)
    f.write(os.path.join(root, "assets", "sprites", "enemies.txt"))
