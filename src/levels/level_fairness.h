#pragma once
// The rules a player expects of a fair level, as far as the file alone can tell them (docs/levels.md,
// "Fair play"): gaps a running jump clears with room to spare and whose far side is in view before the jump,
// landings no higher than a jump reaches and free of standing hazards, no coin trail at walking height over a
// gap, and the flag on ground the runner can walk up to. Only `--check-levels` asks; the game plays any level
// that builds, so an experiment in the editor still runs.

#include <vector>

#include "levels/level_file.h"

namespace hl {

/// What the runner can do, in cells, with the margin a fair level leaves. A full jump at top speed is 8.75
/// columns long and 3.2 rows high; the view shows about 10 columns ahead of the runner.
struct JumpReach {
    int gapColumns = 6;   ///< the widest gap with no stepping object
    int riseRows = 2;     ///< how much higher the landing may be than the take-off
    int landingColumns = 3;  ///< the columns past a gap kept free of standing hazards
    int coinClearRows = 2;   ///< how far above the take-off surface a coin over a gap must hang
    int flagRunUp = 4;       ///< flat, open columns of ground before the flag
};

/// A run of columns with nothing solid to stand on in the rows a jump reaches (0..7).
struct LevelGap {
    int first = 0, last = 0;     ///< columns, inclusive
    bool bridged = false;        ///< a stepping object stands over it or beside it
    int width() const { return last - first + 1; }
};

/// The gaps between the start column and the flag, left to right.
std::vector<LevelGap> FindGaps(const LevelFile& level);

/// Adds one error per broken rule, at the grid cell or the object it concerns. Water levels are swum, so
/// only the flag rule applies to them.
void CheckLevelFairness(const LevelFile& level, std::vector<LevelError>& errors, const JumpReach& reach = {});

}  // namespace hl
