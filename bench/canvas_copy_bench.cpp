// The world's 640x320 (or 780x320) canvas landed on the output at a whole scale: SDL's software stretch
// against the game's own expansion (src/platform/render/canvas_copy.h), the one copy of every frame in a
// window without a GPU. Figures per frame.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/canvas_copy.h"

namespace {

using namespace hl;

struct Output {
    int w, h, canvasW, scale;
};
constexpr Output kOutputs[] = {{1280, 720, 640, 2}, {1920, 1080, 640, 3}, {2560, 1440, 640, 4}, {2340, 1080, 780, 3}};

void BM_CanvasToOutput(benchmark::State& state) {
    const Output o = kOutputs[state.range(0)];
    const bool own = state.range(1) != 0;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, o.w, o.h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    const int canvasH = 320;
    SDL_Texture* canvas = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, o.canvasW, canvasH);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    // SDL's stretch takes only the output's own format.
    SDL_Texture* same = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, o.canvasW, canvasH);
    SDL_SetTextureBlendMode(same, SDL_BLENDMODE_NONE);
    const PixelRect to{(o.w - o.canvasW * o.scale) / 2, (o.h - canvasH * o.scale) / 2, o.canvasW * o.scale,
                       canvasH * o.scale};
    std::vector<uint32_t> scratch;
    for (auto _ : state) {
        SDL_SetRenderTarget(r, own ? canvas : same);
        if (!own || !copyCanvasWhole(r, canvas, out, to, scratch)) {
            SDL_SetRenderTarget(r, nullptr);
            const SDL_Rect dst{to.x, to.y, to.w, to.h};
            SDL_RenderCopy(r, same, nullptr, &dst);
        }
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(out->pixels);
    }
    state.SetLabel(std::to_string(o.w) + "x" + std::to_string(o.h) + (own ? " game's expansion" : " SDL stretch"));
    SDL_DestroyTexture(same);
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
}
BENCHMARK(BM_CanvasToOutput)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"output", "own"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
