// The world's canvas copied onto the output by the game's own whole-number expansion must land exactly as
// SDL's stretch would put it, and leave the renderer as the stretch would.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/canvas_copy.h"

namespace hl {
namespace {

struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Offscreen(int w, int h, Uint32 format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Offscreen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> out(size_t(surface->w) * surface->h);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(&out[size_t(y) * surface->w], static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                        size_t(surface->w) * 4);
        return out;
    }
};

/// A canvas target of `w` x `h` drawn full of one-pixel rectangles of varied colours, left as the target.
SDL_Texture* paintedCanvas(SDL_Renderer* r, Uint32 format, int w, int h) {
    SDL_Texture* canvas = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(r, canvas);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            SDL_SetRenderDrawColor(r, Uint8(seed >> 24), Uint8(seed >> 16), Uint8(seed >> 8), 255);
            SDL_RenderDrawPoint(r, x, y);
        }
    return canvas;
}

/// The output with bars of a colour of their own, then the canvas landed at `to`, either way.
std::vector<uint32_t> landed(Uint32 format, int outW, int outH, int w, int h, PixelRect to, bool own) {
    Offscreen out(outW, outH, format);
    SDL_SetRenderDrawColor(out.renderer, 10, 200, 30, 255);
    SDL_RenderClear(out.renderer);
    SDL_Texture* canvas = paintedCanvas(out.renderer, format, w, h);
    std::vector<uint32_t> scratch;
    if (!own || !copyCanvasWhole(out.renderer, canvas, out.surface, to, scratch)) {
        EXPECT_FALSE(own) << "the game's copy refused " << to.w << "x" << to.h;
        SDL_SetRenderTarget(out.renderer, nullptr);
        const SDL_Rect dst{to.x, to.y, to.w, to.h};
        SDL_RenderCopy(out.renderer, canvas, nullptr, &dst);
    }
    EXPECT_EQ(SDL_GetRenderTarget(out.renderer), nullptr);
    // The renderer keeps drawing onto the output after the copy, over what it landed.
    SDL_SetRenderDrawColor(out.renderer, 255, 255, 255, 255);
    SDL_RenderDrawPoint(out.renderer, to.x, to.y);
    SDL_RenderFlush(out.renderer);
    SDL_DestroyTexture(canvas);
    return out.pixels();
}

TEST(CanvasCopyTest, LandsWhatSdlsStretchLandsAtEveryWholeScaleAndBothFormats) {
    struct Case {
        int outW, outH, w, h, scale, x, y;
    };
    const Case cases[] = {
        {1280, 720, 640, 320, 2, 0, 40},   // 1280x720
        {1920, 1080, 640, 320, 3, 0, 60},  // 1920x1080
        {2340, 1080, 780, 320, 3, 0, 60},  // a phone
        {331, 200, 37, 23, 5, 7, 9},       // odd sizes, bars on every side
        {50, 40, 50, 40, 1, 0, 0},         // no scaling at all
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
        for (const Case& c : cases) {
            const PixelRect to{c.x, c.y, c.w * c.scale, c.h * c.scale};
            EXPECT_TRUE(landed(format, c.outW, c.outH, c.w, c.h, to, true) ==
                        landed(format, c.outW, c.outH, c.w, c.h, to, false))
                << SDL_GetPixelFormatName(format) << " " << c.outW << "x" << c.outH << " at scale " << c.scale;
        }
}

TEST(CanvasCopyTest, LeavesToTheRendererWhatItCannotCopyItself) {
    Offscreen out(200, 100, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* canvas = paintedCanvas(out.renderer, SDL_PIXELFORMAT_ARGB8888, 40, 20);
    std::vector<uint32_t> scratch;
    const PixelRect refused[] = {
        {0, 0, 60, 30},    // 1.5: not whole
        {0, 0, 80, 30},    // not the same scale both ways
        {150, 0, 80, 40},  // sticks out of the output
        {-1, 0, 80, 40},
    };
    for (const PixelRect& to : refused) {
        EXPECT_FALSE(copyCanvasWhole(out.renderer, canvas, out.surface, to, scratch)) << to.x << "," << to.w;
        EXPECT_EQ(SDL_GetRenderTarget(out.renderer), canvas);
    }
    // Another format than the canvas's: SDL converts it.
    Offscreen other(200, 100, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* otherCanvas = paintedCanvas(other.renderer, SDL_PIXELFORMAT_ARGB8888, 40, 20);
    EXPECT_FALSE(copyCanvasWhole(other.renderer, otherCanvas, other.surface, {0, 0, 80, 40}, scratch));
    SDL_DestroyTexture(otherCanvas);
    SDL_DestroyTexture(canvas);
}

}  // namespace
}  // namespace hl
