"""UI art: HUD icons, on-screen controls, panels, buttons, toggles, slider parts, menu icons, life choice."""
import math
import os

import font5
from pixel import ArtFile, Canvas

OUT = "2a1a2e"
RED, RED_HI, RED_SH = "e8344e", "ff8a9a", "a81e3a"
GOLD, GOLD_HI, GOLD_SH = "ffd23c", "fff4a0", "e09a1c"
WHITE = "ffffff"
PANEL, PANEL_HI, PANEL_SH, PANEL_IN = "4a3a6a", "7a68a0", "2e2444", "fff4e0"


def heart(c, cx, cy, s, fill, hi, sh):
    for y in range(c.h):
        for x in range(c.w):
            u, v = (x + 0.5 - cx) / s, -(y + 0.5 - cy) / s
            if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                c.set(x, y, fill)
    c.disc(cx - s * 0.45, cy - s * 0.35, s * 0.22, hi)
    return c


def text(c, s, x, y, colour, scale=1):
    for ch in s:
        rows = font5.G[ch]
        for j, row in enumerate(rows):
            for i, p in enumerate(row):
                if p == "X":
                    c.rect(x + i * scale, y + j * scale, scale, scale, colour)
        x += (len(rows[0]) + 1) * scale


def text_width(s, scale=1):
    return sum((len(font5.G[ch][0]) + 1) * scale for ch in s) - scale


def control(symbol, pressed=False):
    c = Canvas(96, 96)
    fill = "ffffff90" if pressed else "ffffff50"
    c.disc(48, 48, 45, "1a1030b0")
    c.disc(48, 48, 43, "ffffffd8")
    c.disc(48, 48, 40, fill)
    ink, edge = "ffffff", "1a1030"
    shape = Canvas(96, 96)
    if symbol == "left":
        shape.poly([(24, 48), (56, 22), (56, 74)], ink)
        shape.rect(54, 40, 16, 16, ink)
    elif symbol == "right":
        shape.poly([(72, 48), (40, 22), (40, 74)], ink)
        shape.rect(26, 40, 16, 16, ink)
    elif symbol == "jump":
        shape.poly([(48, 20), (74, 50), (22, 50)], ink)
        shape.rect(40, 48, 16, 24, ink)
    elif symbol == "pause":
        shape.rect(32, 26, 11, 44, ink)
        shape.rect(53, 26, 11, 44, ink)
    shape.outline(edge)
    shape.outline(edge)
    c.paste(shape, 0, 3 if pressed else 0)
    return c


def panel():
    c = Canvas(48, 48)
    c.rect(2, 2, 44, 44, PANEL)
    c.rect(2, 2, 44, 3, PANEL_HI)
    c.rect(2, 42, 44, 4, PANEL_SH)
    c.rect(8, 8, 32, 32, "5a4a7e")
    for (x, y) in ((5, 5), (41, 5), (5, 41), (41, 41)):
        c.rect(x, y, 2, 2, GOLD)
    c.frame_rect(0, 0, 48, 48, OUT)
    c.frame_rect(1, 1, 46, 46, OUT)
    return c


def button(colour, hi, sh, pressed):
    c = Canvas(96, 36)
    off = 3 if pressed else 0
    c.rect(2, 4, 92, 30, sh)
    c.rect(2, 2 + off, 92, 28, colour)
    c.rect(4, 3 + off, 88, 3, hi)
    c.frame_rect(0, 0 + off, 96, 36 - off, OUT)
    return c


