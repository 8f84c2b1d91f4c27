/*
 * Covers the matching cells of a grid with rectangles that do not overlap, going through the rows
 * from y 0 up. Each row is cut into runs, and with stack on, a run adds to the rectangle just
 * below it of the same x and width.
 */
#include "levels/tile_merge.h"

#include <map>
#include <utility>

namespace hl {

std::vector<TileRect> MergeCells(int width, int height, const std::function<bool(int, int)>& match,
                                 bool stack) {
    std::vector<TileRect> out;
    // Rectangles still growing upward, by the extent of their runs: (x, w) -> index in out.
    std::map<std::pair<int, int>, size_t> open;
    for (int y = 0; y < height; ++y) {
        std::map<std::pair<int, int>, size_t> next;
        for (int x = 0; x < width;) {
            if (!match(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && match(end, y)) ++end;
            const std::pair<int, int> extent{x, end - x};
            auto it = stack ? open.find(extent) : open.end();
            if (it != open.end()) {
                out[it->second].h += 1;
                next[extent] = it->second;
            } else {
                out.push_back({x, y, end - x, 1});
                next[extent] = out.size() - 1;
            }
            x = end;
        }
        // Only runs of this row stay open, so a rectangle stops growing at the first row without
        // its exact extent.
        open = std::move(next);
    }
    return out;
}

}  // namespace hl
