#pragma once
// The full-screen fade layer, drawn over everything else. A fade runs the layer's opacity from one value to
// another over a duration; a new fade replaces the running one (whose completion then never comes). The
// layer stays as it ended until the scene changes: each scene starts clear.
//
// Game time by default; ignoreTimeScale lets a fade run while the game is paused at time scale 0.

#include <functional>

#include "frame/math.h"

namespace hl {

struct FadeOptions {
    Color color{0, 0, 0, 1};
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;
};

class ScreenFade {
  public:
    using Options = FadeOptions;

    /// Opacity from `fromAlpha` to `toAlpha` over `seconds` (0: at once, completing in the next tick).
    void run(float fromAlpha, float toAlpha, float seconds, Options options);
    /// Opaque at once, then clear over `seconds`.
    void fadeIn(float seconds, Options options = {}) { run(1, 0, seconds, std::move(options)); }
    /// Clear to opaque over `seconds` ("fade to black").
    void fadeOut(float seconds, Options options = {}) { run(0, 1, seconds, std::move(options)); }
    /// Clears the layer at once and drops a running fade.
    void reset();

    /// Advances by one frame of `gameSeconds` or `realSeconds`, whichever the fade follows.
    void tick(float gameSeconds, float realSeconds);

    bool running() const { return running_; }
    /// Current opacity 0..1.
    float alpha() const { return alpha_; }
    Color color() const { return {color_.r, color_.g, color_.b, color_.a * alpha_}; }

  private:
    Color color_{0, 0, 0, 1};
    float alpha_ = 0, from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool ignoreTimeScale_ = false;
    bool running_ = false;
    std::function<void()> onComplete_;
};

}  // namespace hl
