#!/usr/bin/env python3
"""Makes the main menu's level pictures ("screenshot1_1", ...) from the levels themselves.

Names are "screenshot" + world + "_" + level ("screenshot1_2"). For every level file that ships a replay,
the game is run headless along that replay and one frame is kept; its middle (clear of the display and the
controls) is reduced to a 128x72 picture and written as pixel-art text to assets/sprites/screenshots.txt,
which the game loads with the rest of the art. Run it again when a level changes:
    tools/art/screenshots.py [path/to/heartleap]
"""

import concurrent.futures
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "content", "levels")
OUT = os.path.join(ROOT, "assets", "sprites", "screenshots.txt")
FRAME = 420            # frames into the replay: the runner is under way, the ready panel long gone
CROP = (320, 250, 640, 360)  # x, y, w, h of the 1280x720 frame between the controls, below the display
STEP = 5               # 640x360 -> 128x72, one sample per 5x5 block (nearest, as pixel art wants)
CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"


def read_png(path):
    """RGBA rows of an 8-bit, non-interlaced RGB or RGBA PNG (what the game's screenshots are)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA, non-interlaced pictures are read")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return rows


def picture(rows):
    x0, y0, w, h = CROP
    return [[rows[y0 + y * STEP + STEP // 2][x0 + x * STEP + STEP // 2] for x in range(w // STEP)]
            for y in range(h // STEP)]


def palette_of(pic):
    """The most used colours (rounded to 4 bits a channel), as many as there are palette characters."""
    counts = {}
    for row in pic:
        for c in row:
            k = tuple(v & 0xF0 | 0x08 for v in c)
            counts[k] = counts.get(k, 0) + 1
    return [c for c, _ in sorted(counts.items(), key=lambda kv: -kv[1])[:len(CHARS)]]


def nearest(c, pal):
    return min(range(len(pal)), key=lambda i: sum((a - b) ** 2 for a, b in zip(c, pal[i])))


def shoot(game, name, run):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "shot.png")
        subprocess.run([game, "--headless", "--level", name, "--replay", run, "--frames", str(FRAME),
                        "--save-dir", tmp, "--seed", "1", "--screenshot", png],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return picture(read_png(png))


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "src", "app", "heartleap")
    names = sorted(f[:-4] for f in os.listdir(LEVELS) if f.endswith(".run"))
    out = ["# The main menu's level pictures, made from the levels by tools/art/screenshots.py; run it again",
           "# when a level changes instead of editing this file.", ""]
    # Each level is its own run of the game: several at once, the pictures kept in the levels' order.
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        pics = list(pool.map(lambda n: shoot(game, n, os.path.join(LEVELS, n + ".run")), names))
    for name, pic in zip(names, pics):
        pal = palette_of(pic)
        cache = {}
        out.append(f"palette shot{name.replace('-', '_')}")
        out += [f"{CHARS[i]} {r:02x}{g:02x}{b:02x}" for i, (r, g, b) in enumerate(pal)]
        out.append("")
        out.append(f"sprite screenshot{name.replace('-', '_')} palette=shot{name.replace('-', '_')} pivot=center")
        out.append("frame")
        for row in pic:
            out.append("".join(CHARS[cache.setdefault(c, nearest(c, pal))] for c in row))
        out.append("")
        print(f"screenshot{name.replace('-', '_')}: {len(pal)} colours")
    open(OUT, "w").write("\n".join(out))


if __name__ == "__main__":
    main()