def icon(kind):
    c = Canvas(24, 24)
    w = WHITE
    if kind == "music":
        c.rect(8, 4, 2, 13, w), c.rect(17, 2, 2, 13, w), c.line(8, 4, 18, 2, w, 2)
        c.disc(7, 17, 3, w), c.disc(16, 15, 3, w)
    elif kind == "sound":
        c.rect(3, 9, 5, 6, w), c.poly([(7, 9), (13, 3), (13, 21), (7, 15)], w)
        arcs = Canvas(24, 24)
        arcs.ring(12, 12, 6, 1.5, w), arcs.ring(12, 12, 10, 1.5, w)
        arcs.rect(0, 0, 15, 24, None)
        c.paste(arcs, 0, 0)
    elif kind == "home":
        c.poly([(12, 2), (22, 12), (2, 12)], w), c.rect(5, 12, 14, 10, w), c.rect(10, 15, 4, 7, None)
    elif kind == "restart":
        c.ring(12, 12, 9, 3, w)
        c.rect(12, 0, 12, 12, None)
        c.poly([(12, 0), (19, 5), (12, 10)], w)
    elif kind == "next":
        c.poly([(4, 3), (14, 12), (4, 21)], w), c.poly([(12, 3), (22, 12), (12, 21)], w)
    elif kind == "play":
        c.poly([(6, 2), (21, 12), (6, 22)], w)
    elif kind == "back":
        c.poly([(2, 12), (12, 3), (12, 21)], w), c.rect(11, 9, 11, 6, w)
    elif kind == "leaderboard":
        c.rect(2, 12, 6, 10, w), c.rect(9, 4, 6, 18, w), c.rect(16, 9, 6, 13, w)
    elif kind == "ad":
        c.rect(2, 5, 20, 14, w), c.poly([(9, 8), (16, 12), (9, 16)], "5a4a7e")
    elif kind == "shop":
        c.poly([(2, 6), (22, 6), (19, 16), (5, 16)], w), c.rect(6, 18, 3, 3, w), c.rect(15, 18, 3, 3, w)
    elif kind == "options":
        c.disc(12, 12, 8, w)
        for a in range(0, 360, 45):
            r = math.radians(a)
            c.rect(12 + math.cos(r) * 9 - 1.5, 12 + math.sin(r) * 9 - 1.5, 3, 3, w)
        c.disc(12, 12, 3, None)
    elif kind == "close":
        c.line(4, 4, 20, 20, w, 3), c.line(20, 4, 4, 20, w, 3)
    c.outline(OUT)
    return c


