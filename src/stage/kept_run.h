#pragma once
// A kept run: one clear of a level as a file, the inputs that played it and the runner's poses along it.
//
//   heartleap run
//   version 0.1             the game that made it (stage/game_version.h); any other version refuses it
//   level 1-1
//   seed 1                  the random source's seed (every level starts the stream afresh)
//   time 40.1166687         the level clock at the flag, in seconds
//   frames 2650             frames from the loading screen to the flag
//   level-file 9c0e...      fingerprint of the level file it was played on
//   assists none            or the assists that were on, by name
//   inputs
//   182 press right         as an input timeline: frames counted from the loading screen (frame 1)
//   poses
//   241 3.1250 1.0400 1 1 runner_idle_0     frame, place, scale (x negative: mirrored), sprite ('=' same)
//   242 3.1250 1.0400 1 1 =
//   250 -                   the runner is not drawn
//
// The inputs are the run; the poses only draw its ghost (and are not trusted for anything else). A kept
// file with any bad line is damaged as a whole: a best run must be the run, not most of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/math.h"
#include "game/scene_names.h"
#include "platform/input/input_timeline.h"

namespace hl {

/// The runner as drawn on one frame.
struct RunnerPose {
    uint64_t frame = 0;
    bool shown = true;
    Vec2 position;
    Vec2 scale{1, 1};  ///< x negative: mirrored
    std::string sprite;
    bool operator==(const RunnerPose&) const = default;
};

struct KeptRun {
    std::string version;
    LevelId level;
    uint64_t seed = 0;
    float time = 0;       ///< level clock at the flag
    uint64_t frames = 0;  ///< frames from the loading screen to the flag
    std::string levelFile;  ///< fingerprint of the level file (LevelFingerprint)
    std::vector<std::string> assists;  ///< empty: none was on
    InputTimeline inputs;
    std::vector<RunnerPose> poses;  ///< in frame order, one for each frame the pose changed

    std::string format() const;
    /// Reads a kept run; nothing (with `error` as "source:line:column: message") when any line is bad.
    static std::optional<KeptRun> parse(std::string_view text, std::string_view source, std::string& error);
};

/// The fingerprint of a level file's text (FNV-1a, 64 bits, as 16 hex digits): a run played on other tiles
/// or objects is another run.
std::string LevelFingerprint(std::string_view levelText);

/// Why this game must not replay `run` of `source` ("runs/1-1.run: made by version 0.1, this game is 0.2;
/// it is not replayed"), or empty when it may. `levelFile` is the fingerprint of the level file now.
std::string WhyNotReplayable(const KeptRun& run, std::string_view source, std::string_view levelFile);

}  // namespace hl
