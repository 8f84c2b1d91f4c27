#include "platform/render/texture_cache.h"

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
