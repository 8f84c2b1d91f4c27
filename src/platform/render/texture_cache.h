#pragma once
// SDL textures made from the sprite library's atlas pages, one per page, made on first use and kept until
// the library or the SDL renderer changes.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/art/image.h"

namespace hl {

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of atlas page `page` of the current library for `renderer`; nullptr if it cannot be made
    /// (logged once).
    SDL_Texture* page(SDL_Renderer* renderer, int page);
    /// The texture of a material picture of the current art, made on first use.
    SDL_Texture* image(SDL_Renderer* renderer, const Image* picture);
    void clear();
    size_t size() const { return textures_.size(); }

    /// A texture holding `image`, nearest-pixel sampled and alpha-blended. The caller owns it.
    static SDL_Texture* make(SDL_Renderer* renderer, const Image& image);

  private:
    SDL_Renderer* renderer_ = nullptr;
    uint64_t version_ = 0;
    std::vector<SDL_Texture*> textures_;
    std::vector<bool> failed_;
    std::unordered_map<const Image*, SDL_Texture*> pictures_;
    void check(SDL_Renderer* renderer);
};

}  // namespace hl
