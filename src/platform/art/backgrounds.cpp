/*
 * Paints the tiling background layers in code, from fixed colours and a seeded hash, so a given
 * name yields the same picture on each run. paintBackground parses the name, creates the image,
 * wraps it in a Canvas and hands it with the layer letter to one painter per world. Each painter
 * works from back to front, because a later shape is drawn over an earlier one; reordering its
 * calls changes what hides what. Random numbers come from rnd(seed, index), which keeps no state,
 * so adding a shape with a new seed leaves the others where they were.
 */
#include "platform/art/backgrounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace hl {
namespace {

constexpr int W = kBackgroundWidth, H = kBackgroundHeight;
constexpr float kTau = 6.28318530718f;

// Splits 0xRRGGBB into channels; the casts drop the higher bits. For example 0x4aa3e8 gives red
// 0x4a, green 0xa3 and blue 0xe8, opaque unless an alpha is passed.
constexpr Rgba hex(std::uint32_t v, std::uint8_t a = 255) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v), a};
}

// Blends each channel from a (t = 0) to b (t = 1), alpha included. The difference is taken in int,
// so a falling channel works: 200 to 100 at t = 0.3 gives 170. Keep t within 0..1, or the cast to
// eight bits can wrap around.
Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba withAlpha(Rgba c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}

// Scrambles the bits with xor-shifts and multiplications; unsigned overflow wraps by definition,
// so the result is the same on each platform. Zero maps to zero.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
float rnd(std::uint32_t seed, std::uint32_t i) {
    // The low 24 bits over 2^24 fit a float exactly, so the result is at least 0 and stays below
    // 1. That is why int(rnd(...) * W) is a valid column without a clamp. The + 17 keeps seed 0,
    // index 0 from hashing zero.
    return (hash(seed * 7919U + i * 104729U + 17U) & 0xFFFFFF) / float(0x1000000);
}

// 4x4 ordered dither; its period divides the width, so dithered bands stay seamless.
constexpr std::array<int, 16> kBayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
bool dither(int x, int y, float t) {
    // Compares t with one of 16 thresholds picked by the pixel's place in its 4x4 cell. At t = 0
    // no pixel passes, at t = 0.5 the cells 0 to 7 pass, which is half of them, and at t = 1 all
    // 16 do.
    return t * 16 > kBayer[(y & 3) * 4 + (x & 3)] + 0.5f;
}

