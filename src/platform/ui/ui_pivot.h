#pragma once
// Where a widget's rectangle hangs from its object's position, and where an anchor pins an object on the
// canvas. Written in data by name ("center", "topLeft", "bottom", ...) or by number (0 to 8, row by row from
// the top left).

#include <string>
#include <string_view>

#include "frame/fields.h"
#include "frame/math.h"
#include "platform/render/bounds.h"

namespace hl {

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The pivot's place inside a rectangle: (0,0) bottom-left, (1,1) top-right.
Vec2 pivotFraction(UIPivot p);
/// The rectangle of `size` whose pivot point lies at `at`.
Bounds rectAround(Vec2 at, Vec2 size, UIPivot p);

std::string_view pivotName(UIPivot p);

template <>
struct FieldCodec<UIPivot> {
    static bool parse(std::string_view s, UIPivot& v, const FieldContext&, std::string& err);
    static std::string format(const UIPivot& v) { return std::string(pivotName(v)); }
    static void copy(UIPivot& d, const UIPivot& s, const CloneMap&) { d = s; }
};

}  // namespace hl
