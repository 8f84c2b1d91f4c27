#pragma once
// The small rules of the stage flow that need no scene: how the display writes numbers and times, which
// level follows which, and what the saved record keeps at the end of a run.

#include <optional>
#include <string>

namespace hl {

/// How far left the loading panel's life text moves so that a longer life count still fits: none up to 99
/// lives, then 0.1 per two more digits, at most 0.4. Nothing for a negative count (the text stays put).
std::optional<float> LifeTextShift(int lives);

/// A whole number with digit grouping ("1,234"), fractions rounded half away from zero.
std::string FormatGrouped(float value);

/// A part of a clock time: "0" in front of 0 to 9, as it is from 10.
std::string ClockPart(int value);
/// Hours, minutes and seconds of `seconds` ("01 : 02 : 05"), fractions of a second dropped.
std::string FormatTotalTime(float seconds);
/// Minutes and seconds of `seconds` within its hour ("01 : 05"): a level never shows hours.
std::string FormatLevelTime(float seconds);

struct LevelStep {
    int world = 1;
    int level = 1;
};
/// The level after (world, level): level 10 leads to level 1 of the next world.
LevelStep NextLevel(int world, int level);
/// World 8 level 10 ends the run.
bool IsLastLevel(int world, int level);

/// After a life is taken: no life left. A count that was already 0 or below (an old or tampered record)
/// counts as the last life too, so the run ends instead of going on with fewer than no lives.
bool NoLifeLeft(int livesAfterLoss);

/// The speed-run record after a run that cleared the last level in `runSeconds`: the run's time when it is
/// faster than the stored record or no record exists yet (0 or less); nothing when the record stands.
std::optional<float> NewBestTime(float storedBest, float runSeconds);
/// The same with the assist marks: a run made without an assist beats one made with one whatever the times,
/// never the other way round; between two of one kind the faster wins. So an assisted record never keeps an
/// unassisted run off the record (and off the speed-run board).
std::optional<float> NewBestTime(float storedBest, bool storedAssisted, float runSeconds, bool runAssisted);

}  // namespace hl
