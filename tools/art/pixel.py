"""A tiny pixel canvas for authoring Heartleap's sprite text files (see src/platform/art/art_source.h).

Colours are 'rrggbb' or 'rrggbbaa' strings; None is transparent. The writer assigns one palette character
per colour in each output file, so the generated text stays readable and diffable.
"""
import math

CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@$%&*+=?!<>~^:;/|-_()[]{}'\"`,"


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return None

    def set(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x, y, w, h, c):
        for j in range(int(y), int(y + h)):
            for i in range(int(x), int(x + w)):
                self.set(i, j, c)

    def frame_rect(self, x, y, w, h, c):
        for i in range(x, x + w):
            self.set(i, y, c)
            self.set(i, y + h - 1, c)
        for j in range(y, y + h):
            self.set(x, j, c)
            self.set(x + w - 1, j, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for j in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for i in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx, dy = (i + 0.5 - cx) / max(rx, 0.01), (j + 0.5 - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    self.set(i, j, c)

    def disc(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r, thick, c):
        for j in range(int(cy - r) - 1, int(cy + r) + 2):
            for i in range(int(cx - r) - 1, int(cx + r) + 2):
                d = math.hypot(i + 0.5 - cx, j + 0.5 - cy)
                if r - thick <= d <= r:
                    self.set(i, j, c)

    def line(self, x0, y0, x1, y1, c, thick=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for k in range(n + 1):
            t = k / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dj in range(thick):
                for di in range(thick):
                    self.set(int(math.floor(x)) + di - thick // 2, int(math.floor(y)) + dj - thick // 2, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for j in range(int(min(ys)), int(max(ys)) + 1):
            yc = j + 0.5
            xs = []
            for k in range(len(pts)):
                (xa, ya), (xb, yb) = pts[k], pts[(k + 1) % len(pts)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for i in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.set(i, j, c)

    def outline(self, c, diagonal=False):
        """Surrounds every drawn shape with a 1-pixel line of `c`: the single biggest help to read small art
        on a busy background."""
        src = [row[:] for row in self.px]
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nb += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if src[y][x] is None:
                    for dx, dy in nb:
                        xx, yy = x + dx, y + dy
                        if 0 <= xx < self.w and 0 <= yy < self.h and src[yy][xx] not in (None, c):
                            self.px[y][x] = c
                            break

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x] is not None:
                    self.set(ox + x, oy + y, other.px[y][x])

    def flipped(self):
        c = Canvas(self.w, self.h)
        c.px = [row[::-1] for row in self.px]
        return c

    def shifted(self, dx, dy):
        c = Canvas(self.w, self.h)
        c.paste(self, dx, dy)
        return c

    def recolor(self, mapping):
        c = self.copy()
        c.px = [[mapping.get(p, p) for p in row] for row in c.px]
        return c

    def resized(self, factor):
        """Nearest-pixel copy `factor` times the size, rounded to whole pixels (art drawn larger than its grid)."""
        c = Canvas(max(1, round(self.w * factor)), max(1, round(self.h * factor)))
        for y in range(c.h):
            for x in range(c.w):
                c.px[y][x] = self.px[min(self.h - 1, int((y + 0.5) * self.h / c.h))][min(self.w - 1, int((x + 0.5) * self.w / c.w))]
        return c

    def rotated(self, degrees):
        """Nearest-pixel rotation about the centre (for spinning parts)."""
        c = Canvas(self.w, self.h)
        a = math.radians(degrees)
        ca, sa = math.cos(a), math.sin(a)
        cx, cy = self.w / 2, self.h / 2
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                sx, sy = ca * dx + sa * dy + cx, -sa * dx + ca * dy + cy
                c.px[y][x] = self.get(int(math.floor(sx)), int(math.floor(sy)))
        return c


class ArtFile:
    """Collects sprites and clips, then writes one text file with one palette."""

    def __init__(self, name, title):
        self.name, self.title = name, title
        self.items = []
        self.colours = {}

    def _char(self, colour):
        if colour not in self.colours:
            if len(self.colours) >= len(CHARS):
                raise RuntimeError(f"{self.name}: more than {len(CHARS)} colours")
            self.colours[colour] = CHARS[len(self.colours)]
        return self.colours[colour]

    def sprite(self, name, frames, pivot="center", fps=None, mode=None, events=None):
        if isinstance(frames, Canvas):
            frames = [frames]
        for f in frames:
            assert f.w == frames[0].w and f.h == frames[0].h, name
        rows = [["".join("." if p is None else self._char(p) for p in row) for row in f.px] for f in frames]
        attrs = f"palette={self.name} pivot={pivot}"
        if fps is not None:
            attrs += f" fps={fps} mode={mode or 'loop'}"
            if events:
                attrs += " events=" + ",".join(f"{k}:{v}" for k, v in events)
        self.items.append(("sprite", name, attrs, rows))

    def clip(self, name, frames, fps, mode="loop", events=None):
        line = f"clip {name} fps={fps} mode={mode} frames={frames}"
        if events:
            line += " events=" + ",".join(f"{k}:{v}" for k, v in events)
        self.items.append(("clip", line))

    def write(self, path):
        out = [f"# {self.title}", "# Generated by tools/art/make_sprites.py; edit the generator and run it again.", ""]
        out.append(f"palette {self.name}")
        for colour, ch in self.colours.items():
            out.append(f"{ch} {colour}")
        out.append("")
        for item in self.items:
            if item[0] == "clip":
                out.append(item[1])
                out.append("")
                continue
            _, name, attrs, rows = item
            out.append(f"sprite {name} {attrs}")
            for frame in rows:
                out.append("frame")
                out.extend(frame)
                out.append("")
        with open(path, "w") as f:
            f.write("\n".join(out))
