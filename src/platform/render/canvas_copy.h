#pragma once
// Copying the world's canvas onto the output, scaled by a whole number (see pixel_grid.h).
//
// A GPU renderer stretches the canvas for nothing, but SDL's software renderer stretches it with a general
// per-pixel loop that was a third of a level's frame at 720 lines and nearly half at 1080. Where the renderer
// draws in software into memory the game can reach (the window's surface, or the surface an offscreen
// renderer was made on), the canvas is read back once and each of its rows is widened once and then copied
// for the scale's remaining rows: the same pixels for a fraction of the work.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/camera.h"

namespace hl {

/// The pixels `renderer` draws into when it is SDL's software renderer and they can be written directly:
/// `known` when the caller made the renderer on that surface, else the window's surface; nullptr for any
/// other renderer.
SDL_Surface* softwarePixelsOf(SDL_Renderer* renderer, SDL_Surface* known);

/// Widens `from` (w x h pixels of 32 bits, `fromPitch` bytes a row) by `scale` in both directions into `to`
/// at (x, y), `toPitch` bytes a row. The destination must hold the whole scaled block.
void expandWhole(const uint32_t* from, int w, int h, int fromPitch, uint32_t* to, int toPitch, int x, int y,
                 int scale);

/// Copies `canvas`, the renderer's current target, onto `pixels` at `onOutput` when that is the canvas at a
/// whole scale lying inside `pixels` in the canvas's own format (or, for an ARGB8888 canvas, RGB888), and leaves the renderer drawing onto its
/// output. False when it cannot (a scale that is not whole, a format or place it does not take): the renderer's
/// target is then still the canvas, for the caller to stretch it as usual.
bool copyCanvasWhole(SDL_Renderer* renderer, SDL_Texture* canvas, SDL_Surface* pixels, const PixelRect& onOutput,
                     std::vector<uint32_t>& scratch);

}  // namespace hl