/// Painting helpers that wrap x, so nothing drawn across an edge leaves a seam.
class Canvas {
  public:
    // Keeps a reference, so the image has to outlive the canvas.
    explicit Canvas(Image& img) : img_(img) {}
    // In C++ the remainder of a negative number is negative, hence the second step: -3 gives -3,
    // then 509, and stays 509.
    static int wrap(int x) { return ((x % W) + W) % W; }
    // Blends by the colour's alpha over what is there. Rows are not wrapped: some shapes reach
    // past the last row, such as a two-pixel streak starting on row 319 in the caves, and
    // Image::blend has to cope with those.
    void put(int x, int y, Rgba c) { img_.blend(wrap(x), y, c); }
    // Overwrites instead of blending, so whatever was painted there before is gone. The gradients
    // use it, which is why they come before the shapes that lie on them.
    void replace(int x, int y, Rgba c) { img_.set(wrap(x), y, c); }
    void rect(int x, int y, int w, int h, Rgba c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) put(i, j, c);
    }
    void disc(float cx, float cy, float r, Rgba c) {
        // int() cuts off the fraction, so the box is widened by one pixel on each side to keep the
        // rim from being clipped.
        for (int j = int(cy - r) - 1; j <= int(cy + r) + 1; ++j)
            for (int i = int(cx - r) - 1; i <= int(cx + r) + 1; ++i) {
                // Measures from the centre of the pixel, not its corner, which keeps the disc
                // symmetrical around (cx, cy).
                const float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) put(i, j, c);
            }
    }
    /// Vertical gradient top→bottom in `bands` flat steps, dithered at each step edge.
    void gradient(int y0, int y1, Rgba top, Rgba bottom, int bands) {
        for (int y = y0; y < y1; ++y) {
            // t runs from 0 on the first row to bands - 1 on the last; the max avoids dividing by
            // zero for a single row. With rows 0 to 319 and 7 bands, row 200 gives 3.76: band 3,
            // with 12 of 16 pixels dithered up to band 4.
            const float t = float(y - y0) / std::max(1, y1 - y0 - 1) * (bands - 1);
            const int b = int(t);
            const float f = t - b;
            for (int x = 0; x < W; ++x) {
                const int band = std::min(bands - 1, b + (dither(x, y, f) ? 1 : 0));
                // Dividing by bands - 1 makes the first band exactly `top` and the last exactly
                // `bottom`; the max covers a gradient of one band.
                replace(x, y, mix(top, bottom, float(band) / std::max(1, bands - 1)));
            }
        }
    }
    /// Fills below a periodic skyline y = top(x) with `body`, a `rimH`-pixel rim of `rim` along its top.
    void ridge(const std::function<float(int)>& top, Rgba body, Rgba rim, int rimH, int bottom = H) {
        // The skyline is sampled once per column from 0 to W - 1, so `top` must repeat after W
        // columns or a step shows at the seam.
        for (int x = 0; x < W; ++x) {
            const int t = int(std::lround(top(x)));
            // Starting at max(t, 0) skips rows above the picture, while the rim is still counted
            // from the real skyline t. `bottom` is exclusive and lets a caller leave the rows
            // below it untouched.
            for (int y = std::max(t, 0); y < bottom; ++y) put(x, y, y < t + rimH ? rim : body);
        }
    }
    /// A puffy cloud: overlapping discs, lighter top, darker base line.
    void cloud(float cx, float cy, float size, Rgba light, Rgba shade, std::uint32_t seed) {
        // rnd stays below 1, so this gives 4, 5 or 6 puffs.
        const int puffs = 4 + int(rnd(seed, 1) * 3);
        for (int k = 0; k < puffs; ++k) {
            // Centres the row of puffs on cx: with 5 puffs the offsets are -2 to 2, times 0.55 of
            // the size.
            const float px = cx + (k - (puffs - 1) / 2.0f) * size * 0.55f;
            // The first and last puff shrink to 0.7, so the cloud tapers at its ends.
            const float r = size * (0.45f + 0.35f * rnd(seed, k + 2)) * (k == 0 || k == puffs - 1 ? 0.7f : 1);
            disc(px, cy - r * 0.4f + 1, r, shade);
        }
        // A second pass, because in a single loop the shade of one puff would cover the light of
        // its neighbour. px and r must be computed exactly as above. The light disc sits two
        // pixels higher and is one smaller in radius, which leaves about three rows of shade at
        // the base and none at the top.
        for (int k = 0; k < puffs; ++k) {
            const float px = cx + (k - (puffs - 1) / 2.0f) * size * 0.55f;
            const float r = size * (0.45f + 0.35f * rnd(seed, k + 2)) * (k == 0 || k == puffs - 1 ? 0.7f : 1);
            disc(px, cy - r * 0.4f - 1, r - 1, light);
        }
    }
    // Apex up, with the base row just above baseY. The half-width grows by row: with halfW 5 and h
    // 10 it goes from 0.5 on the first row to 5 on the last. A height below 1 draws nothing.
    void triangle(float cx, float baseY, float halfW, float h, Rgba c) {
        for (int j = 0; j < int(h); ++j) {
            const float hw = halfW * (j + 1) / h;
            for (int i = int(cx - hw); i <= int(cx + hw); ++i) put(i, int(baseY - h) + j, c);
        }
    }
    Image& img() { return img_; }

  private:
    Image& img_;
};

/// A sum of whole-period sines: any such curve wraps exactly at the width.
std::function<float(int)> hills(float base, std::vector<std::array<float, 3>> terms) {
    // Captures by value, because the returned function is called after the parameters of this call
    // are gone.
    return [base, terms](int x) {
        float y = base;
        // A term is {amplitude in pixels, periods across the width, phase in radians}. The period
        // count must be a whole number. The curve stays within base plus or minus the sum of the
        // amplitudes: 232 with 14, 8 and 4 lies between 206 and 258. Since y grows downwards, a
        // positive sine lowers the hill.
        for (const auto& t : terms) y += t[0] * std::sin(kTau * t[1] * x / W + t[2]);
        return y;
    };
}

void stars(Canvas& c, int count, int maxY, std::uint32_t seed, Rgba col) {
    for (int i = 0; i < count; ++i) {
        // Even indices give x and odd ones y, so the two do not follow each other.
        const int x = int(rnd(seed, i * 2) * W), y = int(rnd(seed, i * 2 + 1) * maxY);
        // The offset 999 lies beyond the position indices, which end at 239 for 120 stars. About
        // 15 in 100 stars get the faint cross around them.
        const bool big = rnd(seed, i + 999) > 0.85f;
        c.put(x, y, col);
        if (big) {
            c.put(x - 1, y, withAlpha(col, 120)), c.put(x + 1, y, withAlpha(col, 120));
            c.put(x, y - 1, withAlpha(col, 120)), c.put(x, y + 1, withAlpha(col, 120));
        }
    }
}

