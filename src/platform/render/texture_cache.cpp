#include "platform/render/texture_cache.h"

#include <algorithm>
#include <string>

#include "frame/log.h"
#include "platform/render/sprite_library.h"

namespace hl {

SDL_Texture* TextureCache::make(SDL_Renderer* renderer, const Image& image) {
    if (!renderer || image.empty()) return nullptr;
    // ARGB8888 is what the software renderer draws into, so its blits need no conversion; every GPU
    // renderer takes it too.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       image.width(), image.height());
    if (!t) return nullptr;
    std::vector<uint32_t> argb(size_t(image.width()) * size_t(image.height()));
    SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.bytes(), image.width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width() * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), image.width() * 4);
    // Opaque pictures (the far background layer) are copied without blending when drawn untinted by alpha.
    const bool opaque =
        std::all_of(image.pixels().begin(), image.pixels().end(), [](Rgba p) { return p.a == 255; });
    SDL_SetTextureUserData(t, opaque ? reinterpret_cast<void*>(1) : nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

void TextureCache::clear() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    failed_.clear();
    for (auto& [img, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
    pictures_.clear();
    for (auto& [key, e] : scaled_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    scaled_.clear();
    scaledBytes_ = 0;
    software_ = -1;
}

size_t TextureCache::ScaledHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, k.flips}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

bool TextureCache::isSoftware(SDL_Renderer* renderer) {
    check(renderer);
    if (software_ < 0) {
        SDL_RendererInfo info{};
        software_ =
            SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
    }
    return software_ == 1;
}

SDL_Texture* TextureCache::scaled(SDL_Renderer* renderer, int page, const Image* picture, IntRect src, int w,
                                  int h, bool flipX, bool flipY) {
    check(renderer);
    if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) return nullptr;
    const auto& pages = SpriteLibrary::current().pages();
    const Image* from = picture;
    if (!from) {
        if (page < 0 || page >= int(pages.size())) return nullptr;
        from = &pages[page];
    }
    const ScaledKey key{from, src.x, src.y, src.w, src.h, w, h, (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    auto [it, fresh] = scaled_.try_emplace(key);
    it->second.lastUsed = frame_;
    if (!fresh) return it->second.texture;
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const int sy = src.y + std::min(src.h - 1, int((y + 0.5) * src.h / h));
        const int row = flipY ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            const int sx = src.x + std::min(src.w - 1, int((x + 0.5) * src.w / w));
            out.set(flipX ? w - 1 - x : x, row, from->at(sx, sy));
        }
    }
    it->second.texture = make(renderer, out);
    scaledBytes_ += size_t(w) * size_t(h) * 4;
    return it->second.texture;
}

void TextureCache::endFrame() {
    ++frame_;
    // Copies unused for ten seconds go; so does everything unused for a second once they take over 64 MiB.
    constexpr uint64_t kOld = 600, kCrowdedOld = 60;
    constexpr size_t kCrowded = size_t(64) << 20;
    if (frame_ % 60 != 0 || scaled_.empty()) return;
    const uint64_t age = scaledBytes_ > kCrowded ? kCrowdedOld : kOld;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.lastUsed > age) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            scaledBytes_ -= size_t(it->first.dw) * size_t(it->first.dh) * 4;
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::check(SDL_Renderer* renderer) {
    if (renderer != renderer_ || version_ != SpriteLibrary::version()) {
        clear();
        renderer_ = renderer;
        version_ = SpriteLibrary::version();
    }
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
