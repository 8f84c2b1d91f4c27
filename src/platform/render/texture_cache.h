#pragma once
// SDL textures made from the sprite library's atlas pages, one per page, made on first use and kept until
// the library or the SDL renderer changes. Sprites are kept once, at the art's own size: the scaling happens
// once per frame, when the canvas is copied onto the output.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/art/image.h"
#include "platform/render/camera.h"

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

    /// The texture of a picture that lives a short while (a label's text), made on first use of `key` and let go
    /// once it has not been drawn for a few seconds (see endFrame). Keys are never reused for another picture.
    SDL_Texture* transient(SDL_Renderer* renderer, const Image& picture, uint64_t key);
    /// Counts frames for transient() and makes one atlas page not yet made: called once after every drawn
    /// frame.
    void endFrame();
    size_t transientCount() const { return transient_.size(); }
    /// Which rows of a material picture are worth drawing, and which need no blending.
    struct ContentRows {
        int first = 0, end = 0;              ///< rows with any pixel not fully transparent; {0, 0}: none
        int opaqueFirst = 0, opaqueEnd = 0;  ///< the longest run of fully opaque rows among them
    };
    /// Painted parallax layers are mostly clear sky above their hills, and blending clear rows costs as much
    /// as blending the hills; the hills' solid lower part is a plain copy.
    ContentRows rowsWithContent(const Image* picture);
    /// The render target a world camera draws its art-sized picture into (see pixel_grid.h): one per cache,
    /// remade when the size changes. nullptr where the renderer has no render targets.
    SDL_Texture* canvas(SDL_Renderer* renderer, PixelSize size);
    void clear();
    size_t size() const { return textures_.size(); }

    /// The pixels the renderer draws into, where the software renderer's output can be written directly
    /// (see canvas_copy.h), for this frame; nullptr otherwise. Set by the render system as it draws.
    void setOutputPixels(SDL_Surface* pixels) { outputPixels_ = pixels; }
    SDL_Surface* outputPixels() const { return outputPixels_; }

    /// A texture holding `image`, nearest-pixel sampled and alpha-blended. The caller owns it.
    static SDL_Texture* make(SDL_Renderer* renderer, const Image& image);

  private:
    SDL_Renderer* renderer_ = nullptr;
    uint64_t version_ = 0;
    uint64_t spritesVersion_ = 0;
    std::vector<SDL_Texture*> textures_;
    std::vector<bool> failed_;
    std::unordered_map<const Image*, SDL_Texture*> pictures_;
    std::unordered_map<const Image*, ContentRows> rows_;
    struct Transient {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Transient> transient_;
    uint64_t frame_ = 0;
    SDL_Texture* canvas_ = nullptr;
    PixelSize canvasSize_;
    SDL_Surface* outputPixels_ = nullptr;
    void check(SDL_Renderer* renderer);
    void dropPictures();
};

}  // namespace hl