void pine(Canvas& c, float x, float baseY, float h, Rgba body, Rgba light) {
    // Tiers go from the bottom up, each narrower and drawn over the tip of the one below. For h =
    // 60 the bases lie 12, 27 and 42 pixels above baseY and each tier is 27 high, so the tip is at
    // 69, a little more than h.
    for (int tier = 0; tier < 3; ++tier) {
        const float th = h * 0.45f, ty = baseY - h * 0.2f - tier * h * 0.25f;
        c.triangle(x, ty, h * (0.32f - tier * 0.07f), th, body);
        c.triangle(x - 1, ty - 2, h * (0.32f - tier * 0.07f) * 0.45f, th * 0.6f, light);
    }
    // Fills the gap between the lowest tier and the ground, in the body colour darkened by 30
    // percent.
    c.rect(int(x) - 1, int(baseY - h * 0.2f), 3, int(h * 0.2f) + 1, mix(body, hex(0x000000), 0.3f));
}

void roundTree(Canvas& c, float x, float baseY, float h, Rgba leaf, Rgba leafLight, Rgba trunk) {
    // The trunk goes first, so that the leaf discs, which reach down to about a quarter of h, hide
    // its upper end.
    c.rect(int(x) - 2, int(baseY - h * 0.45f), 5, int(h * 0.45f) + 1, trunk);
    c.disc(x, baseY - h * 0.62f, h * 0.33f, leaf);
    c.disc(x - h * 0.2f, baseY - h * 0.5f, h * 0.24f, leaf);
    c.disc(x + h * 0.2f, baseY - h * 0.52f, h * 0.25f, leaf);
    c.disc(x - h * 0.08f, baseY - h * 0.72f, h * 0.16f, leafLight);
}

// ---- the worlds ----

void meadow(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, H, hex(0x4aa3e8), hex(0xcdeeff), 7);
        // The translucent halo has to precede the solid disc, or it would tint the sun.
        c.disc(420, 60, 22, hex(0xfff6c8, 90));
        c.disc(420, 60, 16, hex(0xfff8d8));
        // Cloud centres are 86 apart plus a shift below 30, so the last can sit near column 500
        // and run over the edge, where it continues on the left. The seed 20 + i gives each cloud
        // its own puffs.
        for (int i = 0; i < 6; ++i)
            c.cloud(40 + i * 86 + rnd(11, i) * 30, 50 + rnd(12, i) * 70, 10 + rnd(13, i) * 8, hex(0xffffff),
                    hex(0xd6ecfb), 20 + i);
        c.ridge(hills(232, {{{14, 2, 0.5f}, {8, 5, 1.3f}, {4, 9, 2.0f}}}), hex(0x9fcfc2), hex(0xb7ded2), 2);
    } else if (layer == 'B') {
        c.ridge(hills(236, {{{18, 3, 0.2f}, {7, 7, 2.2f}}}), hex(0x5aa848), hex(0x86d46a), 3);
        for (int i = 0; i < 9; ++i) {
            const float x = i * (W / 9.0f) + rnd(3, i) * 20;
            // Repeats the curve of the ridge above to find the ground under the tree, then sinks
            // the foot by 4 pixels. Change both sets of terms together, or the trees float or
            // sink.
            const float y = hills(236, {{{18, 3, 0.2f}, {7, 7, 2.2f}}})(Canvas::wrap(int(x))) + 4;
            roundTree(c, x, y, 30 + rnd(4, i) * 14, hex(0x3f8a3a), hex(0x62ad4c), hex(0x6b4a2e));
        }
    } else {
        c.ridge(hills(286, {{{6, 4, 0.9f}, {3, 11, 0.1f}}}), hex(0x2f7a32), hex(0x4c9c3c), 2);
        for (int i = 0; i < 14; ++i) {
            const float x = i * (W / 14.0f) + rnd(5, i) * 16;
            c.disc(x, 290, 10 + rnd(6, i) * 7, hex(0x3b8c36));
            // Uses the same random number as the bush itself, so a bigger bush gets a bigger
            // highlight.
            c.disc(x - 3, 286, 5 + rnd(6, i) * 3, hex(0x5aaa44));
        }
        for (int i = 0; i < 40; ++i) {
            const int x = int(rnd(7, i) * W), y = 292 + int(rnd(8, i) * 24);
            const Rgba petal = i % 3 == 0 ? hex(0xffe45c) : i % 3 == 1 ? hex(0xffffff) : hex(0xff8fb0);
            c.put(x, y, petal), c.put(x - 1, y, petal), c.put(x + 1, y, petal), c.put(x, y - 1, petal);
            // Drawn after the petals because the middle pixel was painted in the petal colour too.
            c.put(x, y, hex(0xf0a030));
        }
    }
}

