#include "platform/render/sprite_drawer.h"

#include <algorithm>
#include <cmath>

#include "frame/transform.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

constexpr int kMaxTilesPerRenderer = 4096;  // a tiling of thousands is a data mistake, not a background

Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect toSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out);
}

struct Source {
    SDL_Texture* texture;
    int page;
    const Image* picture;
};

/// Copies `src` of the source to `dst` flipped as asked; on the software renderer from a copy scaled to
/// the size of `dst` in advance.
void copy(SDL_Renderer* sdl, TextureCache& textures, const Source& from, const SDL_Rect& src,
          const SDL_Rect& dst, int flip, Uint8 alpha) {
    SDL_Texture* tex = from.texture;
    const SDL_Rect* srcRect = &src;
    if (textures.isSoftware(sdl)) {
        if (SDL_Texture* t =
                textures.scaled(sdl, from.page, from.picture, {src.x, src.y, src.w, src.h}, dst.w, dst.h,
                                flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL)) {
            Uint8 r, g, b;
            SDL_GetTextureColorMod(from.texture, &r, &g, &b);
            SDL_SetTextureColorMod(t, r, g, b);
            SDL_SetTextureAlphaMod(t, alpha);
            tex = t;
            srcRect = nullptr;
            flip = 0;
        }
    }
    SDL_SetTextureBlendMode(
        tex, SDL_GetTextureUserData(tex) && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip)
        SDL_RenderCopyEx(sdl, tex, srcRect, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopy(sdl, tex, srcRect, &dst);
}

int drawSimple(SDL_Renderer* sdl, TextureCache& textures, const Source& from, const SpriteRenderer& r,
               const Sprite& s, const CameraView& v, Uint8 alpha) {
    SDL_Texture* tex = from.texture;
    const Transform& t = r.transform();
    const Vec3 sc = t.lossyScale();
    const float sx = sc.x * (r.flipX ? -1.0f : 1.0f), sy = sc.y * (r.flipY ? -1.0f : 1.0f);
    if (sx == 0 || sy == 0) return 0;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : kPixelsPerUnit;
    const float kx = std::fabs(sx) * v.pixelsPerUnit / ppu, ky = std::fabs(sy) * v.pixelsPerUnit / ppu;
    const Vec3 pos = t.position();
    const Vec2 p = v.toScreen({pos.x, pos.y});
    // The pivot in the drawn (possibly mirrored) picture, from its top-left corner, in output pixels.
    const float cx = (sx < 0 ? s.rect.w - s.pivot.x : s.pivot.x) * kx;
    const float cy = (sy < 0 ? s.pivot.y : s.rect.h - s.pivot.y) * ky;
    const SDL_Rect src{s.rect.x, s.rect.y, s.rect.w, s.rect.h};
    const int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    const float angle = -t.eulerZ();
    if (std::fmod(angle, 360.0f) != 0) {
        const SDL_FRect dst{p.x - cx, p.y - cy, s.rect.w * kx, s.rect.h * ky};
        const SDL_FPoint center{cx, cy};
        SDL_RenderCopyExF(sdl, tex, &src, &dst, angle, &center, SDL_RendererFlip(flip));
        return 1;
    }
    // Upright sprites land on whole output pixels at a size that depends on the scale alone, so every copy
    // of a sprite looks the same wherever it stands.
    const long x0 = std::lround(p.x - cx), y0 = std::lround(p.y - cy);
    const long w = std::lround(s.rect.w * kx), h = std::lround(s.rect.h * ky);
    if (w <= 0 || h <= 0) return 0;
    copy(sdl, textures, from, src, SDL_Rect{int(x0), int(y0), int(w), int(h)}, flip, alpha);
    return 1;
}

int drawTiled(SDL_Renderer* sdl, TextureCache& textures, const Source& from, const SpriteRenderer& r,
              const Sprite& s, const CameraView& v, const SDL_Rect& viewportClip, Uint8 alpha) {
    const Transform& t = r.transform();
    const Vec3 sc = t.lossyScale(), pos = t.position();
    const Bounds local = localTiledRect(s, r.size);
    Bounds w = Bounds::around({pos.x + local.xMin * sc.x, pos.y + local.yMin * sc.y});
    w.include({pos.x + local.xMax * sc.x, pos.y + local.yMax * sc.y});
    if (w.width() <= 0 || w.height() <= 0) return 0;
    const Material& m = r.material;
    const float tilesX = m.mainTextureScale.x > 0 ? m.mainTextureScale.x : 1.0f;
    const float tilesY = m.mainTextureScale.y > 0 ? m.mainTextureScale.y : 1.0f;
    const float tileW = w.width() / tilesX, tileH = w.height() / tilesY;
    if (std::ceil(tilesX + 1) * std::ceil(tilesY + 1) > kMaxTilesPerRenderer) return 0;
    const bool fx = (sc.x < 0) != r.flipX, fy = (sc.y < 0) != r.flipY;
    const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);

    // Tile edges are where the texture coordinate is a whole number: u(x) = (x - xMin) / tileW + offset.
    auto frac = [](float f) { return f - std::floor(f); };
    const float startX = w.xMin - frac(m.mainTextureOffset.x) * tileW;
    const float startY = w.yMin - frac(m.mainTextureOffset.y) * tileH;

    const Vec2 tl = v.toScreen({w.xMin, w.yMax}), br = v.toScreen({w.xMax, w.yMin});
    const SDL_Rect area{int(std::lround(tl.x)), int(std::lround(tl.y)),
                        int(std::lround(br.x) - std::lround(tl.x)),
                        int(std::lround(br.y) - std::lround(tl.y))};
    SDL_Rect clip;
    if (!intersect(area, viewportClip, clip)) return 0;
    SDL_RenderSetClipRect(sdl, &clip);
    const SDL_Rect src{s.rect.x, s.rect.y, s.rect.w, s.rect.h};
    int calls = 0;
    for (int j = 0; startY + j * tileH < w.yMax; ++j) {
        const float y = startY + j * tileH;
        const long top = std::lround(v.toScreen({0, y + tileH}).y),
                   bottom = std::lround(v.toScreen({0, y}).y);
        for (int i = 0; startX + i * tileW < w.xMax; ++i) {
            const float x = startX + i * tileW;
            const long left = std::lround(v.toScreen({x, 0}).x),
                       right = std::lround(v.toScreen({x + tileW, 0}).x);
            if (right <= left || bottom <= top) continue;
            const SDL_Rect dst{int(left), int(top), int(right - left), int(bottom - top)};
            copy(sdl, textures, from, src, dst, flip, alpha);
            ++calls;
        }
    }
    SDL_RenderSetClipRect(sdl, &viewportClip);
    return calls;
}

}  // namespace

