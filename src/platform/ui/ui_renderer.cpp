#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/render/pixel_grid.h"
#include "platform/render/sprite_library.h"

namespace hl {
namespace {
Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A picture far larger than the view (the dark backdrop of the loading panel, a veil, the black screen is
// thousands of pixels across so that any screen is covered) is copied only where it meets the view, from the
// matching part of its source: the software renderer would otherwise scale the whole of it into a scratch
// surface first, tens of megabytes each frame. Ordinary widgets are copied whole, exactly as drawn.
bool isHugeCopy(const SDL_Rect& vp, const SDL_Rect& dst) {
    return (long long)dst.w * dst.h > 4 * (long long)vp.w * vp.h;
}

bool clipHugeCopy(const SDL_Rect& vp, SDL_Rect& src, SDL_Rect& dst, bool flipX, bool flipY, SDL_Rect& cut) {
    if (!isHugeCopy(vp, dst)) return true;
    if (!SDL_IntersectRect(&dst, &vp, &cut)) return false;
    const double kx = double(dst.w) / src.w, ky = double(dst.h) / src.h;
    // Whole source pixels covering the cut, and where they land.
    int x0 = int(std::floor((cut.x - dst.x) / kx)), x1 = int(std::ceil((cut.x + cut.w - dst.x) / kx));
    int y0 = int(std::floor((cut.y - dst.y) / ky)), y1 = int(std::ceil((cut.y + cut.h - dst.y) / ky));
    x1 = std::min(x1, src.w), y1 = std::min(y1, src.h);
    const SDL_Rect landed{dst.x + int(std::lround(x0 * kx)), dst.y + int(std::lround(y0 * ky)),
                          int(std::lround(x1 * kx)) - int(std::lround(x0 * kx)),
                          int(std::lround(y1 * ky)) - int(std::lround(y0 * ky))};
    // A mirrored copy takes the mirrored part of its source.
    const int sx = flipX ? src.w - x1 : x0, sy = flipY ? src.h - y1 : y0;
    src = {src.x + sx, src.y + sy, x1 - x0, y1 - y0};
    dst = landed;
    return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
}

// What a huge copy shows is mostly a plain part of its art (a veil's or a backdrop's middle). Where every source
// pixel it takes is the same, one tinted fill of the part of the view it covers is the same picture, pixel for
// pixel: the software renderer blends a fill by the very sums of a tinted copy (tint, then alpha, both divided
// by 255), while its copy of a tinted picture that still sticks out of the output goes through a scratch
// surface and a generic per-pixel loop: the READY panel's backdrop alone cost several times a whole frame of the
// level in play on a 1080-line window.
bool fillPlainPart(SDL_Renderer* sdl, const Image& page, const SDL_Rect& src, const SDL_Rect& cut, Color tint) {
    if (src.x < 0 || src.y < 0 || src.x + src.w > page.width() || src.y + src.h > page.height()) return false;
    const Rgba p = page.at(src.x, src.y);
    for (int y = src.y; y < src.y + src.h; ++y)
        for (int x = src.x; x < src.x + src.w; ++x)
            if (page.at(x, y) != p) return false;
    auto tinted = [](Uint8 v, float t) { return Uint8(unsigned(v) * channel(t) / 255u); };
    const Uint8 a = tinted(p.a, tint.a);
    // Opaque, a blend leaves the colour itself: a plain fill says so and runs at the speed of memory.
    SDL_SetRenderDrawBlendMode(sdl, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, tinted(p.r, tint.r), tinted(p.g, tint.g), tinted(p.b, tint.b), a);
    SDL_RenderFillRect(sdl, &cut);
    return true;
}

// Where the software renderer scales a tinted picture, its generic per-pixel loop costs 5-10 ns for every
// pixel of the rectangle, the clear ones included, while a fill runs at the speed of memory. The menus' art
// (panels, buttons, the glyphs of a label) is long runs of one colour, so it is drawn as the fills of those
// runs instead: one rectangle per run, grown downwards over the rows that repeat the row above, batched by
// colour (the runs never overlap, so their order does not matter). Every pixel comes out as the copy makes
// it: the columns and rows are those the renderer's nearest-pixel stepping gives each art pixel (16.16 steps
// starting half a step in), and a fill is blended by the same sums as a tinted copy (see fillPlainPart). Only
// for a copy wholly inside the output and the clip: one that is not is cut, or goes through a scratch
// surface, by other sums. The runs of a picture at a size are found once and kept while it is drawn so.
class RunFills {
  public:
    /// What is drawn: a part of a page of the current sprite library, or a picture of a widget's own.
    struct Art {
        const Image& image;
        SDL_Rect src;
        int page = -1;         ///< the sprite page, or -1 for a picture
        uint64_t picture = 0;  ///< the picture's key (UIDrawCommand::pictureKey)
    };

    /// Draws the art over `dst`, tinted; false (nothing drawn) where the copy is the cheaper.
    /// `out`: the output's pixels where they may be written directly (TextureCache::outputPixels), or nullptr.
    bool draw(SDL_Renderer* sdl, SDL_Surface* out, const Art& art, const SDL_Rect& dst, Color tint, int& calls) {
        const Key key{art.page < 0 ? art.picture : (SpriteLibrary::version() << 16) | uint64_t(art.page),
                      (uint64_t(Uint16(art.src.x)) << 48) | (uint64_t(Uint16(art.src.y)) << 32) |
                          (uint64_t(Uint16(art.src.w)) << 16) | uint64_t(Uint16(art.src.h)),
                      (uint64_t(art.page < 0) << 63) | (uint64_t(Uint32(dst.w)) << 32) | uint64_t(Uint32(dst.h))};
        auto [it, made] = runs_.try_emplace(key);
        if (made) it->second.fills = find(art.image, art.src, dst.w, dst.h, it->second.pieces);
        it->second.lastUsed = lists_;
        if (!it->second.fills) return false;
        const Uint8 tr = channel(tint.r), tg = channel(tint.g), tb = channel(tint.b), ta = channel(tint.a);
        auto mul = [](Uint8 v, Uint8 t) { return Uint8(unsigned(v) * t / 255u); };
        for (Group& g : groups_) g.rects.clear();
        used_ = 0;
        for (const Piece& p : it->second.pieces) {
            const Uint8 a = mul(p.colour.a, ta);
            if (a == 0) continue;  // a clear pixel leaves what lies under it
            group({mul(p.colour.r, tr), mul(p.colour.g, tg), mul(p.colour.b, tb), a})
                .rects.push_back({dst.x + p.at.x, dst.y + p.at.y, p.at.w, p.at.h});
        }
        bool flushed = false;
        for (size_t i = 0; i < used_; ++i) {
            const Group& g = groups_[i];
            if (g.colour.a == 255 && out && fillDirectly(sdl, out, g, flushed)) continue;
            // Opaque, a blend leaves the colour itself: a plain fill says so and runs at the speed of memory.
            SDL_SetRenderDrawBlendMode(sdl, g.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, g.colour.r, g.colour.g, g.colour.b, g.colour.a);
            SDL_RenderFillRects(sdl, g.rects.data(), int(g.rects.size()));
            ++calls;
        }
        return true;
    }

    /// Called once per drawn list: lets go of the runs of what has not been drawn for a while (a label's old
    /// text, a size the window no longer has).
    void endList() {
        if (++lists_ % kKeptLists) return;
        std::erase_if(runs_, [&](const auto& e) { return lists_ - e.second.lastUsed > kKeptLists; });
    }

  private:
    // A fill costs about as much as blending this many pixels of a scaled copy.
    static constexpr size_t kPixelsPerFill = 8;
    static constexpr uint64_t kKeptLists = 240;
    struct Piece {
        Rgba colour;
        SDL_Rect at;  // from the drawn rectangle's corner
    };
    struct Key {
        uint64_t what, part, size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.what * 0x9e3779b97f4a7c15ull ^ k.part * 0xc2b2ae3d27d4eb4full ^ k.size);
        }
    };
    struct Runs {
        std::vector<Piece> pieces;
        bool fills = false;
        uint64_t lastUsed = 0;
    };
    struct Group {
        Rgba colour;
        std::vector<SDL_Rect> rects;
    };
    /// The opaque runs of one colour written straight into the output: SDL's fill writes past the cache,
    /// which costs twice as much over lines the world's canvas has just been copied onto. Whatever was asked
    /// of the renderer before is drawn first. False where the output's pixels are not 32 bits.
    static bool fillDirectly(SDL_Renderer* sdl, SDL_Surface* out, const Group& g, bool& flushed) {
        if (!out->format || out->format->BytesPerPixel != 4 || !out->pixels) return false;
        if (!flushed) SDL_RenderFlush(sdl), flushed = true;
        const bool lock = SDL_MUSTLOCK(out);
        if (lock && SDL_LockSurface(out) != 0) return false;
        const Uint32 value = SDL_MapRGBA(out->format, g.colour.r, g.colour.g, g.colour.b, 255);
        for (const SDL_Rect& r : g.rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + size_t(y) * out->pitch) + r.x,
                            r.w, value);
        if (lock) SDL_UnlockSurface(out);
        return true;
    }