void iceSea(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, 250, hex(0x86c4ea), hex(0xe6f6ff), 6);
        // A pale aurora ribbon: two whole periods across the width.
        for (int x = 0; x < W; ++x) {
            // Besides the two long waves a smaller one with five periods is added; both counts are
            // whole, so the ribbon meets itself at the edge. It stays between rows 46 and 94.
            const int y = int(70 + 18 * std::sin(kTau * 2 * x / W) + 6 * std::sin(kTau * 5 * x / W));
            // Alpha falls by 6 per row, from 70 to 16, so the ribbon fades out downwards.
            for (int k = 0; k < 10; ++k) c.put(x, y + k, hex(0xa8f0d8, std::uint8_t(70 - k * 6)));
        }
        // The mountains stop at row 250, where the sea gradient takes over; their skyline never
        // drops below row 244.
        c.ridge(hills(214, {{{20, 2, 1.1f}, {10, 6, 0.3f}}}), hex(0xcfe6f4), hex(0xffffff), 3, 250);
        c.gradient(250, H, hex(0x3a86c8), hex(0x1d4f90), 4);
        // y / 7 grows by one per line, so every second line of dashes moves 8 pixels: row 254
        // gives 36 and no shift, row 261 gives 37 and a shift. The step of 16 divides the width,
        // so the pattern closes.
        for (int y = 254; y < H; y += 7)
            for (int x = 0; x < W; x += 16) c.rect(x + (y / 7 % 2) * 8, y, 5, 1, hex(0x9cd4f4, 140));
    } else if (layer == 'B') {
        // Each iceberg is a pale triangle, a darker one to the right as its shaded side, and a
        // strip at the waterline. The sea ridge painted afterwards covers the feet.
        for (int i = 0; i < 5; ++i) {
            const float x = i * (W / 5.0f) + rnd(21, i) * 40, h = 40 + rnd(22, i) * 40;
            c.triangle(x, 262, h * 0.9f, h, hex(0xe8f6fc));
            c.triangle(x + h * 0.2f, 262, h * 0.5f, h * 0.8f, hex(0xb8daee));
            c.rect(int(x - h * 0.9f), 262, int(h * 1.8f), 4, hex(0x8ec2e2));
        }
        c.ridge(hills(266, {{{3, 8, 0.0f}}}), hex(0x2d72b8), hex(0x6fb2e4), 2);
    } else {
        c.ridge(hills(284, {{{8, 3, 0.4f}, {4, 7, 1.7f}}}), hex(0xe4f2fa), hex(0xffffff), 3);
        for (int i = 0; i < 7; ++i) {
            const float x = i * (W / 7.0f) + rnd(23, i) * 30;
            pine(c, x, 290, 44 + rnd(24, i) * 20, hex(0x2e6a5a), hex(0xf4fbff));
        }
    }
}

void underwater(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, H, hex(0x2a86c0), hex(0x0b2450), 8);
        for (int k = 0; k < 6; ++k) {
            const int x0 = k * (W / 6) + 20;
            // The shaft leans right by one pixel per three rows and narrows from 14 pixels to 4.
            // Its alpha drops from 40 to 4 at row 219; from row 246 on it would turn negative and
            // the cast would make it nearly opaque, so the row limit matters.
            for (int y = 0; y < 220; ++y)
                for (int i = 0; i < 14 - y / 20; ++i)
                    c.put(x0 + i + y / 3, y, hex(0xbfe8ff, std::uint8_t(40 - y / 6)));
        }
        for (int i = 0; i < 30; ++i) {
            const float x = rnd(31, i) * W, y = 30 + rnd(32, i) * 260, r = 1 + rnd(33, i) * 2.5f;
            c.disc(x, y, r, hex(0xd8f4ff, 110));
            c.put(int(x - r / 2), int(y - r / 2), hex(0xffffff, 200));
        }
        c.ridge(hills(270, {{{12, 2, 0.7f}, {6, 5, 2.4f}}}), hex(0x123e6a), hex(0x1c5486), 2);
    } else {
        c.ridge(hills(292, {{{8, 3, 1.2f}, {4, 8, 0.2f}}}), hex(0x5e5548), hex(0x8a7c62), 3);
        for (int i = 0; i < 12; ++i) {
            const float x = i * (W / 12.0f) + rnd(34, i) * 20, h = 40 + rnd(35, i) * 60;
            for (int y = 0; y < int(h); ++y) {
                // Moves each row sideways by up to 3 pixels, with a wave about 35 rows long.
                // Adding i shifts the phase, so neighbouring stalks do not bend alike.
                const int sway = int(std::lround(3 * std::sin(y * 0.18f + i)));
                c.rect(int(x) + sway, 296 - y, 3, 1, i % 2 ? hex(0x2f9a64) : hex(0x48b46c));
            }
        }
        for (int i = 0; i < 6; ++i) {
            const float x = i * (W / 6.0f) + 30 + rnd(36, i) * 30;
            c.disc(x, 296, 9, hex(0xe2607a));
            c.disc(x - 4, 290, 5, hex(0xf48aa0));
            c.disc(x + 6, 292, 4, hex(0xf7b05a));
        }
    }
}

