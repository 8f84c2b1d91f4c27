/*
 * Converts pivots to fractions, rectangles and data text, relying on the enum running row by row
 * from the top left, as kNames does.
 */
#include "platform/ui/ui_pivot.h"

#include <array>

namespace hl {
namespace {
constexpr std::array<std::string_view, 9> kNames = {
    "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight"};
}

// Column and row come from the index: BottomRight is 8, so 8 % 3 = 2 gives x 1 and 8 / 3 = 2 gives
// y 0.
Vec2 pivotFraction(UIPivot p) {
    const int i = int(p);
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

Bounds rectAround(Vec2 at, Vec2 size, UIPivot p) {
    const Vec2 f = pivotFraction(p);
    const float x0 = at.x - f.x * size.x, y0 = at.y - f.y * size.y;
    return {x0, y0, x0 + size.x, y0 + size.y};
}

std::string_view pivotName(UIPivot p) {
    return kNames[size_t(p)];
}

bool FieldCodec<UIPivot>::parse(std::string_view s, UIPivot& v, const FieldContext&, std::string& err) {
    s = detail::trim(s);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (s == kNames[i]) return v = UIPivot(i), true;
    // Not a name, so a number from 0 to 8 is tried.
    int n = -1;
    if (detail::parseInt(s, n) && n >= 0 && n < 9) return v = UIPivot(n), true;
    err =
        "expected a pivot (topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight), "
        "found '" +
        std::string(s) + "'";
    return false;
}

}  // namespace hl