    std::unordered_map<Key, Runs, KeyHash> runs_;
    uint64_t lists_ = 0;
    std::vector<Group> groups_;  // kept from picture to picture, so that the rectangles' room is reused
    size_t used_ = 0;

    Group& group(Rgba c) {
        for (size_t i = 0; i < used_; ++i)
            if (groups_[i].colour == c) return groups_[i];
        if (used_ == groups_.size()) groups_.emplace_back();
        groups_[used_].colour = c;
        return groups_[used_++];
    }

    // The runs of `src` of `art` drawn at w x h; false where the copy is the cheaper or the only right way.
    static bool find(const Image& art, const SDL_Rect& src, int w, int h, std::vector<Piece>& out) {
        // Copied at its own size, a picture goes through the renderer's fast blending, by sums of its own.
        if (w == src.w && h == src.h) return false;
        if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > art.width() ||
            src.y + src.h > art.height() || w <= 0 || h <= 0 || src.w > 32767 || src.h > 32767)
            return false;
        // The steps of the renderer's scaler, in 16.16 art pixels per output pixel.
        const Uint32 incx = (Uint32(src.w) << 16) / Uint32(w), incy = (Uint32(src.h) << 16) / Uint32(h);
        if (!incx || !incy) return false;
        // The first output column (row) showing art column (row) c of the part: [first(c), first(c + 1)).
        auto first = [](int c, Uint32 inc, int n) {
            const long long need = (static_cast<long long>(c) << 16) - inc / 2;
            return need <= 0 ? 0 : int(std::min<long long>(n, (need + inc - 1) / inc));
        };
        const size_t area = size_t(w) * size_t(h);
        const Rgba* px = art.pixels().data();
        auto row = [&](int y) { return px + size_t(src.y + y) * size_t(art.width()) + size_t(src.x); };
        for (int y0 = 0, y1; y0 < src.h; y0 = y1) {
            // The rows of art alike, which land on consecutive output rows.
            for (y1 = y0 + 1; y1 < src.h && std::equal(row(y0), row(y0) + src.w, row(y1));) ++y1;
            const int oy0 = first(y0, incy, h), oy1 = first(y1, incy, h);
            if (oy1 <= oy0) continue;
            const Rgba* r = row(y0);
            for (int x0 = 0, x1; x0 < src.w; x0 = x1) {
                for (x1 = x0 + 1; x1 < src.w && r[x1] == r[x0];) ++x1;
                if (r[x0].a == 0) continue;
                const int ox0 = first(x0, incx, w), ox1 = first(x1, incx, w);
                if (ox1 <= ox0) continue;
                out.push_back({r[x0], {ox0, oy0, ox1 - ox0, oy1 - oy0}});
                // Art of scattered single pixels (a painted logo) is cheaper copied.
                if (out.size() * kPixelsPerFill > area) {
                    out = {};
                    return false;
                }
            }
        }
        return true;
    }
};