void desert(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, H, hex(0xf2a44e), hex(0xfde8b4), 7);
        c.disc(130, 90, 30, hex(0xfff0b8, 110));
        c.disc(130, 90, 22, hex(0xfff6d0));
        for (int i = 0; i < 4; ++i) {
            const int x = int(i * (W / 4.0f) + rnd(41, i) * 40), w = 50 + int(rnd(42, i) * 40),
                      h = 40 + int(rnd(43, i) * 30);
            // The height h + 70 carries the rock down to row 320 whatever h is. The cap sticks out
            // 6 pixels on both sides, and the dark strip starts below it. The ridge painted last
            // hides the foot.
            c.rect(x, 250 - h, w, h + 70, hex(0xcf8250));
            c.rect(x - 6, 250 - h, w + 12, 6, hex(0xe0a070));
            c.rect(x + w - 8, 250 - h + 6, 8, h + 64, hex(0xb46a40));
        }
        c.ridge(hills(262, {{{6, 3, 0.3f}}}), hex(0xe6b070), hex(0xf0c890), 2);
    } else if (layer == 'B') {
        c.ridge(hills(248, {{{22, 2, 2.1f}, {9, 5, 0.4f}}}), hex(0xe4a858), hex(0xf6d08a), 3);
        for (int i = 0; i < 3; ++i) {
            const float x = i * (W / 3.0f) + 80;
            c.triangle(x, 262, 34, 42, hex(0xd09048));
            // A narrower, darker triangle moved to the right reads as the shaded face.
            c.triangle(x + 8, 262, 20, 36, hex(0xb07434));
        }
    } else {
        c.ridge(hills(292, {{{5, 4, 1.0f}, {3, 9, 0.5f}}}), hex(0xd89a50), hex(0xeeb866), 2);
        for (int i = 0; i < 6; ++i) {
            const int x = int(i * (W / 6.0f) + rnd(44, i) * 40), h = 34 + int(rnd(45, i) * 20);
            const Rgba g = hex(0x3f8a4a), l = hex(0x62ad5c);
            c.rect(x, 292 - h, 7, h, g);
            c.rect(x + 1, 292 - h, 2, h, l);
            // Each arm is a stub plus an upright on its outer end. For h = 40 the trunk starts at
            // row 252, the left stub at 266 with its upright from 254, and the right stub at 272
            // with its upright from 262.
            c.rect(x - 8, 292 - h * 2 / 3, 8, 5, g);
            c.rect(x - 8, 292 - h * 2 / 3 - 12, 5, 12, g);
            c.rect(x + 7, 292 - h / 2, 8, 5, g);
            c.rect(x + 10, 292 - h / 2 - 10, 5, 10, g);
        }
    }
}

