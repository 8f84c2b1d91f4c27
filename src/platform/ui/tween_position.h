#pragma once
// Moves its object from `from` to `to` over `duration` while the component is enabled. Enabling plays it
// on from where it stands; a Once tween that reaches its end switches itself off and fires onFinished (its
// bindings and handlers); Loop starts again from the beginning, PingPong turns round. Positions are local to
// the parent unless worldSpace is set.
//
// Driven by game time (frozen at time scale 0) unless ignoreTimeScale.

#include "frame/script.h"
#include "platform/ui/easing.h"
#include "platform/ui/ui_event.h"

namespace hl {

enum class TweenStyle { Once = 0, Loop = 1, PingPong = 2 };

class TweenPosition final : public Script<TweenPosition> {
  public:
    Vec3 from{}, to{};
    float duration = 1;
    TweenStyle style = TweenStyle::Once;
    Ease method = Ease::Linear;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    UIEvent onFinished;

    static void describe(ClassBuilder<TweenPosition>& c);

    void onFrame() override;

    /// Back to the start of the current direction (from when playing forward), applied at once; does not
    /// change whether it plays.
    void ResetToBeginning();
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    /// Progress 0..1 along from → to.
    float factor() const { return factor_; }
    bool playingForward() const { return direction_ > 0; }
    /// Puts the object at the position for progress `f`.
    void sample(float f);

  private:
    float factor_ = 0;
    float direction_ = 1;
};

}  // namespace hl
