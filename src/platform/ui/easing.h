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
std::string_view easeName(Ease e);

/// Written by name in data ("outQuad"), or by number.
template <>
struct FieldCodec<Ease> {
    static bool parse(std::string_view s, Ease& v, const FieldContext&, std::string& err);
    static std::string format(const Ease& v) { return std::string(easeName(v)); }
    static void copy(Ease& d, const Ease& s, const CloneMap&) { d = s; }
};

}  // namespace hl
