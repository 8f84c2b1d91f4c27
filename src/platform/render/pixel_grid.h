#pragma once
// The art's own pixel grid for a world camera, and how it is scaled onto the output.
//
// A world camera is drawn into a small canvas at one canvas pixel per art pixel (100 per world unit), and the
// canvas is copied onto the output once, scaled by a whole number, so every art pixel becomes a whole block of
// output pixels. The canvas is as tall as the camera's view (320 pixels for its ten tiles), so the scale is the
// largest whole number that keeps the view in the output; what height is left over becomes bars. Width is
// cheap to give, so the canvas takes as much of the output's width as that scale allows, and this wider
// picture keeps inside the camera's confinement (no void shown past a level's ends).
//
// Only the drawing sees the grid: the camera's own view (visibility, what wakes, pointer mapping) stays what
// Camera::viewFor says for the output, and the drawn picture always contains it.

#include "platform/render/camera.h"

namespace hl {

struct PixelGrid {
    PixelSize canvas;     ///< art pixels drawn
    float scale = 1;      ///< output pixels per canvas pixel: whole unless the output is smaller than the view
    PixelRect onOutput;   ///< where the scaled canvas lands on the output
    CameraView view;      ///< the camera's drawn view in canvas pixels (viewport at the canvas's origin)
};

/// The grid a world camera draws on for an output of that size.
PixelGrid pixelGridFor(const Camera& camera, PixelSize output);

/// Output pixels per art pixel for a wish of `k`: whole, rounded half down (a label at 4.5 is drawn at 4 and
/// so never outgrows its box), and at least one.
float wholeBlocks(float k);

}  // namespace hl
