/*
 * Runs one linear opacity fade at a time: run records it, and tick advances it and reports its
 * end.
 */
#include "platform/ui/screen_fade.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/easing.h"

namespace hl {

void ScreenFade::run(float fromAlpha, float toAlpha, float seconds, Options options) {
    color_ = options.color;
    from_ = std::clamp(fromAlpha, 0.0f, 1.0f);
    to_ = std::clamp(toAlpha, 0.0f, 1.0f);
    // Negative, infinite and NaN durations become 0, which tweenProgress treats as finished on the
    // first tick.
    duration_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    elapsed_ = 0;
    alpha_ = from_;
    ignoreTimeScale_ = options.ignoreTimeScale;
    onComplete_ = std::move(options.onComplete);
    running_ = true;
}

void ScreenFade::reset() {
    running_ = false;
    alpha_ = 0;
    onComplete_ = nullptr;
}

void ScreenFade::tick(float gameSeconds, float realSeconds) {
    if (!running_) return;
    elapsed_ += ignoreTimeScale_ ? realSeconds : gameSeconds;
    const float f = tweenProgress(elapsed_, duration_);
    alpha_ = from_ + (to_ - from_) * f;
    if (f < 1) return;
    // Cleared before done() is called: a fade started in there sets it again, and clearing it
    // afterwards would stop that fade.
    running_ = false;
    // The callback may start the next fade; only clear it if it did not.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

}  // namespace hl
