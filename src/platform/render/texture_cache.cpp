#include "platform/render/texture_cache.h"

#include <algorithm>
#include <memory>
#include <string>

#include "frame/log.h"
#include "platform/render/sprite_library.h"

namespace hl {

SDL_Texture* TextureCache::make(SDL_Renderer* renderer, const Image& image) {
    if (!renderer || image.empty()) return nullptr;
    const int w = image.width(), h = image.height();
    // The software renderer blits from a streaming texture's own surface, which locking hands out: the pixels
    // are written there once, with no second picture-sized buffer to fault in (in a new page's first frame
    // that costs as much as the writing). Other renderers keep a copy beside a streaming texture; they get a
    // static one.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // ARGB8888 is what the software renderer draws into, so its blits need no conversion; every GPU
    // renderer takes it too.
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                          software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    // Swizzled by hand, in the one pass that also finds out whether the picture is opaque.
    uint8_t alphas = 255;
    auto convert = [&](uint32_t* out, size_t pitchWords) {
        const Rgba* src = image.pixels().data();
        for (int y = 0; y < h; ++y, out += pitchWords, src += w)
            for (int x = 0; x < w; ++x) {
                const Rgba p = src[x];
                out[x] = uint32_t(p.a) << 24 | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b);
                alphas &= p.a;
            }
    };
    void* pixels = nullptr;
    int pitch = 0;
    if (software && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        convert(static_cast<uint32_t*>(pixels), size_t(pitch) / 4);
        SDL_UnlockTexture(t);
    } else {
        const std::unique_ptr<uint32_t[]> argb(new uint32_t[size_t(w) * size_t(h)]);
        convert(argb.get(), size_t(w));
        SDL_UpdateTexture(t, nullptr, argb.get(), w * 4);
    }
    // Opaque pictures (the far background layer) are copied without blending when drawn untinted by alpha.
    SDL_SetTextureUserData(t, alphas == 255 ? reinterpret_cast<void*>(1) : nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

void TextureCache::clear() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    failed_.clear();
    dropPictures();
    for (auto& [key, t] : transient_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    transient_.clear();
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    canvasSize_ = {};
}

SDL_Texture* TextureCache::transient(SDL_Renderer* renderer, const Image& picture, uint64_t key) {
    check(renderer);
    auto [it, fresh] = transient_.try_emplace(key);
    it->second.lastUsed = frame_;
    if (fresh) it->second.texture = make(renderer, picture);
    return it->second.texture;
}

void TextureCache::endFrame() {
    ++frame_;
    // The atlas pages nothing has drawn from yet are made one a frame, ahead of their first use; else the
    // frame that first shows a sprite of a page (the first of play, for the HUD's) pays for the whole page.
    if (renderer_ && spritesVersion_ == SpriteLibrary::spritesVersion()) {
        const size_t pages = SpriteLibrary::current().pages().size();
        for (size_t p = 0; p < pages; ++p)
            if (p >= textures_.size() || (!textures_[p] && !failed_[p])) {
                page(renderer_, int(p));
                break;
            }
    }
    // A label whose text changed leaves its old picture behind: five seconds unused and it goes.
    constexpr uint64_t kUnused = 300;
    if (frame_ % 60 != 0) return;
    for (auto it = transient_.begin(); it != transient_.end();) {
        if (frame_ - it->second.lastUsed > kUnused) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = transient_.erase(it);
        } else {
            ++it;
        }
    }
}

TextureCache::ContentRows TextureCache::rowsWithContent(const Image* picture) {
    auto [it, fresh] = rows_.try_emplace(picture);
    if (fresh) {
        auto every = [&](int y, auto alphaIs) {
            for (int x = 0; x < picture->width(); ++x)
                if (!alphaIs(picture->at(x, y).a)) return false;
            return true;
        };
        auto clear = [](uint8_t a) { return a == 0; };
        auto opaque = [](uint8_t a) { return a == 255; };
        ContentRows& rows = it->second;
        int first = 0, end = picture->height();
        while (first < end && every(first, clear)) ++first;
        while (end > first && every(end - 1, clear)) --end;
        rows.first = first, rows.end = end;
        for (int y = first, run = 0; y < end; ++y) {
            run = every(y, opaque) ? run + 1 : 0;
            if (run > rows.opaqueEnd - rows.opaqueFirst) rows.opaqueFirst = y + 1 - run, rows.opaqueEnd = y + 1;
        }
    }
    return it->second;
}

SDL_Texture* TextureCache::canvas(SDL_Renderer* renderer, PixelSize size) {
    check(renderer);
    if (size.w <= 0 || size.h <= 0 || !SDL_RenderTargetSupported(renderer)) return nullptr;
    if (canvasSize_ == size) return canvas_;  // nullptr when that size failed: said once
    if (canvas_) SDL_DestroyTexture(canvas_);
    // In the pictures' own format, so the opaque far layer is a plain copy into it; copyCanvasWhole lands
    // it on an output without alpha as it is, since the colours lie in the same bits.
    const Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    canvas_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
    canvasSize_ = size;
    if (!canvas_) {
        Log::error(std::string("cannot make a ") + std::to_string(size.w) + "x" + std::to_string(size.h) +
                   " canvas to draw the world into: " + SDL_GetError() + "; drawing straight onto the output");
        return nullptr;
    }
    // Copied up by a whole number, nearest pixel, and it covers what lies under it.
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    return canvas_;
}

void TextureCache::check(SDL_Renderer* renderer) {
    if (renderer != renderer_ || spritesVersion_ != SpriteLibrary::spritesVersion()) {
        clear();
        renderer_ = renderer;
        version_ = SpriteLibrary::version();
        spritesVersion_ = SpriteLibrary::spritesVersion();
    } else if (version_ != SpriteLibrary::version()) {
        // Only materials were let go (a scene load): the pointers to their pictures are stale, the atlas
        // pages are what they were, and remaking them would cost the next scene's first frame.
        dropPictures();
        version_ = SpriteLibrary::version();
    }
}

void TextureCache::dropPictures() {
    for (auto& [img, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
    pictures_.clear();
    rows_.clear();
}

SDL_Texture* TextureCache::image(SDL_Renderer* renderer, const Image* picture) {
    check(renderer);
    auto [it, fresh] = pictures_.try_emplace(picture, nullptr);
    if (fresh) {
        it->second = make(renderer, *picture);
        if (!it->second)
            Log::error("cannot make a texture of a " + std::to_string(picture->width()) + "x" +
                       std::to_string(picture->height()) + " material picture: " + SDL_GetError());
    }
    return it->second;
}

SDL_Texture* TextureCache::page(SDL_Renderer* renderer, int page) {
    check(renderer);
    const auto& pages = SpriteLibrary::current().pages();
    if (page < 0 || page >= int(pages.size())) return nullptr;
    if (textures_.size() < pages.size()) {
        textures_.resize(pages.size(), nullptr);
        failed_.resize(pages.size(), false);
    }
    if (!textures_[page] && !failed_[page]) {
        textures_[page] = make(renderer, pages[page]);
        if (!textures_[page]) {
            failed_[page] = true;
            Log::error("cannot make a texture of sprite atlas page " + std::to_string(page) + " (" +
                       std::to_string(pages[page].width()) + "x" + std::to_string(pages[page].height()) +
                       "): " + SDL_GetError() + "; its sprites are not drawn");
        }
    }
    return textures_[page];
}

}  // namespace hl
