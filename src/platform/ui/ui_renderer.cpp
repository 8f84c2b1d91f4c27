#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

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

int drawUIList(SDL_Renderer* sdl, TextureCache& textures, const CameraView& view, const UIDrawList& list) {
    const SDL_Rect vp{view.viewport.x, view.viewport.y, view.viewport.w, view.viewport.h};
    SDL_RenderSetClipRect(sdl, &vp);
    int calls = 0;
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
                if (huge && fillPlainPart(sdl, SpriteLibrary::current().pages()[size_t(c.sprite->page)], src, cut,
                                          c.color)) {
                    ++calls;
                    break;
                }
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
    return calls;
}

}  // namespace hl
