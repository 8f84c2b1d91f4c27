"""The player: a small runner in a red cap with a heart on the shirt, facing right (the game mirrors it)."""
from pixel import Canvas

OUT = "2a1a2e"
SKIN, SKIN_SH = "f8c89c", "e09868"
CAP, CAP_HI, CAP_SH = "e8344e", "ff8090", "a81e3a"
HAIR = "7a4424"
SHIRT, SHIRT_SH = "ffffff", "c8d0e8"
HEART = "e8344e"
PANTS, PANTS_SH = "3a5cc8", "283e90"
SHOE = "5a2e22"
EYE, WHITE, CHEEK = "201028", "ffffff", "ff8a9a"

W, H = 24, 28


def figure(dy=0, lean=0, back_leg=(0, 0), front_leg=(0, 0), back_arm=(0, 4), front_arm=(0, 4), eyes="open",
           mouth="smile", squash=0):
    """One pose. Legs: (foot x offset, lift). Arms: hand offset from the shoulder."""
    c = Canvas(W, H)
    hip_y = 22 + dy + squash
    sh_y = 17 + dy + squash
    hx = 12 + lean

    def leg(base_x, foot):
        fx, lift = foot
        c.line(base_x, hip_y, base_x + fx, 25 - lift, PANTS_SH if base_x < 12 else PANTS, 2)
        sx, sy = base_x + fx - 1, 25 - lift
        c.rect(sx, sy, 4, 2, SHOE)

    def arm(sx, hand, colour):
        c.line(sx, sh_y, sx + hand[0], sh_y + hand[1], colour, 2)
        c.rect(sx + hand[0] - 1 + (1 if hand[0] >= 0 else 0), sh_y + hand[1], 2, 2, SKIN)

    leg(10 + lean // 2, back_leg)
    arm(10 + lean, back_arm, SHIRT_SH)
    # torso and pants
    c.rect(hx - 3, 16 + dy + squash, 7, 5 - squash, SHIRT)
    c.rect(hx - 3, 20 + dy, 7, 2, PANTS)
    hy = 17 + dy + squash
    c.set(hx - 1, hy, HEART), c.set(hx + 1, hy, HEART)
    c.rect(hx - 1, hy + 1, 3, 1, HEART)
    c.set(hx, hy + 2, HEART)
    leg(14 + lean // 2, front_leg)
    # head
    top = 2 + dy + squash
    c.ellipse(hx + 0.5, top + 7, 7, 6.6 - squash * 0.5, SKIN)
    c.rect(hx - 6, top + 6, 3, 5, HAIR)
    c.ellipse(hx + 0.5, top + 5, 7, 5, CAP)
    c.rect(hx - 7, top + 6, 16, 2, None)  # cut the cap's lower half away again
    c.ellipse(hx + 0.5, top + 7, 7, 6.6 - squash * 0.5, None) if False else None
    for x in range(hx - 6, hx + 8):
        for y in range(top + 6, top + 8):
            if c.get(x, y) == CAP:
                c.set(x, y, SKIN)
    c.rect(hx - 6, top + 5, 14, 1, CAP_SH)
    c.rect(hx + 2, top + 5, 8, 2, CAP)  # the brim, pointing forward
    c.rect(hx + 2, top + 6, 8, 1, CAP_SH)
    c.rect(hx - 2, top + 1, 3, 1, CAP_HI)
    c.set(hx - 3, top + 2, CAP_HI)
    c.rect(hx - 6, top + 7, 2, 4, HAIR)
    ey = top + 8
    if eyes == "open":
        for ex in (hx + 2, hx + 5):
            c.rect(ex, ey, 2, 3, EYE)
            c.set(ex, ey, WHITE)
    elif eyes == "closed":
        for ex in (hx + 2, hx + 5):
            c.rect(ex - 1, ey + 1, 2, 1, EYE)
    elif eyes == "happy":
        for ex in (hx + 2, hx + 5):
            c.set(ex - 1, ey + 1, EYE), c.set(ex, ey, EYE), c.set(ex + 1, ey + 1, EYE)
    elif eyes == "x":
        for ex in (hx + 2, hx + 5):
            c.set(ex - 1, ey - 1, EYE), c.set(ex + 1, ey - 1, EYE), c.set(ex, ey, EYE)
            c.set(ex - 1, ey + 1, EYE), c.set(ex + 1, ey + 1, EYE)
    elif eyes == "wide":
        for ex in (hx + 2, hx + 5):
            c.rect(ex, ey - 1, 2, 4, EYE)
            c.set(ex, ey - 1, WHITE)
    c.set(hx + 7, ey + 3, CHEEK)
    my = top + 12
    if mouth == "smile":
        c.set(hx + 4, my, EYE), c.set(hx + 5, my, EYE)
    elif mouth == "open":
        c.rect(hx + 3, my, 2, 2, EYE)
    elif mouth == "sad":
        c.set(hx + 3, my + 1, EYE), c.set(hx + 4, my, EYE), c.set(hx + 5, my + 1, EYE)
    arm(14 + lean, front_arm, SHIRT)
    c.outline(OUT)
    return c


def zzz(c, k):
    z = [(17 + k, 3 - k), (20, 1)]
    x, y = z[0]
    for i in range(3):
        c.set(x + i, y, WHITE), c.set(x + 2 - i, y + i, WHITE), c.set(x + i, y + 2, WHITE)
    return c


# The runner is drawn a tenth larger than the figure above is laid out; its art is made at that size so that the
# game draws it at a scale of one, every art pixel a whole block like the rest of the world.
DRAWN_SIZE = 1.1


class _DrawnSize:
    def __init__(self, f):
        self.f = f

    def sprite(self, name, frames, **kw):
        frames = [frames] if isinstance(frames, Canvas) else frames
        self.f.sprite(name, [fr.resized(DRAWN_SIZE) for fr in frames], **kw)

    def clip(self, *a, **kw):
        self.f.clip(*a, **kw)


def build(f):
    f = _DrawnSize(f)
    stand = dict(back_arm=(-1, 4), front_arm=(1, 4))
    f.sprite("player_stop", [figure(**stand), figure(dy=1, **stand), figure(**stand), figure(eyes="closed", **stand)],
             pivot="bottom", fps=3, mode="loop")
    walk = [
        figure(back_leg=(-3, 0), front_leg=(3, 0), back_arm=(2, 3), front_arm=(-2, 3)),
        figure(dy=-1, back_leg=(-1, 0), front_leg=(1, 2), back_arm=(1, 4), front_arm=(-1, 4)),
        figure(back_leg=(3, 0), front_leg=(-3, 0), back_arm=(-2, 3), front_arm=(2, 3)),
        figure(dy=-1, back_leg=(1, 2), front_leg=(-1, 0), back_arm=(-1, 4), front_arm=(1, 4)),
    ]
    f.sprite("player_boost", walk, pivot="bottom", fps=10, mode="loop", events=[(0, "step"), (2, "step")])
    run = [
        figure(lean=1, back_leg=(-5, 1), front_leg=(5, 0), back_arm=(3, 1), front_arm=(-3, 2), mouth="open"),
        figure(lean=1, dy=-1, back_leg=(-2, 3), front_leg=(2, 1), back_arm=(1, 3), front_arm=(-1, 3), mouth="open"),
        figure(lean=1, back_leg=(5, 0), front_leg=(-5, 1), back_arm=(-3, 2), front_arm=(3, 1), mouth="open"),
        figure(lean=1, dy=-1, back_leg=(2, 1), front_leg=(-2, 3), back_arm=(-1, 3), front_arm=(1, 3), mouth="open"),
    ]
    f.sprite("player_speedrun", run, pivot="bottom", fps=14, mode="loop", events=[(0, "step"), (2, "step")])
    f.sprite("player_run", [figure(**{**a}) for a in [
        dict(back_leg=(-4, 0), front_leg=(4, 0), back_arm=(3, 2), front_arm=(-3, 2)),
        dict(dy=-1, back_leg=(-1, 2), front_leg=(1, 1), back_arm=(1, 4), front_arm=(-1, 4)),
        dict(back_leg=(4, 0), front_leg=(-4, 0), back_arm=(-3, 2), front_arm=(3, 2)),
        dict(dy=-1, back_leg=(1, 1), front_leg=(-1, 2), back_arm=(-1, 4), front_arm=(1, 4)),
    ]], pivot="bottom", fps=12, mode="loop")
    f.sprite("player_stopping", [figure(lean=-2, back_leg=(-4, 0), front_leg=(4, 0), back_arm=(-4, 0), front_arm=(-3, -1),
                                        eyes="wide", mouth="open"),
                                 figure(lean=-2, dy=1, back_leg=(-4, 0), front_leg=(4, 0), back_arm=(-4, -1),
                                        front_arm=(-3, -2), eyes="wide", mouth="open")],
             pivot="bottom", fps=8, mode="loop")
    f.sprite("player_jump", [figure(dy=1, squash=1, back_leg=(-2, 0), front_leg=(2, 0), back_arm=(-2, 3), front_arm=(2, 3)),
                             figure(dy=-2, back_leg=(-1, 3), front_leg=(2, 4), back_arm=(-2, -4), front_arm=(3, -5), mouth="open"),
                             figure(dy=-2, back_leg=(-2, 2), front_leg=(2, 3), back_arm=(-3, -4), front_arm=(3, -4), mouth="open")],
             pivot="bottom", fps=12, mode="once", events=[(0, "takeoff")])
    f.sprite("player_jump_down", [figure(back_leg=(-2, 0), front_leg=(3, 1), back_arm=(-4, -2), front_arm=(4, -3), eyes="wide", mouth="open"),
                                  figure(back_leg=(-3, 0), front_leg=(3, 0), back_arm=(-4, -3), front_arm=(4, -2), eyes="wide", mouth="open")],
             pivot="bottom", fps=8, mode="loop")
    sit = dict(dy=3, back_leg=(3, 0), front_leg=(4, 0), back_arm=(2, 3), front_arm=(3, 3), eyes="closed", mouth="none")
    f.sprite("player_sleep", [zzz(figure(**sit), 0), zzz(figure(**{**sit, "dy": 4}), 1)], pivot="bottom", fps=2, mode="loop")
    f.sprite("player_timeout", [figure(dy=1, back_leg=(-1, 0), front_leg=(1, 0), back_arm=(-1, 4), front_arm=(1, 4), eyes="x", mouth="sad"),
                                figure(dy=2, back_leg=(-1, 0), front_leg=(1, 0), back_arm=(-1, 3), front_arm=(1, 3), eyes="x", mouth="sad")],
             pivot="bottom", fps=3, mode="loop")
    f.sprite("player_winner", [figure(back_leg=(-2, 0), front_leg=(2, 0), back_arm=(-3, -5), front_arm=(3, -5), eyes="happy", mouth="open"),
                               figure(dy=-3, back_leg=(-2, 3), front_leg=(2, 3), back_arm=(-4, -5), front_arm=(4, -5), eyes="happy", mouth="open"),
                               figure(dy=1, squash=1, back_leg=(-2, 0), front_leg=(2, 0), back_arm=(-2, -4), front_arm=(2, -4), eyes="happy", mouth="smile")],
             pivot="bottom", fps=6, mode="loop")

    def swimmer(back_arm, front_arm, back_leg, front_leg, eyes="open"):
        body = figure(back_arm=back_arm, front_arm=front_arm, back_leg=back_leg, front_leg=front_leg, eyes=eyes)
        # Lay the runner flat, head first: a quarter turn clockwise keeps every pixel crisp.
        c = Canvas(H, W)
        for y in range(H):
            for x in range(W):
                c.set(H - 1 - y, x, body.get(x, y))
        return c

    swim = [swimmer((-1, -5), (2, 4), (-2, 0), (2, 2)), swimmer((1, -2), (1, -2), (0, 1), (0, 1)),
            swimmer((2, 4), (-1, -5), (2, 2), (-2, 0)), swimmer((1, -2), (1, -2), (0, 1), (0, 1))]
    f.sprite("player_swim", swim, pivot="bottom", fps=8, mode="loop", events=[(0, "stroke"), (2, "stroke")])
    f.sprite("player_stopping_swim", [figure(back_arm=(-4, 0), front_arm=(4, 0), back_leg=(-2, 2), front_leg=(2, 0)),
                                      figure(dy=-1, back_arm=(-4, 2), front_arm=(4, 2), back_leg=(-1, 0), front_leg=(1, 2))],
             pivot="bottom", fps=4, mode="loop")
