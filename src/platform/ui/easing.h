#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1).

#include <string>
#include <string_view>

#include "frame/fields.h"

namespace hl {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutBounce,
    InOutSine
};

float ease(Ease e, float t);

/// Progress this close to the end counts as the end: frame times summed in floats fall a hair short.
inline constexpr float kTweenEpsilon = 1e-5f;
/// Progress of `elapsed` seconds into `duration` (1 when the duration is 0), snapped to 1 at the end.
inline float tweenProgress(float elapsed, float duration) {
    if (!(duration > 0)) return 1;
    const float f = elapsed / duration;
    return f >= 1 - kTweenEpsilon ? 1.0f : f;
}
std::string_view easeName(Ease e);

/// Written by name in data ("outQuad"), or by number.
template <>
struct FieldCodec<Ease> {
    static bool parse(std::string_view s, Ease& v, const FieldContext&, std::string& err);
    static std::string format(const Ease& v) { return std::string(easeName(v)); }
    static void copy(Ease& d, const Ease& s, const CloneMap&) { d = s; }
};

}  // namespace hl
