#include "platform/render/canvas_copy.h"

#include <cstring>

namespace hl {

SDL_Surface* softwarePixelsOf(SDL_Renderer* renderer, SDL_Surface* known) {
    if (!renderer) return nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strcmp(info.name, "software") != 0)
        return nullptr;
    if (known) return known;
    // SDL's software renderer for a window draws into the window's surface, and fetches it again after a
    // resize just as this does.
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

namespace {
template <int Scale>
void widenRow(const uint32_t* from, int w, uint32_t* to) {
    for (int i = 0; i < w; ++i)
        for (int k = 0; k < Scale; ++k) to[i * Scale + k] = from[i];
}

void widenRow(const uint32_t* from, int w, uint32_t* to, int scale) {
    switch (scale) {
        case 1: std::memcpy(to, from, size_t(w) * 4); return;
        case 2: widenRow<2>(from, w, to); return;
        case 3: widenRow<3>(from, w, to); return;
        case 4: widenRow<4>(from, w, to); return;
        default:
            for (int i = 0; i < w; ++i)
                for (int k = 0; k < scale; ++k) to[i * scale + k] = from[i];
    }
}

const uint32_t* rowOf(const uint32_t* base, int pitch, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(base) + size_t(pitch) * y);
}
uint32_t* rowOf(uint32_t* base, int pitch, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(base) + size_t(pitch) * y);
}
}  // namespace

void expandWhole(const uint32_t* from, int w, int h, int fromPitch, uint32_t* to, int toPitch, int x, int y,
                 int scale) {
    const size_t rowBytes = size_t(w) * size_t(scale) * 4;
    for (int j = 0; j < h; ++j) {
        uint32_t* first = rowOf(to, toPitch, y + j * scale) + x;
        widenRow(rowOf(from, fromPitch, j), w, first, scale);
        for (int k = 1; k < scale; ++k) std::memcpy(rowOf(to, toPitch, y + j * scale + k) + x, first, rowBytes);
    }
}

bool copyCanvasWhole(SDL_Renderer* renderer, SDL_Texture* canvas, SDL_Surface* pixels, const PixelRect& onOutput,
                     std::vector<uint32_t>& scratch) {
    if (!renderer || !canvas || !pixels || !pixels->pixels) return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(canvas, &format, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (!pixels->format || SDL_BYTESPERPIXEL(format) != 4) return false;
    // The canvas is opaque, so its pixels copy as they are onto an output whose colours lie in the same bits
    // and which has no alpha, or the same.
    const Uint32 out = pixels->format->format;
    if (out != format && !(format == SDL_PIXELFORMAT_ARGB8888 && out == SDL_PIXELFORMAT_RGB888)) return false;
    const int scale = onOutput.w / w;
    if (scale < 1 || onOutput.w != w * scale || onOutput.h != h * scale) return false;
    if (onOutput.x < 0 || onOutput.y < 0 || onOutput.x + onOutput.w > pixels->w ||
        onOutput.y + onOutput.h > pixels->h)
        return false;
    scratch.resize(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(renderer, nullptr, format, scratch.data(), w * 4) != 0) return false;
    // Back onto the output, with everything asked of the renderer so far (the bars) drawn before the canvas
    // lands beside it. Only a renderer drawing one to one onto its output may be bypassed (while the canvas
    // is the target, SDL reports the canvas's own scale).
    SDL_SetRenderTarget(renderer, nullptr);
    float sx = 1, sy = 1;
    int lw = 0, lh = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    if (sx != 1 || sy != 1 || lw != 0 || lh != 0) {
        SDL_SetRenderTarget(renderer, canvas);
        return false;
    }
    SDL_RenderFlush(renderer);
    const bool lock = SDL_MUSTLOCK(pixels);
    if (lock && SDL_LockSurface(pixels) != 0) {
        SDL_SetRenderTarget(renderer, canvas);
        return false;
    }
    expandWhole(scratch.data(), w, h, w * 4, static_cast<uint32_t*>(pixels->pixels), pixels->pitch, onOutput.x,
                onOutput.y, scale);
    if (lock) SDL_UnlockSurface(pixels);
    return true;
}

}  // namespace hl
