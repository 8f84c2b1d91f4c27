/*
 * Converts between canvas units, world units and output pixels. Each conversion starts from view,
 * which uses the first screen-space camera or builds a default one. Canvas units are world units
 * times kPixelsPerUnit, counted from the lower left corner of the view.
 */
#include "platform/ui/ui_canvas.h"

#include <algorithm>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/art/sprites.h"

namespace hl {
namespace {
// One set for all worlds, in output pixels.
SafeInsets g_insets;
constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
}  // namespace

const Camera* UICanvas::camera(const World& world) { return Camera::firstScreenSpace(world); }

CameraView UICanvas::view(const World& world, PixelSize output) {
    if (const Camera* c = camera(world)) return c->viewFor(output);
    // A screen-space camera at the origin, as render/camera.cpp would make it.
    CameraView v;
    // At least one pixel each way, so an empty output doesn't cause a division by zero.
    const float ow = float(std::max(output.w, 1)), oh = float(std::max(output.h, 1));
    v.viewport = {0, 0, int(ow), int(oh)};
    // The smaller ratio keeps the whole reference area visible and gives the spare room to the
    // other axis: 1600 by 720 output has scale 1 and a canvas 1600 wide.
    const float scale = std::min(ow / kReferenceWidth, oh / kReferenceHeight);
    const float halfH = oh / scale * 0.5f / kPixelsPerUnit, halfW = halfH * ow / oh;
    v.world = {-halfW, -halfH, halfW, halfH};
    v.pixelsPerUnit = oh / (2 * halfH);
    return v;
}

CameraView UICanvas::view(const World& world) {
    return view(world, outputSizeOf(world));
}

Vec2 UICanvas::size(const World& world) {
    const CameraView v = view(world);
    return {v.world.width() * kPixelsPerUnit, v.world.height() * kPixelsPerUnit};
}

Vec2 UICanvas::canvasToWorld(const World& world, Vec2 c) {
    const CameraView v = view(world);
    return {v.world.xMin + c.x / kPixelsPerUnit, v.world.yMin + c.y / kPixelsPerUnit};
}

Vec2 UICanvas::worldToCanvas(const World& world, Vec2 p) {
    const CameraView v = view(world);
    return {(p.x - v.world.xMin) * kPixelsPerUnit, (p.y - v.world.yMin) * kPixelsPerUnit};
}

Vec2 UICanvas::screenToWorld(const World& world, Vec2 pixels) {
    return view(world).toWorld(pixels);
}

Vec2 UICanvas::worldToScreen(const World& world, Vec2 worldPoint) {
    return view(world).toScreen(worldPoint);
}

void UICanvas::setSafeInsets(SafeInsets insets) {
    g_insets = insets;
}
SafeInsets UICanvas::safeInsets() {
    return g_insets;
}

Bounds UICanvas::safeCanvasRect(const World& world) {
    const CameraView v = view(world);
    const Vec2 sz{v.world.width() * kPixelsPerUnit, v.world.height() * kPixelsPerUnit};
    // Output pixels to canvas units: the canvas spans the viewport.
    const float k = v.viewport.h > 0 ? sz.y / float(v.viewport.h) : 1.0f;
    const SafeInsets in = g_insets;
    // Negative insets count as 0. With a 1440-pixel viewport and a 720-unit canvas, k is 0.5 and
    // an 80-pixel inset takes 40 units.
    Bounds r{std::max(in.left, 0.0f) * k, std::max(in.bottom, 0.0f) * k, sz.x - std::max(in.right, 0.0f) * k,
             sz.y - std::max(in.top, 0.0f) * k};
    // Insets wider than the canvas would cross over; the axis then collapses to its midpoint, so
    // the width is never negative.
    if (r.xMax < r.xMin) r.xMin = r.xMax = sz.x * 0.5f;
    if (r.yMax < r.yMin) r.yMin = r.yMax = sz.y * 0.5f;
    return r;
}

}  // namespace hl
