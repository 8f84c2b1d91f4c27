/*
 * Measures a parsed level against what a runner can jump and adds an error for each rule it
 * breaks, without changing the level. CheckLevelFairness tests the flag first, then takes the
 * column runs from FindGaps and checks each for width, rise, hazards at the landing and low coins.
 * Both functions read the tiles through a Grid of their own, while objects are matched by rounded
 * column. Errors are appended in the order found, and one gap can add several.
 */
#include "levels/level_fairness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace hl {
namespace {

// The rows a jump from the ground can use; a roof higher up (a water level's rock) carries nobody.
constexpr int kReachRows = 8;

// Objects a runner stands on, rides or is thrown by: a gap they stand over is crossed on them, so its width
// is the level's design and not a jump.
bool IsSteppingObject(std::string_view t) {
    // Prefixes take in whole families, so a new template whose name starts with "gate" or "box_"
    // bridges gaps at once; the names in kNamed must match in full.
    for (std::string_view prefix : {"platform_", "box_", "brick", "block_", "gate", "lever_bridge"})
        if (t.starts_with(prefix)) return true;
    static constexpr std::array<std::string_view, 9> kNamed = {
        "wood_platform", "vanish_platform", "spring",  "enemy2_train", "crumble_row",
        "moving_slab",   "moving_wall",     "carrier", "pressure_plate"};
    return std::find(kNamed.begin(), kNamed.end(), t) != kNamed.end();
}

// Harm that stands where it is placed: a runner landing on it from a jump had no way round.
bool IsStandingHazard(std::string_view t) {
    return t == "spikes" || t == "hazard_area" || t == "fire_jet" || t == "enemy_mine" || t == "enemy2_mine";
}

bool IsCoin(std::string_view t) {
    return t == "coin" || t == "coin_moving";
}

int ColumnOf(const ObjectSpec& o) {
    // Whole numbers are cell centres, so 4.4 gives column 4 and 4.5 gives 5. floor keeps this
    // right left of zero, where a plain cast would turn -1.2 into 0 instead of -1.
    return int(std::floor(o.cell.x + 0.5f));
}

class Grid {
  public:
    explicit Grid(const LevelFile& lv) : lv_(lv) {}

    bool solid(int x, int y) const {
        // tileAt answers Empty outside the grid, so callers may ask about columns and rows past
        // its edges. Turn markers are passable and do not count.
        const TileKind k = lv_.tileAt(x, y);
        return k == TileKind::Ground || k == TileKind::Block || k == TileKind::Platform || k == TileKind::Wall;
    }
    bool open(int x) const {
        for (int y = 0; y < kReachRows; ++y)
            if (solid(x, y)) return false;
        return true;
    }
    // Rows whose top a body can stand on, within reach: solid with nothing solid on it.
    int lowestSurface(int x) const {
        for (int y = 0; y < kReachRows; ++y)
            if (solid(x, y) && !solid(x, y + 1)) return y;
        return -1;
    }
    int highestSurface(int x) const {
        for (int y = kReachRows - 1; y >= 0; --y)
            if (solid(x, y) && !solid(x, y + 1)) return y;
        return -1;
    }
    // Where a message about cell (x, y) points in the file.
    LevelError at(int x, int y, std::string message) const {
        return {lv_.gridLine + (lv_.height() - 1 - y), x + 1, std::move(message)};
    }

  private:
    const LevelFile& lv_;
};

const ObjectSpec* FindFlag(const LevelFile& lv) {
    for (const ObjectSpec& o : lv.objects)
        if (o.templateName == kGoalTemplate) return &o;
    return nullptr;
}

std::string Columns(const LevelGap& g) {
    return "columns " + std::to_string(g.first) + ".." + std::to_string(g.last);
}

void CheckFlag(const LevelFile& lv, const Grid& grid, const JumpReach& reach, std::vector<LevelError>& errors) {
    const ObjectSpec* flag = FindFlag(lv);
    if (!flag) return;  // the goal rule reports it
    const int x = ColumnOf(*flag);
    const float feet = flag->pivotAtBottom ? flag->cell.y : flag->cell.y - 0.5f;
    // A flag at y 3 tests row 2 with either pivot: bottom gives feet 3, centre gives 2.5, and
    // lround takes halves away from zero, to 3.
    const int ground = int(std::lround(feet)) - 1;
    auto fail = [&](const std::string& why) { errors.push_back({flag->line, flag->column, why}); };
    if (!grid.solid(x, ground)) {
        fail("the flag does not stand on ground (nothing solid under its foot at column " + std::to_string(x) +
             ", row " + std::to_string(ground) + "); place it with pivot=bottom on the ground's top row");
        return;
    }
    // With the flag in column 10 and a run-up of 4 this tests columns 6 to 9. Columns left of the
    // grid are not solid, so a flag too near that edge fails as well.
    for (int c = x - reach.flagRunUp; c < x; ++c) {
        const bool flat = grid.solid(c, ground) && !grid.solid(c, ground + 1) && !grid.solid(c, ground + 2) &&
                          !grid.solid(c, ground + 3);
        if (!flat) {
            fail("the flag cannot be walked up to: the " + std::to_string(reach.flagRunUp) +
                 " columns before it need ground at its height with nothing solid above it (column " +
                 std::to_string(c) + " has not)");
            return;
        }
    }
}

}  // namespace

