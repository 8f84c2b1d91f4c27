/*
 * Keeps a grid of numbered tiles, reads and writes it as text, and works out the world area it
 * covers and the cells a view needs. Edits to the grid or palette take a fresh stamp; measure()
 * compares it, the art version and the cell size with those it last saw, and rebuilds the resolved
 * sprites and extents only when one differs. The world queries start from that cached result and
 * apply the transform afterwards, so moving or scaling the map costs no rebuild.
 */
#include "platform/render/tilemap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/transform.h"
#include "platform/render/draw_list.h"
#include "platform/render/enabled_list.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility.h"

namespace hl {

// One counter serves all layouts, so different contents do not end up with the same stamp by
// chance, as they could with a counter per map. The first value handed out is 1; 0 stays with a
// layout never stamped.
uint64_t TileLayout::nextStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}

bool FieldCodec<TileLayout>::parse(std::string_view s, TileLayout& v, const FieldContext& ctx,
                                   std::string& err) {
    const auto parts = detail::splitList(s, ';');
    if (parts.size() != 3) {
        err = "expected 'COLUMNS ROWS; TILE,TILE,...; CELL,CELL,...', found '" + std::string(s) + "'";
        return false;
    }
    // Filled on the side and moved into v only at the end, so a failed parse leaves the caller's
    // layout as it was.
    TileLayout out;
    const std::string_view size = detail::trim(parts[0]);
    const size_t gap = size.find(' ');
    if (gap == std::string_view::npos || !detail::parseInt(detail::trim(size.substr(0, gap)), out.columns) ||
        !detail::parseInt(detail::trim(size.substr(gap + 1)), out.rows) || out.columns < 0 || out.rows < 0) {
        err = "expected the grid's size as 'COLUMNS ROWS', found '" + std::string(size) + "'";
        return false;
    }
    // Blank names are dropped before numbering: in 'a,,b' the tile b is number 2.
    for (std::string_view name : detail::splitList(detail::trim(parts[1]), ','))
        if (!detail::trim(name).empty()) out.tiles.emplace_back(detail::trim(name));
    const size_t count = size_t(out.columns) * size_t(out.rows);
    out.cells.reserve(count);
    if (!detail::trim(parts[2]).empty())
        for (std::string_view cell : detail::splitList(detail::trim(parts[2]), ',')) {
            int n = 0;
            if (!FieldCodec<int>::parse(detail::trim(cell), n, ctx, err)) return false;
            // A number equal to the palette size is valid because tiles count from 1: with 3
            // tiles, 0 to 3 pass and 4 fails.
            if (n < 0 || size_t(n) > out.tiles.size()) {
                err = "cell " + std::to_string(out.cells.size() + 1) + " is " + std::to_string(n) + ", but there " +
                      (out.tiles.size() == 1 ? "is 1 tile" : "are " + std::to_string(out.tiles.size()) + " tiles");
                return false;
            }
            out.cells.push_back(uint16_t(n));
        }
    if (out.cells.size() != count) {
        err = "a grid of " + std::to_string(out.columns) + " x " + std::to_string(out.rows) + " has " +
              std::to_string(count) + " cells, found " + std::to_string(out.cells.size());
        return false;
    }
    out.stamp = TileLayout::nextStamp();
    v = std::move(out);
    return true;
}

std::string FieldCodec<TileLayout>::format(const TileLayout& v) {
    std::string out = std::to_string(v.columns) + " " + std::to_string(v.rows) + ";";
    // The separator goes in front of each item, so a 2 x 1 grid reads '2 1; grass,dirt; 1,2'.
    for (size_t i = 0; i < v.tiles.size(); ++i) out.append(1, i ? ',' : ' ').append(v.tiles[i]);
    out += ";";
    for (size_t i = 0; i < v.cells.size(); ++i) out.append(1, i ? ',' : ' ').append(std::to_string(v.cells[i]));
    return out;
}