bool inside(const SDL_Rect& r, const SDL_Rect& in) {
    return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}

// A picture drawn as whole blocks of output pixels per art pixel, as near the asked size as that allows, about
// the same centre (at 1080 lines a reference unit is 1.5 pixels, so a picture at 3 units per art pixel would
// otherwise come out with art pixels 4 and 5 pixels wide).
SDL_Rect onWholeBlocks(const CameraView& v, const Bounds& r, int artW, int artH) {
    const float w = r.width() * v.pixelsPerUnit, h = r.height() * v.pixelsPerUnit;
    const int dw = artW * int(wholeBlocks(w / float(artW))), dh = artH * int(wholeBlocks(h / float(artH)));
    const Vec2 c = v.toScreen({(r.xMin + r.xMax) * 0.5f, (r.yMin + r.yMax) * 0.5f});
    return {int(std::lround(c.x - dw * 0.5f)), int(std::lround(c.y - dh * 0.5f)), dw, dh};
}

bool toPixels(const CameraView& v, const Bounds& r, SDL_Rect& out) {
    const Vec2 tl = v.toScreen({r.xMin, r.yMax}), br = v.toScreen({r.xMax, r.yMin});
    const long x0 = std::lround(tl.x), y0 = std::lround(tl.y), x1 = std::lround(br.x), y1 = std::lround(br.y);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return true;
}
}  // namespace

