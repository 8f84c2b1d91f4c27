#pragma once
// Enemy5, the leaper: moves sideways at `amtX` toward negative x while its vertical speed, starting at
// `amtY`, falls ever faster, so it rises out of the water, turns over and drops; its `fish` part spins
// slowly all the while. It has no contact of its own: the harmful trigger sits on the spinning part.

#include "frame/script.h"

namespace hl {

class Enemy5 final : public Script<Enemy5> {
  public:
    float amtX = 0;  ///< horizontal speed toward negative x, units per second
    float amtY = 0;  ///< vertical speed, units per second; starts as the leap's take-off speed
    Ref<GameObject> fish;

    float angle = 0;  ///< the change of amtY per 1/60 s; it drops by 0.015 every second
    bool isPaused = false;

    /// The leap was tuned at 60 frames per second, adding `angle` to the speed once a frame; it is now
    /// added per 1/60 s of game time, so the arc is the same at any frame rate.
    static constexpr float kTunedFrameRate = 60;

    static void describe(ClassBuilder<Enemy5>& c);

    void onFrame() override;
    void PauseEnemy() { isPaused = true; }
};

}  // namespace hl
