#pragma once
// A level file (content/levels/W-L.level), read into plain data. The format is described in docs/levels.md:
// a header (world, level, time, theme, start), a legend of object letters, a grid of tile characters drawn
// as the level looks (top row first) and a list of placed objects, each naming a template and setting fields
// of its scripts by name.
//
// Parsing only checks what the text itself can tell (syntax, numbers, known tile characters, names used
// once). Whether a template or a field exists is checked against the registered templates when the level is
// built or checked (level_builder.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/math.h"

namespace hl {

/// One problem in a level file; line and column count from 1.
struct LevelError {
    int line = 0;
    int column = 0;
    std::string message;
    /// "file:line:column: message".
    std::string format(std::string_view file) const;
};

/// What a grid cell holds.
enum class TileKind : char {
    Empty,
    Ground,    // '#': the world's ground, drawn with its surface and side pieces; tag TILE
    Block,     // 'B': a free-standing solid block; tag TILE
    Platform,  // '=': a thin platform, the top half of its cell; tag TILE
    Wall,      // 'X': a solid block that turns walking enemies and sliding coins; tag TILE2
    Turn,      // '|': an invisible marker that turns walkers and sliding coins, passable; tag TILE2
};
/// The tile a grid character stands for, or nothing when the character is not a tile.
std::optional<TileKind> TileForChar(char c);
/// Every tile character, for messages.
std::string_view TileChars();

/// The template of the goal; a level has exactly one (the game registers it, app/flag_template.cpp).
inline constexpr std::string_view kGoalTemplate = "flag";

/// `key=value` set on a placed object, with where it was written.
struct FieldSetting {
    std::string key;    // "field" or "Class.field"
    std::string value;  // quotes removed
    int line = 0, keyColumn = 0, valueColumn = 0;
};

/// An object to copy into the level: a template and the fields to set on its scripts.
struct ObjectSpec {
    std::string templateName;
    Vec2 cell;                   // tile coordinates of the pivot: column from the left, row from the bottom
    std::string name;            // optional: the copy is renamed (and can be named by other objects' fields)
    std::string parent;          // optional: the name of another object of this file to hang the copy under
    bool pivotAtBottom = false;  // pivot=bottom: the pivot sits on the cell's lower edge (feet, flag poles)
    std::vector<FieldSetting> fields;
    int line = 0, column = 0;  // of the template name
    char legend = 0;           // set when placed by a grid letter

    /// World position of the copy's pivot.
    Vec2 position() const;
};

struct LevelFile {
    int world = 0;
    int level = 0;
    float time = 150;  // seconds on the level's clock
    int theme = 0;     // art set of the tiles (a world number); 0 until read, then the world when not given
    std::optional<Vec2> start;  // tile cell where the player starts, when the level says
    bool water = false;  // played by the swimmer; when the header does not say, DefaultWaterLevel decides
    std::vector<std::string> grid;    // rows as written, top row first, padded to one width
    int gridLine = 0;                 // file line of the first row
    std::vector<ObjectSpec> objects;  // legend placements first (row by row), then the objects list

    int width() const { return grid.empty() ? 0 : int(grid.front().size()); }
    int height() const { return int(grid.size()); }
    /// The tile at column x, row y counted from the bottom (0 is the lowest row); Empty outside the grid.
    TileKind tileAt(int x, int y) const;
};

struct LevelParse {
    LevelFile level;
    std::vector<LevelError> errors;
    bool ok() const { return errors.empty(); }
};

/// The levels played under water unless their file says otherwise: world 2, levels 4 and 8.
inline bool DefaultWaterLevel(int world, int level) {
    return world == 2 && (level == 4 || level == 8);
}

/// Reads the text of a level file. `expectedName` ("1-2"), when given, must agree with the header.
LevelParse ParseLevel(std::string_view text, std::string_view expectedName = {});

/// Side of one grid cell in world units.
inline constexpr float kTileSize = 0.32f;
/// World position of a point given in tile coordinates (whole numbers: the centre of that cell).
inline Vec2 CellToWorld(Vec2 cell) {
    return {(cell.x + 0.5f) * kTileSize, (cell.y + 0.5f) * kTileSize};
}
inline Vec2 ObjectSpec::position() const {
    const Vec2 p = CellToWorld(cell);
    return pivotAtBottom ? Vec2{p.x, p.y - kTileSize * 0.5f} : p;
}

}  // namespace hl