std::vector<LevelGap> FindGaps(const LevelFile& lv) {
    const Grid grid(lv);
    const ObjectSpec* flag = FindFlag(lv);
    const int from = lv.start ? std::max(0, int(std::floor(lv.start->x + 0.5f))) : 0;
    const int to = flag ? std::min(lv.width() - 1, ColumnOf(*flag)) : lv.width() - 1;
    std::vector<LevelGap> gaps;
    // Leaving out both end columns gives each gap a neighbour on either side, so first - 1 and
    // last + 1 stay inside the grid.
    for (int x = from + 1; x < to; ++x) {
        if (!grid.open(x)) continue;
        LevelGap g{x, x};
        while (g.last + 1 < to && grid.open(g.last + 1)) ++g.last;
        x = g.last;
        for (const ObjectSpec& o : lv.objects) {
            const int c = ColumnOf(o);
            // For a gap at 10..14 this accepts columns 8 to 15; the object's row is not looked at.
            if (c >= g.first - 2 && c <= g.last + 1 && IsSteppingObject(o.templateName)) g.bridged = true;
        }
        gaps.push_back(g);
    }
    return gaps;
}

void CheckLevelFairness(const LevelFile& lv, std::vector<LevelError>& errors, const JumpReach& reach) {
    const Grid grid(lv);
    CheckFlag(lv, grid, reach, errors);
    if (lv.water) return;  // the swimmer crosses any gap and rises to any ledge
    for (const LevelGap& g : FindGaps(lv)) {
        const int takeOff = g.first - 1, landing = g.last + 1;
        if (!g.bridged && g.width() > reach.gapColumns)
            errors.push_back(grid.at(g.first, 0,
                                     "a gap of " + std::to_string(g.width()) + " columns (" + Columns(g) +
                                         ") is wider than a running jump clears with room to spare (" +
                                         std::to_string(reach.gapColumns) +
                                         " at most): narrow it or put a platform over it"));
        // The highest take-off is paired with the lowest landing, the easiest jump the two columns
        // offer. From row 1 a landing on row 3 passes and row 4 is reported; -1 on either side
        // means no surface and skips the rule.
        const int from = grid.highestSurface(takeOff), onto = grid.lowestSurface(landing);
        if (!g.bridged && from >= 0 && onto >= 0 && onto - from > reach.riseRows)
            errors.push_back(grid.at(landing, onto,
                                     "the far side of the gap at " + Columns(g) + " is " +
                                         std::to_string(onto - from) + " rows above its take-off (" +
                                         std::to_string(reach.riseRows) + " at most: a jump rises 3)"));
        // Coins are measured from the lowest surface: with walk 2 and coinClearRows 2, a coin at y
        // 3.5 is reported and one at 4 passes.
        const int walk = grid.lowestSurface(takeOff);
        for (const ObjectSpec& o : lv.objects) {
            const int c = ColumnOf(o);
            // Bridged gaps are held to this too. With landing 15 and 3 columns it covers 15, 16
            // and 17.
            if (IsStandingHazard(o.templateName) && c >= landing && c < landing + reach.landingColumns)
                errors.push_back({o.line, o.column,
                                  "'" + o.templateName + "' stands where the jump over the gap at " + Columns(g) +
                                      " lands: keep the first " + std::to_string(reach.landingColumns) +
                                      " columns past a gap free of standing hazards"});
            if (!g.bridged && IsCoin(o.templateName) && c >= g.first && c <= g.last && walk >= 0 &&
                o.cell.y < float(walk + reach.coinClearRows))
                errors.push_back({o.line, o.column,
                                  "a coin over the gap at " + Columns(g) +
                                      " hangs at walking height: a player following the coins falls in (hang it " +
                                      std::to_string(reach.coinClearRows) + " rows above the take-off, row " +
                                      std::to_string(walk + reach.coinClearRows) + " or higher)"});
        }
    }
}

}  // namespace hl
