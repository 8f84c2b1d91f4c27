"""World tiles, 32x32. For each world N (1..8):
  worldN_tile_ground     the inside of the ground, repeats in both directions
  worldN_tile_top        the walkable surface (grass, snow, sand, moss, rock, cloud, steel, stone)
  worldN_tile_top_left   / worldN_tile_top_right    the surface's two ends
  worldN_tile_left       / worldN_tile_right        the ground's side walls
  worldN_tile_block      a free-standing solid block
  worldN_tile_platform   a thin platform, 32x16, pivot at its top
  worldN_tile_pit_top    / worldN_tile_pit          the shaft of a pit: the ground's colour sinking into the dark,
                                                    so a gap reads as a drop and not as the meadow behind it
"""
import os
import random

from pixel import ArtFile, Canvas

OUT = "2a1a2e"
# body, body light, body dark, speck, surface, surface light, surface dark
THEMES = {
    1: ("a86a3e", "c8885a", "7a4a2a", "5e3a22", "4cb44a", "8ae07a", "2e8a3e"),
    2: ("5a9ad0", "8ac4ec", "3a6aa8", "2e5a90", "f4fbff", "ffffff", "bcdcf0"),
    3: ("d89a58", "eeb878", "b07434", "9a6428", "f6d08a", "fff0b8", "dcaa60"),
    4: ("5a3e2e", "7a5a42", "3e2a1e", "2e1e14", "4a8a3e", "7ab85a", "2e5e2a"),
    5: ("4a3c5e", "645280", "30263e", "221a2c", "7a6a90", "9a8ab4", "564670"),
    6: ("c8d8f0", "e8f0fc", "a0b8dc", "8aa4cc", "ffffff", "ffffff", "dce8f8"),
    7: ("4a5270", "6a7494", "30364e", "20243a", "9aa6c0", "d8e0f0", "f0c030"),
    8: ("4a2a26", "6a3e36", "2e1a18", "ff6020", "7a4a40", "9a6a5a", "ff9030"),
}


