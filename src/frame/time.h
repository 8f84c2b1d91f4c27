#pragma once
// The time model. A frame's delta is real time times the time scale, clamped so that a stall does not fling
// bodies; physics runs in fixed steps of game time from an accumulator. All game rules read game time.

#include <cstdint>

namespace hl {

struct Time {
    /// Game seconds of this frame; inside a physics step, the fixed step.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    /// 1 in menus and the ready phase, 0.85 while a level runs, 0 while paused.
    float timeScale = 1;
    /// Longest real frame taken into account (a slower frame runs in slow motion instead of many steps).
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Game seconds since the world started.
    double time = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    uint64_t frameCount = 0;
    /// Requested frames per second; -1 for the display's own rate. The window backend honours it.
    int targetFrameRate = -1;
    bool inPhysicsStep = false;
    /// Frames the game loop runs for each one it shows (a watched run at 2x runs two); at least 1.
    int framesPerTick = 1;
};

}  // namespace hl
