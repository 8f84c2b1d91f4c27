#include "platform/render/pixel_grid.h"

#include <algorithm>
#include <cmath>

#include "frame/transform.h"
#include "platform/art/sprites.h"

namespace hl {

float wholeBlocks(float k) {
    // The wish is worked out from float bounds, so a half arrives a hair above or below it (1.5 as 1.4999999
    // at one place, 1.5000001 at the next); without the slack the same button came out at two sizes.
    constexpr float kSlack = 1e-3f;
    if (!(k > 1.5f + kSlack)) return 1;
    return std::ceil(k - 0.5f - kSlack);
}

PixelGrid pixelGridFor(const Camera& camera, PixelSize output) {
    const CameraView seen = camera.viewFor(output);
    const PixelRect& vp = seen.viewport;
    PixelGrid g;
    const int viewH = std::max(1, int(std::lround(seen.world.height() * kPixelsPerUnit)));
    const int viewW = std::max(1, int(std::ceil(seen.world.width() * kPixelsPerUnit - 0.01f)));
    // A window shorter than the view cannot show whole blocks; it still shows the whole view, shrunk.
    g.scale = vp.h >= viewH ? std::floor(float(vp.h) / float(viewH)) : float(vp.h) / float(viewH);
    g.canvas.h = viewH;
    g.canvas.w = std::max(viewW, int(std::floor(float(vp.w) / g.scale)));
    const int outW = int(std::lround(g.canvas.w * g.scale)), outH = int(std::lround(g.canvas.h * g.scale));
    g.onOutput = {vp.x + (vp.w - outW) / 2, vp.y + (vp.h - outH) / 2, outW, outH};

    // Centre the wider picture on the camera, keep it inside the confinement, and never let it cut off any of
    // what the camera itself sees.
    const float halfW = g.canvas.w * 0.5f / kPixelsPerUnit, seenHalfW = seen.world.width() * 0.5f;
    const float x = camera.transform().position().x;
    const float slack = std::max(0.0f, halfW - seenHalfW);
    const float cx = std::clamp(camera.confinedX(x, halfW), x - slack, x + slack);
    // Whole art pixels from the world's origin: tiles, laid on multiples of 32, land on whole canvas pixels.
    const float left = std::round((cx - halfW) * kPixelsPerUnit) / kPixelsPerUnit;
    const float bottom = std::round(seen.world.yMin * kPixelsPerUnit) / kPixelsPerUnit;
    g.view.world = {left, bottom, left + g.canvas.w / kPixelsPerUnit, bottom + g.canvas.h / kPixelsPerUnit};
    g.view.viewport = {0, 0, g.canvas.w, g.canvas.h};
    g.view.pixelsPerUnit = kPixelsPerUnit;
    g.view.wholeArtPixels = true;
    return g;
}

}  // namespace hl