void Tilemap::describe(ClassBuilder<Tilemap>& c) {
    c.name("Tilemap");
    c.field("color", &Tilemap::color);
    c.field("sortingLayerName", &Tilemap::sortingLayerName);
    c.field("sortingOrder", &Tilemap::sortingOrder);
    c.field("cellSize", &Tilemap::cellSize);
    c.field("layout", &Tilemap::layout_);
}

Tilemap::Tilemap() : serial_(nextRendererSerial()) {}

Tilemap::~Tilemap() {
    EnabledList<Tilemap>::remove(this);
}

void Tilemap::onEnable() {
    EnabledList<Tilemap>::add(this);
}

void Tilemap::onDisable() {
    EnabledList<Tilemap>::remove(this);
    // Only a map that was seen queues the change, and clearing the flag keeps a repeated disable
    // from queueing it twice.
    if (visible_) {
        visible_ = false;
        Visibility::queueInvisible(*this);
    }
}

// The palette survives, so tile numbers handed out earlier stay valid. Sizes are clamped before
// the cast to size_t, where a negative one would turn huge.
void Tilemap::resize(int columns, int rows) {
    layout_.columns = std::max(columns, 0);
    layout_.rows = std::max(rows, 0);
    layout_.cells.assign(size_t(layout_.columns) * size_t(layout_.rows), 0);
    layout_.stamp = TileLayout::nextStamp();
}

// Searches the palette linearly, so keep the number when filling many cells. The limit comes from
// cells holding 16-bit numbers.
int Tilemap::tileNumber(const std::string& name) {
    auto it = std::find(layout_.tiles.begin(), layout_.tiles.end(), name);
    if (it != layout_.tiles.end()) return int(it - layout_.tiles.begin()) + 1;
    if (layout_.tiles.size() >= std::numeric_limits<uint16_t>::max()) {
        Log::error("tilemap '" + gameObject().name() + "' has no room for another tile ('" + name + "')");
        return 0;
    }
    layout_.tiles.push_back(name);
    layout_.stamp = TileLayout::nextStamp();
    return int(layout_.tiles.size());
}

// Both checks come before the write. With 10 columns, cell (3, 2) is index 2 * 10 + 3 = 23. A run
// of edits costs one rebuild, at the next measure().
bool Tilemap::setCell(int x, int y, int tile) {
    if (x < 0 || y < 0 || x >= layout_.columns || y >= layout_.rows) return false;
    if (tile < 0 || size_t(tile) > layout_.tiles.size()) return false;
    layout_.cells[size_t(y) * size_t(layout_.columns) + size_t(x)] = uint16_t(tile);
    layout_.stamp = TileLayout::nextStamp();
    return true;
}

// The reference points into the palette or at a shared empty string; adding a tile may move the
// palette's strings and leave it dangling.
const std::string& Tilemap::spriteAt(int x, int y) const {
    static const std::string none;
    const int n = cell(x, y);
    return n > 0 ? layout_.tiles[size_t(n - 1)] : none;
}

