/*
 * A point counts as a zero-size rectangle here, so growing one over several points starts from
 * around(first) and then calls include; a default Bounds would pull (0, 0) into the result.
 */
#pragma once
// Axis-aligned rectangles in world units (y up).

#include <algorithm>

#include "frame/math.h"

namespace hl {

struct Bounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vec2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool overlaps(const Bounds& o) const {
        // Strict comparisons: rectangles that merely share an edge do not overlap.
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    void include(Vec2 p) {
        xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    }
    static Bounds around(Vec2 p) { return {p.x, p.y, p.x, p.y}; }
};

}  // namespace hl