def write(root):
    f = ArtFile("ui", "UI: HUD icons, on-screen controls (96 px), panels, buttons, toggles, sliders, menu icons, life choice.")
    h = heart(Canvas(24, 22), 12, 12, 9, RED, RED_HI, RED_SH)
    h.outline(OUT)
    f.sprite("hud_heart", h)
    br = heart(Canvas(24, 22), 12, 12, 9, "9a8a9a", "d0c8d0", "6a5a6a")
    for (x, y) in ((12, 4), (10, 8), (14, 12), (11, 16), (12, 20)):
        pass
    br.line(12, 5, 9, 9, OUT, 1), br.line(9, 9, 14, 13, OUT, 1), br.line(14, 13, 11, 20, OUT, 1)
    br.outline(OUT)
    f.sprite("heart_break", br)
    # Behind the HUD's heart: once the broken heart is hidden its place shows an empty heart, not a gap.
    slot = heart(Canvas(24, 22), 12, 12, 9, "3a2e4a", "4a3e5e", "2e2440")
    slot.outline(OUT)
    f.sprite("hud_heart_slot", slot)
    coin = Canvas(22, 22)
    coin.disc(11, 11, 9, GOLD_SH), coin.disc(10.5, 11, 8, GOLD)
    coin.rect(10, 6, 2, 10, GOLD_SH), coin.set(6, 6, GOLD_HI), coin.set(6, 7, GOLD_HI)
    coin.outline(OUT)
    f.sprite("hud_coin", coin)
    clock = Canvas(22, 22)
    clock.disc(11, 12, 9, "e8e8f0"), clock.ring(11, 12, 9, 2, "5a6480")
    clock.rect(10, 1, 3, 3, "5a6480")
    clock.line(11, 12, 11, 6, OUT), clock.line(11, 12, 15, 12, OUT)
    clock.outline(OUT)
    f.sprite("hud_clock", clock)
    life = Canvas(22, 22)
    heart(life, 11, 11, 8, RED, RED_HI, RED_SH)
    text(life, "x", 14, 12, WHITE)
    life.outline(OUT)
    f.sprite("hud_life", life)
    for sym in ("left", "right", "jump", "pause"):
        f.sprite(f"ctrl_{sym}", control(sym))
        f.sprite(f"ctrl_{sym}_pressed", control(sym, True))
    f.sprite("ui_panel", panel())
    f.sprite("ui_button", button("5ab4e8", "a8e0ff", "2e7ab0", False))
    f.sprite("ui_button_pressed", button("5ab4e8", "a8e0ff", "2e7ab0", True))
    f.sprite("ui_button_red", button(RED, RED_HI, RED_SH, False))
    f.sprite("ui_button_green", button("4ab45a", "9ae08a", "2e7a3e", False))
    for on in (True, False):
        t = Canvas(48, 24)
        t.rect(2, 4, 44, 16, "4ab45a" if on else "7a7088")
        t.disc(12, 12, 8, "4ab45a" if on else "7a7088"), t.disc(36, 12, 8, "4ab45a" if on else "7a7088")
        t.rect(12, 4, 24, 16, "4ab45a" if on else "7a7088")
        t.rect(2, 0, 44, 4, None), t.rect(2, 20, 44, 4, None)
        kx = 34 if on else 14
        t.disc(kx, 12, 9, WHITE), t.disc(kx - 2, 10, 3, "e8e8f0")
        t.outline(OUT)
        f.sprite("ui_toggle_on" if on else "ui_toggle_off", t)
    tr = Canvas(128, 10)
    tr.rect(1, 2, 126, 6, "2e2444"), tr.frame_rect(0, 1, 128, 8, OUT)
    f.sprite("ui_slider_track", tr, pivot="left")
    fl = Canvas(128, 10)
    fl.rect(1, 2, 126, 6, GOLD), fl.rect(1, 2, 126, 2, GOLD_HI), fl.frame_rect(0, 1, 128, 8, OUT)
    f.sprite("ui_slider_fill", fl, pivot="left")
    kn = Canvas(18, 22)
    kn.rect(2, 2, 14, 18, WHITE), kn.rect(2, 16, 14, 4, "c8c8d8"), kn.rect(8, 6, 2, 8, "9a9ab0")
    kn.outline(OUT)
    f.sprite("ui_slider_knob", kn)
    for k in ("music", "sound", "home", "restart", "next", "play", "back", "leaderboard", "ad", "shop", "options", "close"):
        f.sprite(f"ui_icon_{k}", icon(k))
    # The bonus-life roulette pictures: choiceLife0 gives 3 lives, choiceLife1 gives 1, choiceLife2 gives 2.
    for name, n, bg in (("choiceLife0", 3, "ffd23c"), ("choiceLife1", 1, "7ae0ff"), ("choiceLife2", 2, "8ae07a")):
        c = Canvas(64, 64)
        c.rect(2, 2, 60, 60, bg)
        c.rect(2, 2, 60, 4, WHITE)
        c.frame_rect(0, 0, 64, 64, OUT), c.frame_rect(1, 1, 62, 62, OUT)
        for i in range(n):
            hx = 32 + (i - (n - 1) / 2) * 14
            hh = heart(Canvas(64, 64), hx, 22, 6, RED, RED_HI, RED_SH)
            hh.outline(OUT)
            c.paste(hh, 0, 0)
        label = f"{n}UP"
        text(c, label, 32 - text_width(label, 2) // 2, 36, OUT, 2)
        text(c, label, 31 - text_width(label, 2) // 2, 35, WHITE, 2)
        f.sprite(name, c)
    f.write(os.path.join(root, "assets", "sprites", "ui.txt"))
