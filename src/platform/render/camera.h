#pragma once
// Orthographic cameras.
//
// A world camera shows `orthographicSize` world units above and below its object's position (1.6: ten
// tiles of 0.32 units); the view's width follows the output's aspect, kept between minAspect and maxAspect by
// bars at the sides or at the top and bottom. Levels place it at y = 1.6 so that the bottom of the view is
// y = 0. Scripts move the camera's transform; `velocity()` reports how fast it moved over the last frame.
//
// A screen-space camera (screenSpace = true) draws the HUD over the world. Its canvas is the reference
// resolution (1280x720) scaled to fit the output and widened or heightened to fill it: one canvas unit is
// one reference pixel, (0,0) is the bottom-left corner, y up. Objects on the UI layer are drawn by it at
// canvas positions; the world camera leaves that layer out.

#include <cstdint>
#include <vector>

#include "frame/script.h"
#include "platform/render/bounds.h"

namespace hl {

class World;

/// The layer the screen-space camera draws (and world cameras leave out by default).
inline constexpr int kUILayer = 5;
inline constexpr float kDefaultOrthographicSize = 1.6f;

struct PixelSize {
    int w = 0, h = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// Output pixels: origin top-left, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// Where a camera looks for one output size.
struct CameraView {
    Bounds world;             ///< the world rectangle seen
    PixelRect viewport;       ///< where it lands on the output
    float pixelsPerUnit = 0;  ///< output pixels per world unit
    /// Art pixels are drawn as whole blocks of pixels here (scales rounded: see pixel_grid.h).
    bool wholeArtPixels = false;

    /// World point to output pixels (top-left origin, y down).
    Vec2 toScreen(Vec2 p) const {
        return {viewport.x + (p.x - world.xMin) * pixelsPerUnit,
                viewport.y + (world.yMax - p.y) * pixelsPerUnit};
    }
    Vec2 toWorld(Vec2 px) const {
        return {world.xMin + (px.x - viewport.x) / pixelsPerUnit,
                world.yMax - (px.y - viewport.y) / pixelsPerUnit};
    }
};

class Camera final : public Script<Camera> {
  public:
    float orthographicSize = kDefaultOrthographicSize;  ///< half the view's height in world units
    Color backgroundColor{0.36f, 0.58f, 0.99f, 1};
    int depth = 0;                       ///< cameras draw from low to high depth
    int cullingMask = ~(1 << kUILayer);  ///< bit per object layer drawn and seen
    bool screenSpace = false;
    int referenceWidth = 1280, referenceHeight = 720;  ///< screen space: the canvas before fitting
    float minAspect = 4.0f / 3.0f;  ///< narrower outputs get bars above and below (0: none)
    float maxAspect = 2.4f;         ///< wider outputs get bars at the sides (0: none)

    static void describe(ClassBuilder<Camera>& c);

    ~Camera() override;
    void onEnable() override;
    void onDisable() override;

    /// Makes this a HUD camera: screen space, UI layer only, drawn after the world, no background.
    void makeScreenSpace();

    /// The view for an output of that size.
    CameraView viewFor(PixelSize output) const;
    /// The view for the world's current output (the render system's; 1280x720 without one).
    CameraView view() const;
    Bounds viewBounds() const { return view().world; }
    /// Width over height of what the camera shows.
    float aspect() const;

    Vec2 WorldToScreenPoint(Vec2 world) const { return view().toScreen(world); }
    Vec2 ScreenToWorldPoint(Vec2 pixels) const { return view().toWorld(pixels); }
    /// Viewport coordinates: (0,0) bottom-left of the view, (1,1) top-right.
    Vec2 ViewportToWorldPoint(Vec2 v) const;
    Vec2 WorldToViewportPoint(Vec2 w) const;

    /// Screen space: the canvas in reference pixels (at least referenceWidth x referenceHeight).
    Vec2 canvasSize() const;
    /// Screen space: canvas point (bottom-left origin) to the world point where UI objects stand.
    Vec2 canvasToWorld(Vec2 canvas) const;
    /// Screen space: output pixels (top-left origin) to canvas units, for pointer input.
    Vec2 screenToCanvas(Vec2 pixels) const;

    /// Keeps the camera's x inside [left, right] as far as its reference view (the 1280x720 canvas's aspect)
    /// reaches: a level's camera never shows the void past the level's ends. The reference aspect and not the
    /// output's decides, so where the camera stands (and what wakes with it) is the same on every screen.
    void confineX(float left, float right);
    /// `x` moved inside the confinement (unchanged when there is none; the middle when the level is narrower
    /// than the view).
    float confinedX(float x) const;
    /// The same for a view `halfWidth` wide on each side (a drawn picture wider than the reference view).
    float confinedX(float x, float halfWidth) const;

    /// World units per second the camera moved during the last frame (0 while time stands still).
    Vec3 velocity() const { return velocity_; }
    /// Called by the render system once per frame.
    void measureVelocity(float dt);

    /// Draws an object on `layer`?
    bool sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

    /// Enabled cameras on active objects of `world`, sorted by depth.
    static std::vector<Camera*> active(const World& world);
    /// The world camera tagged "MainCamera", else the enabled world camera of lowest depth; nullptr if none.
    static Camera* main(const World& world);
    /// The first camera of active(world) that is screenSpace (the UI's), or nullptr. Asked by every widget
    /// that is laid out or hit, so it finds it without making the sorted list.
    static Camera* firstScreenSpace(const World& world);

    Camera();
    uint64_t serial() const { return serial_; }

  private:
    uint64_t serial_;
    bool confined_ = false;
    float confineLeft_ = 0, confineRight_ = 0;
    Vec3 velocity_{};
    Vec3 lastPosition_{};
    bool measured_ = false;
};

/// The output size of a world: its render system's, else 1280x720.
PixelSize outputSizeOf(const World& world);

}  // namespace hl