int drawCamera(SDL_Renderer* sdl, TextureCache& textures, const Camera& camera, const CameraView& view,
               const std::vector<DrawItem>& items) {
    const SDL_Rect vp = toSdl(view.viewport);
    SDL_RenderSetClipRect(sdl, &vp);
    if (!camera.screenSpace) {
        const Color& bg = camera.backgroundColor;
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, channel(bg.r), channel(bg.g), channel(bg.b), 255);
        SDL_RenderFillRect(sdl, &vp);
    }
    int calls = 0;
    for (const DrawItem& item : items) {
        SDL_Texture* tex =
            item.image ? textures.image(sdl, item.image) : textures.page(sdl, item.sprite->page);
        if (!tex) continue;
        const Color& c = item.renderer->color;
        const Uint8 alpha = channel(c.a);
        SDL_SetTextureColorMod(tex, channel(c.r), channel(c.g), channel(c.b));
        SDL_SetTextureAlphaMod(tex, alpha);
        const Source from{tex, item.sprite->page, item.image};
        if (item.renderer->drawMode == SpriteDrawMode::Tiled)
            calls += drawTiled(sdl, textures, from, *item.renderer, *item.sprite, view, vp, alpha);
        else
            calls += drawSimple(sdl, textures, from, *item.renderer, *item.sprite, view, alpha);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    return calls;
}

}  // namespace hl
