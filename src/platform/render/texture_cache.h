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

    /// SDL's software renderer blends a scaled copy at about a third of the speed of an unscaled one, so on
    /// it sprites are drawn from copies scaled up (nearest pixel, flips baked in) to the exact size they
    /// take on screen. Empty rect or size: nullptr. `picture` is a material, or nullptr for atlas page
    /// `page`.
    SDL_Texture* scaled(SDL_Renderer* renderer, int page, const Image* picture, IntRect src, int w, int h,
                        bool flipX, bool flipY);
    /// Whether `renderer` is SDL's software renderer (pre-scaling pays off there only).
    bool isSoftware(SDL_Renderer* renderer);
    /// Lets go of scaled copies not drawn for a while (after a resize, a scene change).
    void endFrame();
    size_t scaledCount() const { return scaled_.size(); }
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
    struct ScaledKey {
        const void* source;
        int x, y, w, h, dw, dh, flips;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<ScaledKey, ScaledEntry, ScaledHash> scaled_;
    size_t scaledBytes_ = 0;
    uint64_t frame_ = 0;
    int software_ = -1;  // unknown
    void check(SDL_Renderer* renderer);
};

}  // namespace hl
