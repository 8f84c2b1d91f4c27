/*
 * Moves an object between two points by stepping a progress factor each frame. onFrame advances
 * the factor in the current direction, lets the style decide what happens at the ends, and sample
 * eases it into a position. Play only sets the direction and enables the component, so turning
 * round midway continues from the current point.
 */
#include "platform/ui/tween_position.h"

#include <cmath>

#include "frame/game_object.h"
#include "frame/world.h"

namespace hl {

void TweenPosition::describe(ClassBuilder<TweenPosition>& c) {
    c.name("TweenPosition");
    c.field("from", &TweenPosition::from);
    c.field("to", &TweenPosition::to);
    c.field("duration", &TweenPosition::duration);
    c.field("style", &TweenPosition::style);
    c.field("method", &TweenPosition::method);
    c.field("worldSpace", &TweenPosition::worldSpace);
    c.field("ignoreTimeScale", &TweenPosition::ignoreTimeScale);
    c.field("onFinished", &TweenPosition::onFinished);
    c.method("ResetToBeginning", &TweenPosition::ResetToBeginning);
    c.method("PlayForward", &TweenPosition::PlayForward);
    c.method("PlayReverse", &TweenPosition::PlayReverse);
}

void TweenPosition::sample(float f) {
    const float e = ease(method, f);
    const Vec3 p = from + (to - from) * e;
    if (worldSpace)
        transform().setPosition(p);
    else
        transform().setLocalPosition(p);
}

void TweenPosition::ResetToBeginning() {
    // Reverse play starts at the far end, so its beginning is factor 1.
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    sample(factor_);
}

void TweenPosition::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    setEnabled(true);
}

void TweenPosition::onFrame() {
    const Time& t = world().time();
    const float dt = ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
    // A duration of zero or less covers the whole way in one frame.
    const float step = duration > 0 ? dt / duration : 1.0f;
    float f = factor_ + direction_ * step;
    bool finished = false;
    switch (style) {
        case TweenStyle::Once:
            // Frame times summed in floats fall a hair short of a whole duration; that hair is the end.
            if (direction_ > 0 && f >= 1 - kTweenEpsilon) {
                f = 1;
                finished = true;
            } else if (direction_ < 0 && f <= kTweenEpsilon) {
                f = 0;
                finished = true;
            }
            break;
        case TweenStyle::Loop:
            // floor wraps both ways: 1.25 becomes 0.25, and -0.25 in reverse becomes 0.75.
            f -= std::floor(f);
            break;
        case TweenStyle::PingPong:
            // Reflects until in range, as a long frame can cross several ends: 2.5 becomes -0.5,
            // then 0.5, and two flips keep the direction.
            while (f > 1 || f < 0) {
                f = f > 1 ? 2 - f : -f;
                direction_ = -direction_;
            }
            break;
    }
    factor_ = f;
    sample(f);
    if (finished) {
        // Switched off before the event, so a binding that calls Play leaves the tween running.
        setEnabled(false);
        onFinished.fire(world());
    }
}

}  // namespace hl