const Tilemap::Measure& Tilemap::measure() const {
    Measure& m = measure_;
    const uint64_t art = SpriteLibrary::version();
    // cellSize is a public field written without a new stamp, so it is compared by value.
    if (m.stamp == layout_.stamp && m.artVersion == art && m.cellSize == cellSize) return m;
    m.stamp = layout_.stamp;
    m.artVersion = art;
    m.cellSize = cellSize;
    m.sprites.clear();
    m.anchors.clear();
    m.reach = {};
    // Each tile's art as a rectangle around its cell's origin: the pivot at its fraction of the cell.
    std::vector<Bounds> art_rects;
    for (const std::string& name : layout_.tiles) {
        const Sprite& s = SpriteLibrary::current().find(name);
        // A sprite without width or height gets a centred anchor instead of a division by zero.
        const Vec2 a{s.rect.w > 0 ? s.pivot.x / s.rect.w : 0.5f, s.rect.h > 0 ? s.pivot.y / s.rect.h : 0.5f};
        const Bounds r = localSpriteRect(s);
        const Bounds placed{r.xMin + a.x * cellSize, r.yMin + a.y * cellSize, r.xMax + a.x * cellSize,
                            r.yMax + a.y * cellSize};
        m.sprites.push_back(&s);
        m.anchors.push_back(a);
        art_rects.push_back(placed);
        // Taken over the whole palette, used or not. A 0.64 wide centred sprite in a 0.32 cell
        // spans -0.16 to 0.48, so it overhangs by 0.16 on each side.
        m.reach.xMin = std::min(m.reach.xMin, placed.xMin);
        m.reach.yMin = std::min(m.reach.yMin, placed.yMin);
        m.reach.xMax = std::max(m.reach.xMax, placed.xMax - cellSize);
        m.reach.yMax = std::max(m.reach.yMax, placed.yMax - cellSize);
    }
    m.any = false;
    for (int y = 0; y < layout_.rows; ++y)
        for (int x = 0; x < layout_.columns; ++x) {
            const int n = layout_.at(x, y);
            if (n == 0) continue;
            const Bounds& r = art_rects[size_t(n - 1)];
            const Bounds cell{r.xMin + x * cellSize, r.yMin + y * cellSize, r.xMax + x * cellSize,
                              r.yMax + y * cellSize};
            // The first drawn cell replaces the box left from an earlier measure; the others widen
            // it.
            if (!m.any) {
                m.local = cell;
                m.any = true;
            } else {
                m.local.include({cell.xMin, cell.yMin});
                m.local.include({cell.xMax, cell.yMax});
            }
        }
    return m;
}

Vec2 Tilemap::drawScale() const {
    const Vec3 sc = transform().lossyScale();
    return {sc.x, sc.y};
}

bool Tilemap::worldBounds(Bounds& out) const {
    const Measure& m = measure();
    if (!m.any) return false;
    const Vec3 p = transform().position();
    const Vec2 sc = drawScale();
    // Starting from one corner and including the opposite one keeps the box ordered when a
    // negative scale swaps them.
    out = Bounds::around({p.x + m.local.xMin * sc.x, p.y + m.local.yMin * sc.y});
    out.include({p.x + m.local.xMax * sc.x, p.y + m.local.yMax * sc.y});
    return true;
}

Tilemap::CellRange Tilemap::cellsMeeting(const Bounds& view) const {
    const Measure& m = measure();
    const Vec3 p = transform().position();
    const Vec2 sc = drawScale();
    // Nothing can be divided by a zero scale or cell size, so the range is returned empty.
    if (sc.x == 0 || sc.y == 0 || cellSize <= 0) return {0, -1, 0, -1};
    // The view in the map's cell units (a mirrored map turns it round).
    float x0 = (view.xMin - p.x) / sc.x, x1 = (view.xMax - p.x) / sc.x;
    float y0 = (view.yMin - p.y) / sc.y, y1 = (view.yMax - p.y) / sc.y;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // Cell x can meet the view when its art, reaching past the cell by `reach`, overlaps it; one cell of
    // slack on each side keeps rounding from dropping an edge cell (clipping trims the rest).
    auto first = [&](float lo, float reachHigh, int count) {
        // With cells of 0.32, lo 3.3 and an overhang of 0.16, 3.14 / 0.32 is 9.8, giving cell 8.
        // Limits are compared as floats because a far view may not fit an int.
        const float f = std::floor((lo - reachHigh) / cellSize) - 1;
        return f <= 0 ? 0 : f >= float(count) ? count : int(f);
    };
    auto last = [&](float hi, float reachLow, int count) {
        const float f = std::floor((hi - reachLow) / cellSize) + 1;
        // A view wholly left of the grid ends at -1, and one wholly right starts at count, so the
        // inclusive loops run zero times.
        return f < 0 ? -1 : f >= float(count - 1) ? count - 1 : int(f);
    };
    // The sides cross over: a cell before the view's low edge gets in by its high overhang, and
    // one past the high edge by its low overhang.
    return {first(x0, m.reach.xMax, layout_.columns), last(x1, m.reach.xMin, layout_.columns),
            first(y0, m.reach.yMax, layout_.rows), last(y1, m.reach.yMin, layout_.rows)};
}

}  // namespace hl