void forest(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, H, hex(0x86c8b4), hex(0xe4f4d4), 6);
        for (int i = 0; i < 26; ++i)
            pine(c, i * (W / 26.0f) + rnd(51, i) * 8, 250, 60 + rnd(52, i) * 30, hex(0x7fb49c),
                 hex(0x94c4ac));
        // Same colour as the pine bodies, so trees and ground merge into one silhouette. The
        // middle layer does the same with its own green.
        c.rect(0, 250, W, H - 250, hex(0x7fb49c));
    } else if (layer == 'B') {
        for (int i = 0; i < 16; ++i)
            pine(c, i * (W / 16.0f) + rnd(53, i) * 14, 280, 90 + rnd(54, i) * 40, hex(0x3d7050),
                 hex(0x4f8a5e));
        c.rect(0, 278, W, H - 278, hex(0x3d7050));
    } else {
        for (int i = 0; i < 5; ++i) {
            const int x = int(i * (W / 5.0f) + rnd(55, i) * 40);
            c.rect(x, 0, 18, H, hex(0x5a3a26));
            c.rect(x + 3, 0, 4, H, hex(0x74503a));
            c.rect(x + 14, 0, 4, H, hex(0x442a1a));
            // Six bark marks, 48 rows apart from row 30 to 270, alternating between two columns by
            // the parity of k.
            for (int k = 0; k < 6; ++k) c.rect(x + 4 + (k % 2) * 6, 30 + k * 48, 4, 2, hex(0x442a1a));
        }
        c.ridge(hills(296, {{{4, 6, 0.3f}, {3, 13, 1.0f}}}), hex(0x2e5a34), hex(0x4a8048), 2);
        for (int i = 0; i < 18; ++i) {
            const float x = rnd(56, i) * W;
            // Seven blades, 3 pixels apart; the height falls from 14 in the middle to 8 at the
            // outer ones.
            for (int k = -3; k <= 3; ++k)
                c.triangle(x + k * 3, 300, 1.5f, 10 + 4 - std::abs(k) * 2.0f, hex(0x3e7a3e));
        }
    }
}

void caves(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, H, hex(0x141020), hex(0x30263e), 6);
        for (int i = 0; i < 40; ++i) {
            const int x = int(rnd(61, i) * W), y = int(rnd(62, i) * H), w = 10 + int(rnd(63, i) * 30);
            c.rect(x, y, w, 2, hex(0x3a3048));
        }
        for (int i = 0; i < 12; ++i) {
            const float x = rnd(64, i) * W, y = 60 + rnd(65, i) * 200;
            c.disc(x, y, 7, hex(0x7ae0ff, 40));
            c.rect(int(x), int(y) - 2, 2, 5, hex(0x9ae8ff, 160));
        }
    } else if (layer == 'B') {
        for (int i = 0; i < 14; ++i) {
            const float x = i * (W / 14.0f) + rnd(66, i) * 20, h = 30 + rnd(67, i) * 60;
            for (int j = 0; j < int(h); ++j) {
                // The half-width shrinks from 13 at the ceiling to about 1 at the tip.
                const float hw = 12 * (1 - float(j) / h) + 1;
                // The pixels left of x - hw / 3, about a third of the row, get the lighter tone as
                // if lit from that side.
                for (int k = int(x - hw); k <= int(x + hw); ++k)
                    c.put(k, j, k < x - hw / 3 ? hex(0x4a3c5e) : hex(0x3a2e4c));
            }
        }
        c.ridge(hills(270, {{{10, 3, 0.7f}, {6, 9, 1.9f}}}), hex(0x3a2e4c), hex(0x564670), 2);
        for (int i = 0; i < 8; ++i) {
            const float x = i * (W / 8.0f) + rnd(68, i) * 30;
            // Takes the body colour of the ridge, so the spikes seem to grow out of the floor.
            c.triangle(x, 272, 10, 30 + rnd(69, i) * 20, hex(0x3a2e4c));
        }
    } else {
        c.ridge(hills(294, {{{7, 4, 0.2f}, {3, 11, 2.1f}}}), hex(0x241c2c), hex(0x3a2e44), 2);
        for (int i = 0; i < 9; ++i) {
            const float x = i * (W / 9.0f) + rnd(70, i) * 30;
            const Rgba glow = i % 2 ? hex(0x6ee0ff) : hex(0xc47cff);
            // The glow is translucent and goes under the crystals; painted later it would wash
            // over them.
            c.disc(x, 290, 12, withAlpha(glow, 50));
            c.triangle(x, 296, 4, 18, glow);
            c.triangle(x + 6, 296, 3, 11, mix(glow, hex(0xffffff), 0.4f));
            c.triangle(x - 5, 296, 3, 9, glow);
        }
    }
}

void clouds(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, H, hex(0x5cb0f4), hex(0xffe6f2), 8);
        c.disc(90, 70, 18, hex(0xfffbe8));
        for (int i = 0; i < 10; ++i)
            c.cloud(rnd(71, i) * W, 40 + rnd(72, i) * 120, 6 + rnd(73, i) * 5, hex(0xffffff, 200),
                    hex(0xf4e4f4, 200), 80 + i);
        c.ridge(hills(250, {{{10, 4, 0.4f}, {6, 9, 1.1f}}}), hex(0xfdf0f8), hex(0xffffff), 2);
    } else if (layer == 'B') {
        for (int i = 0; i < 7; ++i)
            c.cloud(i * (W / 7.0f) + rnd(74, i) * 30, 230 + rnd(75, i) * 30, 22 + rnd(76, i) * 10,
                    hex(0xf6faff), hex(0xc6d8f2), 90 + i);
        // Comes after the clouds, so the bank hides their lower edges.
        c.ridge(hills(262, {{{6, 5, 0.3f}}}), hex(0xdce8f8), hex(0xf6faff), 2);
    } else {
        for (int i = 0; i < 9; ++i)
            c.cloud(i * (W / 9.0f) + rnd(77, i) * 20, 300 + rnd(78, i) * 10, 18 + rnd(79, i) * 8,
                    hex(0xffffff), hex(0xd2e2f6), 100 + i);
    }
}

