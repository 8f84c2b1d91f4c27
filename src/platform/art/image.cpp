/*
 * Keeps a picture as one row-major vector of pixels and does the painting on it. at() gives
 * transparent outside the picture, and set(), blend() and the blits drop whatever falls outside.
 * blit() replaces pixels, transparent ones included, while blitBlend() sends each source pixel
 * through blend(). Scaling, cropping and flipping build a new picture and leave this one as it
 * was.
 */
#include "platform/art/image.h"

#include <algorithm>

namespace hl {

Image::Image(int w, int h, Rgba fill) {
    // A zero or negative side leaves both w_ and h_ at 0, so the bounds checks then reject every
    // coordinate.
    if (w <= 0 || h <= 0) return;
    w_ = w;
    h_ = h;
    px_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
}

Rgba Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kTransparent;
    return px_[static_cast<std::size_t>(y) * w_ + x];
}

void Image::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<std::size_t>(y) * w_ + x] = c;
}

void Image::blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a == 0) return;
    Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Straight-alpha source-over, in integers: out_a = a + d_a (1 - a).
    const int sa = c.a, da = d.a * (255 - sa) / 255, oa = sa + da;
    // oa cannot be 0 here, since a source alpha of 0 returned early; adding oa / 2 rounds to
    // nearest. With sa 128 over an opaque pixel, da is 127 and oa 255, so 200 over 100 gives
    // (25600 + 12700 + 127) / 255 = 150.
    auto mix = [&](int s, int dd) { return static_cast<std::uint8_t>((s * sa + dd * da + oa / 2) / oa); };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(oa)};
}

void Image::fill(Rgba c) {
    std::fill(px_.begin(), px_.end(), c);
}

void Image::fillRect(IntRect r, Rgba c) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, w_), y1 = std::min(r.y + r.h, h_);
    for (int y = y0; y < y1; ++y)
        std::fill(px_.begin() + static_cast<std::ptrdiff_t>(y) * w_ + x0,
                  px_.begin() + static_cast<std::ptrdiff_t>(y) * w_ + x1, c);
}

void Image::blit(const Image& src, int x, int y) {
    blit(src, {0, 0, src.w_, src.h_}, x, y);
}

void Image::blit(const Image& src, IntRect from, int x, int y) {
    for (int j = 0; j < from.h; ++j) {
        const int sy = from.y + j, dy = y + j;
        if (sy < 0 || sy >= src.h_ || dy < 0 || dy >= h_) continue;
        for (int i = 0; i < from.w; ++i) {
            const int sx = from.x + i, dx = x + i;
            if (sx < 0 || sx >= src.w_ || dx < 0 || dx >= w_) continue;
            px_[static_cast<std::size_t>(dy) * w_ + dx] = src.px_[static_cast<std::size_t>(sy) * src.w_ + sx];
        }
    }
}

void Image::blitBlend(const Image& src, int x, int y) {
    blitBlend(src, {0, 0, src.w_, src.h_}, x, y);
}

void Image::blitBlend(const Image& src, IntRect from, int x, int y) {
    for (int j = 0; j < from.h; ++j)
        for (int i = 0; i < from.w; ++i) blend(x + i, y + j, src.at(from.x + i, from.y + j));
}

Image Image::scaledUp(int factor) const {
    factor = std::max(factor, 1);
    Image out(w_ * factor, h_ * factor);
    // With factor 3, output columns 0 to 2 all read source column 0.
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x)
            out.px_[static_cast<std::size_t>(y) * out.w_ + x] =
                px_[static_cast<std::size_t>(y / factor) * w_ + x / factor];
    return out;
}

Image Image::cropped(IntRect r) const {
    // The copy keeps the full size of r; parts of r outside this picture stay transparent because
    // blit() skips them.
    Image out(r.w, r.h);
    out.blit(*this, r, 0, 0);
    return out;
}

Image Image::flippedX() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.set(w_ - 1 - x, y, at(x, y));
    return out;
}

}  // namespace hl
