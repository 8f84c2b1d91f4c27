#pragma once
// Turning the grid's solid cells into few colliders. Each row's runs of matching cells become one rectangle,
// and runs of the same extent in consecutive rows are stacked into one, so every surface a body walks on is a
// single box with no seam to catch on, and a thick slab of ground is a single collider.

#include <functional>
#include <vector>

#include "levels/level_file.h"

namespace hl {

/// A rectangle of cells: x columns from the left, y rows from the bottom, w by h cells.
struct TileRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TileRect&) const = default;
};

/// Rectangles covering exactly the cells for which `match(x, y)` holds, in a grid of width × height.
/// With `stack` false, only runs within a row are merged (thin platforms).
std::vector<TileRect> MergeCells(int width, int height, const std::function<bool(int, int)>& match,
                                 bool stack = true);

}  // namespace hl