def body(c, t, seed, x0=0, y0=0, w=32, h=32):
    b, bl, bd, sp = t[:4]
    r = random.Random(seed)
    c.rect(x0, y0, w, h, b)
    for _ in range(w * h // 40):
        x, y = r.randrange(x0, x0 + w), r.randrange(y0, y0 + h)
        c.set(x, y, r.choice((bl, bd, bd, sp)))
        if r.random() < 0.4:
            c.set(x + 1, y, bd)


def world_body(world, c, t, seed):
    body(c, t, seed)
    b, bl, bd, sp = t[:4]
    if world == 3:  # sandstone strata
        for y in (9, 21):
            c.rect(0, y, 32, 2, bd)
    elif world == 7:  # steel plates with rivets
        c.frame_rect(0, 0, 32, 32, bd)
        c.rect(0, 15, 32, 1, bd)
        for x, y in ((3, 3), (28, 3), (3, 12), (28, 12), (3, 19), (28, 19), (3, 28), (28, 28)):
            c.set(x, y, bl)
    elif world == 8:  # castle stone with glowing cracks
        c.rect(0, 15, 32, 1, bd), c.rect(0, 31, 32, 1, bd), c.rect(15, 0, 1, 15, bd), c.rect(7, 16, 1, 15, bd)
        c.rect(23, 16, 1, 15, bd)
        c.line(4, 4, 9, 9, sp), c.line(20, 20, 26, 23, sp)
    elif world == 2:  # ice: long glints
        c.line(4, 6, 12, 2, bl, 1), c.line(18, 24, 26, 20, bl, 1)
    elif world == 6:  # cloud body: soft puffs
        for x, y, r in ((6, 10, 6), (20, 8, 7), (12, 24, 7), (28, 24, 6)):
            c.disc(x, y, r, bl)


def surface(world, c, t, seed):
    s, sl, sd = t[4:]
    r = random.Random(seed)
    if world in (1, 4):  # grass with blades
        c.rect(0, 0, 32, 7, s)
        c.rect(0, 0, 32, 2, sl)
        for x in range(0, 32, 2):
            c.rect(x, 7, 1, 1 + r.randrange(3), s if x % 4 else sd)
        c.rect(0, 6, 32, 1, sd)
    elif world == 2:  # snow with drips
        c.rect(0, 0, 32, 7, s)
        for x in range(0, 32, 5):
            c.rect(x, 7, 3, 1 + r.randrange(4), s)
        c.rect(0, 0, 32, 1, sl)
        c.rect(0, 6, 32, 1, sd)
    elif world == 3:  # sand ripples
        c.rect(0, 0, 32, 6, s)
        c.rect(0, 0, 32, 1, sl)
        for x in range(0, 32, 8):
            c.rect(x + 2, 3, 4, 1, sd)
    elif world == 5:  # rock lip
        c.rect(0, 0, 32, 6, s)
        c.rect(0, 0, 32, 2, sl)
        for x in range(0, 32, 6):
            c.rect(x, 6, 3, 2, sd)
    elif world == 6:  # cloud top
        for x in range(-4, 36, 8):
            c.disc(x, 4, 6, s)
        c.rect(0, 4, 32, 5, s)
    elif world == 7:  # hazard-striped steel edge
        c.rect(0, 0, 32, 6, t[5])
        for x in range(-6, 32, 8):
            c.poly([(x, 6), (x + 4, 0), (x + 8, 0), (x + 4, 6)], sd)
        c.rect(0, 6, 32, 1, OUT)
    elif world == 8:  # stone with lava glow
        c.rect(0, 0, 32, 6, s)
        c.rect(0, 0, 32, 1, sl)
        c.rect(0, 6, 32, 1, sd)


def mix(a, b, f):
    """Colour a moved toward b by f (0..1)."""
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join(f"{round(x + (y - x) * f):02x}" for x, y in zip(ca, cb))


PIT_DARK = "0c0810"


def make_pit(world, top):
    """A pit's shaft: the ground's dark body sinking in bands toward near black; the top cell starts nearer the
    ground's colour. Bands, not a smooth ramp, as pixel art wants (and the palette stays small)."""
    t = THEMES[world]
    bands = (0.35, 0.5, 0.62, 0.72) if top else (0.8, 0.86, 0.92, 0.96)
    r = random.Random(world * 100 + (5 if top else 6))
    c = Canvas(32, 32)
    for i, f in enumerate(bands):
        c.rect(0, i * 8, 32, 8, mix(t[2], PIT_DARK, f))
    speck = mix(t[3], PIT_DARK, 0.7)
    for _ in range(24):
        c.set(r.randrange(32), r.randrange(32), speck)
    return c


def make(world, kind):
    if kind in ("pit", "pit_top"):
        return make_pit(world, kind == "pit_top")
    t = THEMES[world]
    seed = world * 100
    if kind == "platform":
        c = Canvas(32, 16)
        body(c, t, seed + 7, 0, 0, 32, 16)
        world_body_strip = Canvas(32, 16)
        surface(world, world_body_strip, t, seed + 8)
        c.paste(world_body_strip, 0, 0)
        c.rect(0, 14, 32, 2, t[2])
        c.frame_rect(0, 0, 32, 16, OUT)
        return c
    c = Canvas(32, 32)
    world_body(world, c, t, seed + {"ground": 1, "left": 1, "right": 1, "top": 2, "top_left": 2, "top_right": 2, "block": 3}[kind])
    if kind.startswith("top") or kind == "block":
        surface(world, c, t, seed + 4)
    edge = t[2]
    if kind in ("left", "top_left", "block"):
        c.rect(0, 0, 2, 32, edge), c.rect(0, 0, 1, 32, OUT)
    if kind in ("right", "top_right", "block"):
        c.rect(30, 0, 2, 32, edge), c.rect(31, 0, 1, 32, OUT)
    if kind.startswith("top") or kind == "block":
        c.rect(0, 0, 32, 1, OUT)
    if kind == "block":
        c.rect(0, 30, 32, 2, edge), c.rect(0, 31, 32, 1, OUT)
    if kind == "top_left":
        c.set(1, 1, None), c.set(0, 1, None), c.set(1, 0, None), c.set(0, 0, None)
        c.set(1, 1, OUT)
    if kind == "top_right":
        c.set(30, 1, None), c.set(31, 1, None), c.set(30, 0, None), c.set(31, 0, None)
        c.set(30, 1, OUT)
    return c


def write(root):
    f = ArtFile("tiles", "World tiles (see tools/art/tiles.py for the naming): worldN_tile_ground, _top, _top_left, "
                "_top_right, _left, _right, _block, _platform.")
    for world in range(1, 9):
        for kind in ("ground", "top", "top_left", "top_right", "left", "right", "block", "platform"):
            f.sprite(f"world{world}_tile_{kind}", make(world, kind), pivot="top" if kind == "platform" else "center")
    f.write(os.path.join(root, "assets", "sprites", "tiles.txt"))
    # The pits have a palette of their own: the tiles' file is near the limit of one file's colours.
    p = ArtFile("pits", "The shafts of pits, per world: worldN_tile_pit_top (the cell level with the ground's top) "
                "and worldN_tile_pit below it (tools/art/tiles.py).")
    for world in range(1, 9):
        for kind in ("pit_top", "pit"):
            p.sprite(f"world{world}_tile_{kind}", make(world, kind))
    p.write(os.path.join(root, "assets", "sprites", "pits.txt"))
