#pragma once
// The UI canvas: where widgets stand and how screen pixels map onto it.
//
// Widgets are scene objects whose positions are in the world space the screen-space camera looks at (see
// render/camera.h): one world unit is 100 canvas units, and a canvas unit is one pixel of the 1280x720
// reference resolution, scaled to fit the output. Without a screen-space camera (tests, tools) the canvas
// behaves as if one stood at the origin.
//
// The safe area is the part of the display that no notch, rounded corner or system bar covers; the backend
// reports it in output pixels, anchors and the HUD keep inside it.

#include "frame/math.h"
#include "platform/render/camera.h"

namespace hl {

class World;

/// Output pixels lost on each side to notches, rounded corners or system bars.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

class UICanvas {
  public:
    /// The first active screen-space camera of `world`, or nullptr.
    static const Camera* camera(const World& world);
    /// The UI view for an output size (the world's output when none is given).
    static CameraView view(const World& world, PixelSize output);
    static CameraView view(const World& world);

    /// Canvas size in canvas units (at least the reference resolution in both directions but one).
    static Vec2 size(const World& world);
    /// Canvas point (bottom-left origin) to the world point where a widget stands.
    static Vec2 canvasToWorld(const World& world, Vec2 canvas);
    static Vec2 worldToCanvas(const World& world, Vec2 worldPoint);
    /// Output pixels (top-left origin, y down) to UI world point, for pointers.
    static Vec2 screenToWorld(const World& world, Vec2 pixels);
    /// UI world point to output pixels: where a pointer must press to reach a widget.
    static Vec2 worldToScreen(const World& world, Vec2 worldPoint);

    /// The safe area, as the backend reported it for the current output (default: none lost).
    static void setSafeInsets(SafeInsets insets);
    static SafeInsets safeInsets();
    /// The safe area's rectangle in canvas units.
    static Bounds safeCanvasRect(const World& world);
};

}  // namespace hl
