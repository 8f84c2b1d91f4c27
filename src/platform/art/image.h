#pragma once
// An RGBA8 picture in memory: sprite frames, atlas pages, painted backgrounds, screenshots. Rows run top to
// bottom (image space, y down); world space flips that only where sprites are placed (see sprites.h).

#include <cstdint>
#include <vector>

namespace hl {

/// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba kTransparent{0, 0, 0, 0};

/// A rectangle of pixels inside an image.
struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const IntRect&) const = default;
    constexpr bool overlaps(const IntRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

class Image {
  public:
    Image() = default;
    /// A picture of w x h pixels, all `fill`. Negative sizes give an empty image.
    Image(int w, int h, Rgba fill = kTransparent);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    /// Pixel access; out-of-range reads give transparent and writes are dropped, so painters may overshoot.
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
    /// Source-over blending of `c` onto the pixel.
    void blend(int x, int y, Rgba c);

    void fill(Rgba c);
    void fillRect(IntRect r, Rgba c);
    /// Copies `src` (or its `from` part) with its top-left corner at (x, y), replacing pixels; clipped.
    void blit(const Image& src, int x, int y);
    void blit(const Image& src, IntRect from, int x, int y);
    /// The same but blending source over destination (what a draw call does).
    void blitBlend(const Image& src, int x, int y);
    void blitBlend(const Image& src, IntRect from, int x, int y);

    /// A copy enlarged `factor` times with nearest pixels (factor < 1 counts as 1).
    Image scaledUp(int factor) const;
    Image cropped(IntRect r) const;
    Image flippedX() const;

    const std::vector<Rgba>& pixels() const { return px_; }
    std::vector<Rgba>& pixels() { return px_; }
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(px_.data()); }

    bool operator==(const Image& o) const { return w_ == o.w_ && h_ == o.h_ && px_ == o.px_; }

  private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

}  // namespace hl