void nightFactory(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, H, hex(0x0a0e2c), hex(0x34265a), 7);
        stars(c, 120, 220, 81, hex(0xfff8e0));
        c.disc(380, 64, 18, hex(0xfff4c8));
        c.disc(388, 58, 15, hex(0x1a1a44));  // the moon's shadow: a crescent
        // The width is no multiple of 24: the last block starts at column 504, runs to 524 and
        // continues in columns 0 to 11, over the first block. The canvas wrap is what makes this
        // join up.
        for (int x = 0; x < W; x += 24) {
            const int h = 40 + int(rnd(82, x) * 50);
            c.rect(x, 250 - h, 20, h + 70, hex(0x241e48));
        }
    } else if (layer == 'B') {
        for (int i = 0; i < 8; ++i) {
            const int x = i * (W / 8), w = 44 + int(rnd(83, i) * 10), h = 60 + int(rnd(84, i) * 60);
            c.rect(x, 300 - h, w, h + 20, hex(0x1a1c36));
            c.rect(x, 300 - h, w, 3, hex(0x2c3054));
            if (i % 2 == 0) {
                c.rect(x + 8, 300 - h - 40, 8, 40, hex(0x1a1c36));
                c.rect(x + 7, 300 - h - 44, 10, 4, hex(0x34385e));
                // Each puff lies 4 pixels further right and 9 higher than the last and is one
                // pixel larger, so the smoke drifts and spreads.
                for (int k = 0; k < 4; ++k)
                    c.disc(x + 12 + k * 4, 300 - h - 50 - k * 9, 4 + k, hex(0x6a6a8a, 90));
            }
            // Whether a window is lit depends on its position through the hash, so the pattern is
            // fixed; a little over half are lit. The limits keep the windows off the walls and
            // above row 292.
            for (int wy = 300 - h + 10; wy < 292; wy += 12)
                for (int wx = x + 6; wx < x + w - 6; wx += 10)
                    c.rect(wx, wy, 5, 6, rnd(85, wx * 31 + wy) > 0.45f ? hex(0xffd860) : hex(0x2a2e4e));
        }
    } else {
        for (int x = 0; x < W; x += 64) {
            c.rect(x, 278, 64, 6, hex(0x3a4064));
            c.rect(x, 278, 64, 1, hex(0x5a6290));
            for (int k = 0; k < 8; ++k) c.rect(x + k * 8 + 2, 284, 4, 36, hex(0x2a2e4a));
            c.put(x + 4, 281, hex(0x8a92c0)), c.put(x + 60, 281, hex(0x8a92c0));
        }
        // One yellow and one dark block make 16 pixels, a whole divisor of the width, so the
        // stripe closes at the edge. It and the floor below cover the lower ends of the struts.
        for (int x = 0; x < W; x += 16)
            c.rect(x, 304, 8, 4, hex(0xf0c030)), c.rect(x + 8, 304, 8, 4, hex(0x202030));
        c.rect(0, 308, W, 12, hex(0x1c1e30));
    }
}

