#pragma once
// The render subsystem. Each frame, after the scripts' afterFrame hooks: measures camera velocities, runs
// the visibility pass (always, with or without a window), then, when it has an SDL target, draws every
// camera from low to high depth: the world camera, then the HUD camera.
//
// The target is an SDL_Renderer owned by the backend (a window's, or a software renderer on an offscreen
// surface). Without one the output size is the view size given here (1280x720 unless set), so headless
// cameras see as much of the world as a 16:9 window would.

#include <SDL.h>

#include <string>
#include <vector>

#include "frame/world.h"
#include "platform/art/image.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture_cache.h"

namespace hl {

class RenderSystem : public Subsystem {
  public:
    explicit RenderSystem(PixelSize viewSize = {1280, 720});
    ~RenderSystem() override;

    /// Draw every frame onto `renderer` (not owned; nullptr: visibility only). `pixels`: the surface a
    /// software renderer was made on, when the caller made it so (a window's is found without it).
    void setTarget(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
    SDL_Renderer* target() const { return target_; }
    /// Output size used without a target.
    void setViewSize(PixelSize size) { viewSize_ = size; }
    /// The target's output size, else the view size.
    PixelSize outputSize() const;

    void afterFrame(World& world) override;
    /// The backgrounds only the scene before showed are let go (see ArtLibrary::material).
    void sceneUnloaded(World& world) override;

    struct FrameStats {
        int cameras = 0;
        int drawn = 0;  ///< renderers that passed culling
        int calls = 0;  ///< SDL copy calls
    };
    /// What the last draw did.
    const FrameStats& lastFrame() const { return stats_; }

    /// Draws the world as it is now onto `renderer` (cleared to black first, for the bars of letterboxing),
    /// then the overlay. `pixels` as for setTarget.
    FrameStats draw(World& world, SDL_Renderer* renderer, TextureCache& textures, PixelSize output,
                    SDL_Surface* pixels = nullptr);

    /// Drawn over every camera by draw(), in windows and screenshots alike: the UI canvas. The UI layer sits
    /// above this one, so it hands its drawing function in (once per process). Returns the copy calls made.
    using Overlay = int (*)(World&, SDL_Renderer*, TextureCache&, PixelSize);
    static void setOverlay(Overlay overlay);

  private:
    SDL_Renderer* target_ = nullptr;
    SDL_Surface* targetPixels_ = nullptr;
    PixelSize viewSize_;
    TextureCache textures_;
    FrameStats stats_;
    std::vector<DrawItem> items_;
    std::vector<uint32_t> canvasPixels_;  ///< the canvas read back, for copyCanvasWhole
};

/// The world drawn now with SDL's software renderer onto an offscreen picture of `size` (the world's output
/// size when zero). Empty (and an error logged) if SDL cannot make the surface.
Image renderToImage(World& world, PixelSize size = {});

/// renderToImage at the world's output size, written as PNG. False, with `error` naming the file and the
/// cause, when it cannot be drawn or written.
bool saveScreenshot(World& world, const std::string& path, std::string* error = nullptr);

}  // namespace hl
