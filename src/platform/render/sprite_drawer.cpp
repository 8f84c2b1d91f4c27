#include "platform/render/sprite_drawer.h"

#include <algorithm>
#include <cmath>

#include "frame/transform.h"
#include "platform/render/pixel_grid.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"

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
    int firstRow = 0, endRow = -1;  ///< the rows worth drawing (see TextureCache::rowsWithContent); -1: all
    int opaqueFirst = 0, opaqueEnd = 0;  ///< rows among them that are fully opaque
};

/// Copies `src` of the source to `dst`, flipped as asked. Opaque pictures, or an opaque part (`opaquePart`),
/// drawn untinted by alpha cover what lies beneath them without blending: the same pixels, for less work.
void copy(SDL_Renderer* sdl, const Source& from, const SDL_Rect& src, const SDL_Rect& dst, int flip,
          Uint8 alpha, bool opaquePart = false) {
    SDL_Texture* tex = from.texture;
    SDL_SetTextureBlendMode(tex, (opaquePart || SDL_GetTextureUserData(tex)) && alpha == 255
                                     ? SDL_BLENDMODE_NONE
                                     : SDL_BLENDMODE_BLEND);
    if (flip)
        SDL_RenderCopyEx(sdl, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopy(sdl, tex, &src, &dst);
}

// Where a sprite lands at scale (sx, sy), mirrored where a scale is negative: output pixels per art pixel
// (kx, ky) and the pivot in the drawn picture from its top-left corner, in output pixels.
struct Placement {
    float kx, ky, cx, cy;
    int flip;
};

Placement place(const Sprite& s, float sx, float sy, const CameraView& v) {
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : kPixelsPerUnit;
    Placement at;
    at.kx = std::fabs(sx) * v.pixelsPerUnit / ppu;
    at.ky = std::fabs(sy) * v.pixelsPerUnit / ppu;
    if (v.wholeArtPixels) at.kx = wholeBlocks(at.kx), at.ky = wholeBlocks(at.ky);
    at.cx = (sx < 0 ? s.rect.w - s.pivot.x : s.pivot.x) * at.kx;
    at.cy = (sy < 0 ? s.pivot.y : s.rect.h - s.pivot.y) * at.ky;
    at.flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    return at;
}

// Upright sprites land on whole output pixels at a size that depends on the scale alone, so every copy
// of a sprite looks the same wherever it stands. `p` is the pivot on screen.
int drawUpright(SDL_Renderer* sdl, const Source& from, const Sprite& s, Vec2 p,
                const Placement& at, Uint8 alpha) {
    const long x0 = std::lround(p.x - at.cx), y0 = std::lround(p.y - at.cy);
    const long w = std::lround(s.rect.w * at.kx), h = std::lround(s.rect.h * at.ky);
    if (w <= 0 || h <= 0) return 0;
    const SDL_Rect src{s.rect.x, s.rect.y, s.rect.w, s.rect.h};
    copy(sdl, from, src, SDL_Rect{int(x0), int(y0), int(w), int(h)}, at.flip, alpha);
    return 1;
}

int drawSimple(SDL_Renderer* sdl, const Source& from, const SpriteRenderer& r,
               const Sprite& s, const CameraView& v, Uint8 alpha) {
    const Transform& t = r.transform();
    const Vec3 sc = t.lossyScale();
    const float sx = sc.x * (r.flipX ? -1.0f : 1.0f), sy = sc.y * (r.flipY ? -1.0f : 1.0f);
    if (sx == 0 || sy == 0) return 0;
    const Placement at = place(s, sx, sy, v);
    const Vec3 pos = t.position();
    const Vec2 p = v.toScreen({pos.x, pos.y});
    const float angle = -t.eulerZ();
    if (std::fmod(angle, 360.0f) != 0) {
        const SDL_Rect src{s.rect.x, s.rect.y, s.rect.w, s.rect.h};
        const SDL_FRect dst{p.x - at.cx, p.y - at.cy, s.rect.w * at.kx, s.rect.h * at.ky};
        const SDL_FPoint center{at.cx, at.cy};
        SDL_RenderCopyExF(sdl, from.texture, &src, &dst, angle, &center, SDL_RendererFlip(at.flip));
        return 1;
    }
    return drawUpright(sdl, from, s, p, at, alpha);
}

int drawTilemap(SDL_Renderer* sdl, TextureCache& textures, const Tilemap& map, const CameraView& v) {
    const Vec2 sc = map.drawScale();
    if (sc.x == 0 || sc.y == 0) return 0;
    const Color& c = map.color;
    const Uint8 alpha = channel(c.a);
    // Cells of one map usually share one atlas page: tint each page once, not every cell.
    int lastPage = -1;
    SDL_Texture* tex = nullptr;
    int calls = 0;
    map.forEachCellIn(v.world, [&](const Tilemap::Placed& cell) {
        const Sprite& s = *cell.sprite;
        if (s.page != lastPage) {
            lastPage = s.page;
            tex = textures.page(sdl, s.page);
            if (tex) {
                SDL_SetTextureColorMod(tex, channel(c.r), channel(c.g), channel(c.b));
                SDL_SetTextureAlphaMod(tex, alpha);
            }
        }
        if (!tex) return;
        calls += drawUpright(sdl, Source{tex}, s, v.toScreen(cell.pivot),
                             place(s, sc.x, sc.y, v), alpha);
    });
    return calls;
}

int drawTiled(SDL_Renderer* sdl, const Source& from, const SpriteRenderer& r,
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
        const bool someOpaque = from.opaqueEnd > from.opaqueFirst && !SDL_GetTextureUserData(from.texture);
        const bool cut = from.endRow >= 0 && (from.firstRow > 0 || from.endRow < src.h || someOpaque) &&
                         bottom > top && (bottom - top) % src.h == 0;
        for (int i = 0; startX + i * tileW < w.xMax; ++i) {
            const float x = startX + i * tileW;
            const long left = std::lround(v.toScreen({x, 0}).x),
                       right = std::lround(v.toScreen({x + tileW, 0}).x);
            if (right <= left || bottom <= top) continue;
            const SDL_Rect dst{int(left), int(top), int(right - left), int(bottom - top)};
            if (!cut) {
                copy(sdl, from, src, dst, flip, alpha);
                ++calls;
                continue;
            }
            // Only the rows with something in them, where a tile is a whole number of pixels per source row,
            // and the opaque run among them without blending.
            const int k = dst.h / src.h;
            auto rows = [&](int first, int end, bool opaque) {
                if (end <= first) return;
                const int y0 = fy ? src.h - end : first;
                copy(sdl, from, SDL_Rect{src.x, src.y + first, src.w, end - first},
                     SDL_Rect{dst.x, dst.y + y0 * k, dst.w, (end - first) * k}, flip, alpha, opaque);
                ++calls;
            };
            const int solidFirst = std::clamp(from.opaqueFirst, from.firstRow, from.endRow);
            const int solidEnd = std::clamp(from.opaqueEnd, solidFirst, from.endRow);
            rows(from.firstRow, solidFirst, false);
            rows(solidFirst, solidEnd, true);
            rows(solidEnd, from.endRow, false);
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
        if (item.tilemap) {
            calls += drawTilemap(sdl, textures, *item.tilemap, view);
            continue;
        }
        SDL_Texture* tex =
            item.image ? textures.image(sdl, item.image) : textures.page(sdl, item.sprite->page);
        if (!tex) continue;
        const Color& c = item.renderer->color;
        const Uint8 alpha = channel(c.a);
        SDL_SetTextureColorMod(tex, channel(c.r), channel(c.g), channel(c.b));
        SDL_SetTextureAlphaMod(tex, alpha);
        Source from{tex};
        if (item.image) {
            const TextureCache::ContentRows rows = textures.rowsWithContent(item.image);
            from.firstRow = rows.first, from.endRow = rows.end;
            from.opaqueFirst = rows.opaqueFirst, from.opaqueEnd = rows.opaqueEnd;
        }
        if (item.renderer->drawMode == SpriteDrawMode::Tiled)
            calls += drawTiled(sdl, from, *item.renderer, *item.sprite, view, vp, alpha);
        else
            calls += drawSimple(sdl, from, *item.renderer, *item.sprite, view, alpha);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    return calls;
}

}  // namespace hl
