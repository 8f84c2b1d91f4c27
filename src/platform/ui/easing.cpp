/*
 * Computes easing curves over progress 0 to 1 and translates between curves and their names in
 * data. Both name lookups go through one table whose positions are the enum values.
 */
#include "platform/ui/easing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/math.h"

namespace hl {
namespace {
// Must stay in the order of Ease: easeName indexes it by enum value and parse casts the index
// back. A new curve also needs its name in parse's error text.
constexpr std::array<std::string_view, 10> kNames = {"linear",    "inQuad",   "outQuad",    "inOutQuad",
                                                     "inCubic",   "outCubic", "inOutCubic", "outBack",
                                                     "outBounce", "inOutSine"};

// Four arcs of one parabola. As n is d squared, the first reaches 1 at t = 1/d; each later arc
// shifts t to its own low point, then adds that point's height, such as 0.75 at t = 1.5/d.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float ease(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            // Overshoots before settling: t = 0.5 gives about 1.09, so results above 1 are normal
            // here.
            return t >= 1 ? 1 : 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
        case Ease::OutBounce:
            return t >= 1 ? 1 : bounceOut(t);
        case Ease::InOutSine:
            return t >= 1 ? 1 : -(std::cos(kPi * t) - 1) / 2;
    }
    return t;
}

std::string_view easeName(Ease e) {
    return kNames[size_t(e)];
}

bool FieldCodec<Ease>::parse(std::string_view s, Ease& v, const FieldContext&, std::string& err) {
    s = detail::trim(s);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (s == kNames[i]) return v = Ease(i), true;
    int n = -1;
    // A number must be a table index: "2" gives outQuad, while "10" is an error and leaves v
    // unchanged.
    if (detail::parseInt(s, n) && n >= 0 && n < int(kNames.size())) return v = Ease(n), true;
    err =
        "expected an easing (linear, inQuad, outQuad, inOutQuad, inCubic, outCubic, inOutCubic, outBack, "
        "outBounce, inOutSine), found '" +
        std::string(s) + "'";
    return false;
}

}  // namespace hl
