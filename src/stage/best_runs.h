#pragma once
// The level's best run and its best time: one rule, here. Each clear of a level is offered; it is kept when
// it is the level's fastest, in <save folder>/runs/W-L.run, written atomically as the record is (a new file
// flushed to the disk, renamed over the old one, the folder flushed). The level's best time is the kept
// run's time.
//
// A kept file that does not read, or that this game must not replay (another version, a changed level
// file), is named in the log once and counts as no run; the next faster clear takes its place.
//
// Besides the best runs, the runs of the attempt at the whole game are kept (runs/attempt/W-L.run): the
// latest clear of each level since the attempt's 1-1. The speed-run board takes the all-clear time only
// with those 80 runs, and they are this attempt's own, so the time they prove is the time the player made.
//
// When the record lives in memory only (tests, a save folder that cannot be used), the runs do too.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/scene_names.h"
#include "stage/kept_run.h"

namespace hl::best_runs {

/// Where the best runs are kept; empty when the record is in memory.
std::filesystem::path folder();
std::filesystem::path pathFor(LevelId level);
std::filesystem::path attemptPathFor(LevelId level);

/// Reads and checks a kept run file: nothing, with the reason in `error`, when it cannot be read, is
/// damaged, or this game must not replay it.
std::optional<KeptRun> read(const std::filesystem::path& path, std::string& error);

/// The level's kept best run, when there is one this game can replay.
std::optional<KeptRun> load(LevelId level);
/// The level's best time: the kept run's time.
std::optional<float> bestTime(LevelId level);

/// `a` beat `b`: an earlier time on the level clock, or the same time in fewer frames.
bool Faster(const KeptRun& a, const KeptRun& b);

/// Keeps `run` as the level's best when it is faster than the kept one (or none is kept). A run made with an
/// assist is never a best run. True when kept; a failed write is logged and keeps the old best.
bool offer(const KeptRun& run);

/// Keeps `run` as its level's run of the current attempt at the whole game; a clear of 1-1 begins a new
/// attempt and lets the old attempt's runs go.
void keepForAttempt(const KeptRun& run);
/// The attempt's run of a level, when kept (checked as read()).
std::optional<KeptRun> loadAttempt(LevelId level, std::string& error);

}  // namespace hl::best_runs

namespace hl {
/// The files of the attempt's runs, one for each level in play order (some may not exist); none when the
/// record is in memory.
std::vector<std::filesystem::path> AttemptRunFiles();
}  // namespace hl

namespace hl::best_runs {

/// Forgets the runs kept in memory and what the log has been told (tests; a new record).
void reset();

}  // namespace hl::best_runs
