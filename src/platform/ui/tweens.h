#pragma once
// Tweening of scene objects: move to a position over a time with an easing, shake the position or the
// scale, and the full-screen fade. Run by the UI system (ui_system.h), which must be installed in the world;
// without it a move lands at once and a shake does nothing, each with a logged error.
//
//   Tween::MoveTo(rewardUI, {0, -0.87f, 0}, 2.0f);
//   Tween::ShakeScale(timeIcon, {0.001f, 0.001f, 0}, 0.001f);
//   Tween::FadeOut(world(), 0.5f);                          // clear to black
//   co_await wait(0.5f);
//
// Game time unless ignoreTimeScale. A tween ends with its object (destroyed or deactivated), and a new move
// (or shake of the same kind) on an object replaces the one running; a replaced shake keeps the original rest
// value, so the object always returns to where it started.

#include <functional>

#include "frame/math.h"
#include "platform/ui/easing.h"
#include "platform/ui/screen_fade.h"

namespace hl {

class GameObject;
class World;

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    /// Moves: the target is a local position (relative to the parent) rather than a world position.
    bool local = false;
    std::function<void()> onComplete;
};

namespace Tween {
void MoveTo(GameObject& go, Vec3 target, float seconds, TweenOptions options = {});
/// Random offsets up to `amount` on each axis, dying away over `seconds`, then back to the start.
void ShakePosition(GameObject& go, Vec3 amount, float seconds, TweenOptions options = {});
void ShakeScale(GameObject& go, Vec3 amount, float seconds, TweenOptions options = {});
/// Ends every tween of `go` where it stands (a shake goes back to its start); no completion runs.
void Stop(GameObject& go);
bool IsTweening(const GameObject& go);

void FadeIn(World& world, float seconds, FadeOptions options = {});
void FadeOut(World& world, float seconds, FadeOptions options = {});
}  // namespace Tween

}  // namespace hl
