#pragma once
// The UI subsystem of a world: runs the tweens and the screen fade, routes pointers to controls, keeps the
// menu focus, and draws the UI canvas (widgets, focus frame, fade) over the rendered world.
//
// Install it once per world, before input: UISystem::install(world). Tweens and the fade advance in
// beforeFrame by the frame's game time (or real time), so scripts see this frame's positions. The canvas is
// drawn at the end of the frame onto the render system's target; renderUI() draws it anywhere else
// (screenshots, tests).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frame/ref.h"
#include "frame/world.h"
#include "platform/render/camera.h"
#include "platform/render/texture_cache.h"
#include "platform/ui/screen_fade.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_pointers.h"

namespace hl {

class UISystem : public Subsystem {
  public:
    explicit UISystem(World& world);
    ~UISystem() override;

    /// The world's UI system, added if it has none.
    static UISystem& install(World& world);
    static UISystem* of(const World& world) { return world.subsystem<UISystem>(); }

    void beforeFrame(World& world) override;
    void sceneUnloaded(World& world) override;
    void endOfFrame(World& world) override;

    UIPointers& pointers() { return pointers_; }
    UIFocus& focus() { return focus_; }
    ScreenFade& fade() { return fade_; }

    enum class TweenKind { Move, ShakePosition, ShakeScale };
    void start(GameObject& go, TweenKind kind, Vec3 value, float seconds, TweenOptions options);
    void stop(const GameObject& go);
    bool tweening(const GameObject& go) const;
    size_t tweenCount() const { return tweens_.size(); }

    /// Advances tweens and the fade by one frame; beforeFrame calls it with the frame's times.
    void tick(float gameSeconds, float realSeconds);

    /// Everything the canvas shows now, back to front (widgets, focus frame, fade).
    UIDrawList collect() const;
    /// Off: endOfFrame leaves the drawing to whoever calls renderUI (the render system, when it draws the
    /// canvas itself).
    void setDrawsAtEndOfFrame(bool on) { drawAtEnd_ = on; }

  private:
    struct Running {
        Ref<GameObject> target;
        TweenKind kind;
        Vec3 start, value;  // value: the destination (move) or the amount (shakes)
        float duration, elapsed = 0;
        TweenOptions options;
        uint32_t rng;
    };
    bool step(Running& t, float game, float real);

    World& world_;
    UIPointers pointers_;
    UIFocus focus_;
    ScreenFade fade_;
    std::vector<Running> tweens_;
    static constexpr uint32_t kShakeSeed = 0x9e3779b9u;
    uint32_t seed_ = kShakeSeed;
    TextureCache textures_;
    bool drawAtEnd_ = true;
};

/// Draws the UI canvas of `world` onto `renderer` (of `output` pixels) over what is there. Returns the number
/// of draw calls.
int renderUI(World& world, SDL_Renderer* renderer, TextureCache& textures, PixelSize output);

}  // namespace hl
