#pragma once
// Records the run of the level being played, as the game plays it, so that a clear can be kept
// (best_runs.h): every change of a named control's held state, whatever the device, and the runner's pose
// as drawn. A run begins with the loading screen that opens a level (frames count from there, as a replay's
// do) and ends when the game leaves the level.
//
// It only looks: nothing it does reaches the level's rules.

#include <optional>

#include "frame/world.h"
#include "game/scene_names.h"
#include "stage/kept_run.h"

namespace hl {

class RunRecorder : public Subsystem {
  public:
    explicit RunRecorder(World& world);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void beforeFrame(World& world) override;
    void afterFrame(World& world) override;

    /// Whether a clear is offered as a best run (false where runs are only played again: --verify).
    bool keepClears = true;

    /// A run is being recorded (a level or its loading screen is on).
    bool recording() const { return recording_; }
    /// The frame of the run now (1 is the loading screen's first frame); 0 when none is recorded.
    uint64_t runFrame() const;
    /// The run so far as a kept run of `level` cleared now, at `time` on the level clock.
    KeptRun cleared(LevelId level, float time) const;

  private:
    void begin();
    World& world_;
    uint64_t generation_ = 0;
    uint64_t origin_ = 0;  // world frame before the run's frame 1
    bool recording_ = false;
    InputTimeline inputs_;
    std::vector<RunnerPose> poses_;
    RunnerPose last_;
};

/// The level just cleared (the stage manager's one call): its run is offered as the level's best and kept
/// for the attempt at the whole game. A run that is being watched is not a clear of the player's.
void KeepClearedRun(World& world, float levelTime);

}  // namespace hl
