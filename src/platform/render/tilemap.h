#pragma once
// Draws a grid of cells, each showing one sprite of a small palette, as one component: a level's tiles are
// one object instead of one object per cell, so finds, tag searches and the draw list never walk them.
//
// Placement: cell (x, y) covers [x, x+1) × [y, y+1) times `cellSize` in the object's local space, x columns
// from the left, y rows from the bottom. A cell's sprite is laid in its cell the way its pivot says: the pivot
// sits at the same fraction of the cell as of the sprite, so a centred sprite is centred in its cell and one
// whose pivot is at its top hangs from the top of the cell. The transform's position and scale count; the map
// stays upright (rotation is ignored, as for tiled sprites).
//
// Drawing order: as one renderer (sorting layer, sortingOrder, z, creation order); inside the map, rows from
// the bottom and each row from the left. Only the cells whose art can meet a camera's view are looked at, so a
// long level costs what its visible screen costs. Visibility: the map is visible while any drawn cell is.

#include <cstdint>
#include <string>
#include <vector>

#include "frame/script.h"
#include "frame/transform.h"
#include "platform/art/sprites.h"
#include "platform/render/bounds.h"
#include "platform/render/sorting_layers.h"

namespace hl {

/// What a tilemap shows: a palette of sprite names and the grid of cells that pick from it.
/// As text (templates, tools): "COLUMNS ROWS; TILE,TILE,...; CELL,CELL,..." with the cells row by row from
/// the bottom, 0 for an empty cell and n for the palette's n-th sprite.
struct TileLayout {
    std::vector<std::string> tiles;  ///< tile n (from 1) draws tiles[n - 1]
    int columns = 0;
    int rows = 0;
    std::vector<uint16_t> cells;  ///< columns × rows, row by row from the bottom; 0 is empty
    /// Changes with every edit (copies and parses get a new one): caches compare it.
    uint64_t stamp = 0;

    int at(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns && y < rows ? cells[size_t(y) * size_t(columns) + size_t(x)] : 0;
    }
    static uint64_t nextStamp();
};

template <>
struct FieldCodec<TileLayout> {
    static bool parse(std::string_view s, TileLayout& v, const FieldContext&, std::string& err);
    static std::string format(const TileLayout& v);
    static void copy(TileLayout& d, const TileLayout& s, const CloneMap&) {
        d = s;
        d.stamp = TileLayout::nextStamp();
    }
};

class Tilemap final : public Script<Tilemap> {
  public:
    Color color;  ///< tint and alpha of every cell
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    float cellSize = 0.32f;  ///< world units per cell before scale (a 32 px tile at 100 px per unit)

    static void describe(ClassBuilder<Tilemap>& c);

    Tilemap();
    ~Tilemap() override;
    void onEnable() override;
    void onDisable() override;

    /// Empties the map and gives it `columns` × `rows` cells (negative sizes count as 0).
    void resize(int columns, int rows);
    /// The palette number of sprite `name`, added when new. 0 (and an error logged) past 65535 tiles.
    int tileNumber(const std::string& name);
    /// Sets one cell to palette number `tile` (0 empties it). False, changing nothing, for a cell outside
    /// the grid or a number the palette does not have.
    bool setCell(int x, int y, int tile);
    /// The palette number shown at (x, y); 0 for empty cells and cells outside the grid.
    int cell(int x, int y) const { return layout_.at(x, y); }
    /// The sprite name shown at (x, y), or "".
    const std::string& spriteAt(int x, int y) const;
    const TileLayout& layout() const { return layout_; }
    int columns() const { return layout_.columns; }
    int rows() const { return layout_.rows; }

    /// World rectangle covered by the drawn cells. False when no cell draws anything.
    bool worldBounds(Bounds& out) const;
    /// Seen by at least one camera in the last visibility pass.
    bool isVisible() const { return visible_; }
    uint64_t serial() const { return serial_; }
    int sortingLayerIndex() const { return sortingLayer_.indexOf(sortingLayerName); }

    /// One cell to draw: its sprite and where its pivot lands in the world.
    struct Placed {
        const Sprite* sprite;
        Vec2 pivot;
    };
    /// Calls `f(const Placed&)` for every non-empty cell whose art may meet `view` (a world rectangle), in
    /// drawing order. Cells far from the view are never visited.
    template <class F>
    void forEachCellIn(const Bounds& view, F&& f) const;
    /// The x and y scale the cells are drawn at (the transform's).
    Vec2 drawScale() const;

  private:
    friend struct VisibilityPass;
    // The palette resolved against the art in use, and how far any tile's art reaches out of its cell.
    struct Measure {
        uint64_t stamp = ~uint64_t(0), artVersion = 0;
        float cellSize = 0;
        std::vector<const Sprite*> sprites;  // by palette number - 1
        std::vector<Vec2> anchors;           // pivot fraction of each palette sprite
        Bounds reach;   // largest overhang on each side, local units (xMin, yMin negative or 0)
        Bounds local;   // what the drawn cells cover, local units
        bool any = false;
    };
    const Measure& measure() const;
    struct CellRange {
        int x0, x1, y0, y1;  // inclusive; empty when x0 > x1 or y0 > y1
    };
    CellRange cellsMeeting(const Bounds& view) const;

    TileLayout layout_;
    mutable Measure measure_;
    CachedSortingLayer sortingLayer_;
    bool visible_ = false;
    uint64_t serial_;
};

template <class F>
void Tilemap::forEachCellIn(const Bounds& view, F&& f) const {
    const Measure& m = measure();
    if (!m.any) return;
    const CellRange r = cellsMeeting(view);
    const Vec3 p = transform().position();
    const Vec2 sc = drawScale();
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            const int n = layout_.at(x, y);
            if (n == 0) continue;
            const Vec2 a = m.anchors[size_t(n - 1)];
            f(Placed{m.sprites[size_t(n - 1)],
                     {p.x + (x + a.x) * cellSize * sc.x, p.y + (y + a.y) * cellSize * sc.y}});
        }
}

}  // namespace hl