int drawUIList(SDL_Renderer* sdl, TextureCache& textures, const CameraView& view, const UIDrawList& list,
               bool runsAsFills) {
    const SDL_Rect vp{view.viewport.x, view.viewport.y, view.viewport.w, view.viewport.h};
    SDL_RenderSetClipRect(sdl, &vp);
    int calls = 0;
    // Runs of fills only where they are known to give the copy's pixels: the software renderer drawing
    // straight onto its output (no viewport or scale of its own), a picture wholly inside both.
    SDL_RendererInfo info{};
    SDL_Rect output{0, 0, 0, 0}, own{};
    float sx = 0, sy = 0;
    SDL_RenderGetViewport(sdl, &own);
    SDL_RenderGetScale(sdl, &sx, &sy);
    const bool software = runsAsFills && SDL_GetRendererInfo(sdl, &info) == 0 &&
                          (info.flags & SDL_RENDERER_SOFTWARE) &&
                          SDL_GetRendererOutputSize(sdl, &output.w, &output.h) == 0 && sx == 1 && sy == 1 &&
                          own.x == 0 && own.y == 0 && own.w == output.w && own.h == output.h;
    static thread_local RunFills fills;
    SDL_Surface* const direct = software ? textures.outputPixels() : nullptr;
    auto fillable = [&](const SDL_Rect& dst) { return software && inside(dst, vp) && inside(dst, output); };
    for (const UIDrawCommand& c : list) {
        SDL_Rect dst;
        if (!toPixels(view, c.rect, dst)) continue;
        switch (c.kind) {
            case UIDrawCommand::Kind::Sprite: {
                if (!c.sprite) break;
                SDL_Texture* tex = textures.page(sdl, c.sprite->page);
                if (!tex) break;
                SDL_SetTextureColorMod(tex, channel(c.color.r), channel(c.color.g), channel(c.color.b));
                SDL_SetTextureAlphaMod(tex, channel(c.color.a));
                SDL_Rect src{c.sprite->rect.x, c.sprite->rect.y, c.sprite->rect.w, c.sprite->rect.h};
                if (c.fillX < 1) src.w = std::max(1, int(std::lround(src.w * std::max(c.fillX, 0.0f))));
                if (c.wholeArtPixels) dst = onWholeBlocks(view, c.rect, src.w, src.h);
                const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
                const bool huge = isHugeCopy(vp, dst);
                SDL_Rect cut{};
                if (!clipHugeCopy(vp, src, dst, c.flipX, c.flipY, cut)) break;
                const Image& page = SpriteLibrary::current().pages()[size_t(c.sprite->page)];
                if (huge && fillPlainPart(sdl, page, src, cut, c.color)) {
                    ++calls;
                    break;
                }
                // A mirrored copy goes its own way through the renderer.
                if (!huge && !flip && fillable(dst) &&
                    fills.draw(sdl, direct, {page, src, c.sprite->page}, dst, c.color, calls))
                    break;
                if (flip)
                    SDL_RenderCopyEx(sdl, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
                else
                    SDL_RenderCopy(sdl, tex, &src, &dst);
                ++calls;
                break;
            }
            case UIDrawCommand::Kind::Picture: {
                if (!c.picture || c.picture->empty()) break;
                SDL_Texture* tex = textures.transient(sdl, *c.picture, c.pictureKey);
                if (!tex) break;
                SDL_SetTextureColorMod(tex, channel(c.color.r), channel(c.color.g), channel(c.color.b));
                SDL_SetTextureAlphaMod(tex, channel(c.color.a));
                dst = onWholeBlocks(view, c.rect, c.picture->width(), c.picture->height());
                const SDL_Rect whole{0, 0, c.picture->width(), c.picture->height()};
                if (fillable(dst) && fills.draw(sdl, direct, {*c.picture, whole, -1, c.pictureKey}, dst, c.color, calls))
                    break;
                SDL_RenderCopy(sdl, tex, nullptr, &dst);
                ++calls;
                break;
            }
            case UIDrawCommand::Kind::Fill:
                SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl, channel(c.color.r), channel(c.color.g), channel(c.color.b),
                                       channel(c.color.a));
                SDL_RenderFillRect(sdl, &dst);
                ++calls;
                break;
            case UIDrawCommand::Kind::Frame: {
                SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl, channel(c.color.r), channel(c.color.g), channel(c.color.b),
                                       channel(c.color.a));
                const int t = std::max(1, int(std::lround(c.thickness * view.pixelsPerUnit)));
                const SDL_Rect sides[4] = {{dst.x, dst.y, dst.w, t},
                                           {dst.x, dst.y + dst.h - t, dst.w, t},
                                           {dst.x, dst.y, t, dst.h},
                                           {dst.x + dst.w - t, dst.y, t, dst.h}};
                SDL_RenderFillRects(sdl, sides, 4);
                ++calls;
                break;
            }
        }
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    if (software) fills.endList();
    return calls;
}

}  // namespace hl