void fireCastle(char layer, Canvas& c) {
    if (layer == 'A') {
        c.gradient(0, H, hex(0x1c0404), hex(0xb83a12), 7);
        for (int i = 0; i < 50; ++i) {
            const int x = int(rnd(91, i) * W), y = 60 + int(rnd(92, i) * 220);
            c.put(x, y, rnd(93, i) > 0.5f ? hex(0xffb040) : hex(0xff6020));
        }
        c.ridge(hills(230, {{{26, 2, 0.1f}, {10, 5, 1.6f}}}), hex(0x4a1208), hex(0x6a1e0c), 2);
    } else if (layer == 'B') {
        for (int i = 0; i < 3; ++i) {
            const int x = i * (W / 3) + 30;
            const Rgba stone = hex(0x2e0c0c), edge = hex(0x4a1a14);
            c.rect(x, 170, 110, 150, stone);
            for (int k = 0; k < 110; k += 14) c.rect(x + k, 160, 8, 10, stone);
            // The towers are 28 wide and overlap the wall at both ends. Their roofs are centred on
            // them, at x - 2 and x + 112, and with a half-width of 18 stick out 4 pixels on each
            // side.
            c.rect(x - 16, 120, 28, 200, stone), c.rect(x + 98, 130, 28, 190, stone);
            c.triangle(x - 2, 120, 18, 26, edge), c.triangle(x + 112, 130, 18, 26, edge);
            for (int wy = 190; wy < 290; wy += 30)
                for (int wx = x + 14; wx < x + 100; wx += 24) c.rect(wx, wy, 6, 10, hex(0xff9030));
            c.rect(x, 170, 110, 2, edge);
        }
    } else {
        c.gradient(300, H, hex(0xff7a20), hex(0xffd040), 3);
        for (int i = 0; i < 16; ++i) {
            const float x = i * (W / 16.0f) + rnd(94, i) * 20;
            c.triangle(x, 304, 5, 10 + rnd(95, i) * 14, hex(0xffa030, 220));
            c.triangle(x, 304, 2, 6 + rnd(96, i) * 6, hex(0xfff080, 230));
        }
        // Painted after the flames, so they show only above the skyline. The bottom of 300 keeps
        // the glowing rows beneath visible.
        c.ridge(hills(292, {{{6, 4, 2.0f}, {4, 10, 0.6f}}}), hex(0x2a1410), hex(0x4a241a), 2, 300);
    }
}

}  // namespace

const WorldTheme& worldTheme(int world) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries must stay in world order, since the index is world - 1. The sky colours
    // repeat the ends of the gradients in each layer A; change both together.
    static const std::array<WorldTheme, kWorldCount> themes{{
        {1, "meadow", hex(0x4aa3e8), hex(0xcdeeff)},
        {2, "ice and sea", hex(0x86c4ea), hex(0xe6f6ff)},
        {3, "desert", hex(0xf2a44e), hex(0xfde8b4)},
        {4, "forest", hex(0x86c8b4), hex(0xe4f4d4)},
        {5, "caves", hex(0x141020), hex(0x30263e)},
        {6, "clouds", hex(0x5cb0f4), hex(0xffe6f2)},
        {7, "night factory", hex(0x0a0e2c), hex(0x34265a)},
        {8, "fire castle", hex(0x1c0404), hex(0xb83a12)},
    }};
    return themes[std::clamp(world, 1, kWorldCount) - 1];
}

// Gives 26 names, three for each world plus the two underwater ones. Each has to match what
// paintBackground accepts.
std::vector<std::string> backgroundMaterialNames() {
    std::vector<std::string> out;
    for (int w = 1; w <= kWorldCount; ++w)
        for (const char* l : {"_bgA", "_bgB", "_bgC"}) out.push_back("world" + std::to_string(w) + l);
    out.push_back("world2_2_bgA");
    out.push_back("world2_2_bgB");
    return out;
}

Image paintBackground(std::string_view material) {
    int world = 0;
    char layer = 0;
    bool water = false;
    // Tested first because these names are 12 characters long and would fail the ten-character
    // pattern. The comparison also guarantees that index 11 exists.
    if (material == "world2_2_bgA" || material == "world2_2_bgB") {
        water = true;
        layer = material[11];
    } else if (material.size() == 10 && material.substr(0, 5) == "world" && material.substr(6, 3) == "_bg" &&
               material[5] >= '1' && material[5] <= '8' && material[9] >= 'A' && material[9] <= 'C') {
        // The pattern takes one digit from 1 to 8. Raising kWorldCount therefore also needs a
        // change here, a new case below and a new theme entry; until then the extra names would
        // give an empty image.
        world = material[5] - '0';
        layer = material[9];
    } else {
        return {};
    }
    Image img(W, H);
    // The canvas paints straight into img. The painters for layers B and C do not clear it, so the
    // areas they skip keep whatever a new Image starts with.
    Canvas c(img);
    if (water) {
        underwater(layer, c);
        return img;
    }
    switch (world) {
        case 1:
            meadow(layer, c);
            break;
        case 2:
            iceSea(layer, c);
            break;
        case 3:
            desert(layer, c);
            break;
        case 4:
            forest(layer, c);
            break;
        case 5:
            caves(layer, c);
            break;
        case 6:
            clouds(layer, c);
            break;
        case 7:
            nightFactory(layer, c);
            break;
        case 8:
            fireCastle(layer, c);
            break;
    }
    return img;
}

}  // namespace hl
