#pragma once
// Watching a level's best run: the kept run is played in the game's own level scene, through the loading
// screen, with the on-screen controls hidden and out of reach (keys, pads and pointers leave the runner to
// the run) and a small bar of its own: PAUSE, 2X, RESTART and BACK, for pointers, keys and pads alike.
//
// The record is in scratch while a run is watched (KeyValueStore::beginScratch): whatever the level's rules
// write (progress, lives, the music number) is forgotten when the watch ends, no best run is kept and no
// score reaches a board.
//
// Pausing stops the run's inputs with the game (time scale 0) and moves the rest of them on by the frames
// the pause lasted; 2X runs two frames of the game for each one shown. Both act at the start of a frame,
// after the input system, so the run plays the same frames whenever they are pressed.

#include <optional>

#include "frame/ref.h"
#include "frame/world.h"
#include "game/scene_names.h"
#include "stage/kept_run.h"

namespace hl {

class RunWatch : public Subsystem {
  public:
    explicit RunWatch(World& world);

    /// The world's watch (nullptr when its world was assembled without one).
    static RunWatch* of(World& world);

    /// Starts watching the level's best run: the loading screen opens at the end of this frame. False (and
    /// nothing changes) when the level has no kept run this game can play.
    bool watch(LevelId level);
    bool watching() const { return run_.has_value(); }
    bool paused() const { return paused_; }
    bool fast() const { return fast_; }

    /// What the bar's buttons ask for; each takes effect at the start of the next frame.
    void requestPause() { pendingPause_ = true; }
    void requestFast() { pendingFast_ = true; }
    void requestRestart() { pendingRestart_ = true; }
    void requestBack() { pendingBack_ = true; }

    void beforeFrame(World& world) override;

  private:
    void start();
    void stop();
    void playFromNow();
    void buildBar();
    void showState();

    World& world_;
    std::optional<KeptRun> run_;
    uint64_t generation_ = 0;
    uint64_t offset_ = 0;     // world frame of the run's frame 0
    uint64_t pausedAt_ = 0;   // world frame the pause began
    float heldScale_ = 1;     // the level's time scale, kept while paused
    bool loadingSeen_ = false;
    bool paused_ = false, fast_ = false;
    bool pendingPause_ = false, pendingFast_ = false, pendingRestart_ = false, pendingBack_ = false;
    Ref<GameObject> bar_;
};

namespace run_watch {
/// A kept run is being watched (in the world of the running game).
bool watching();
}  // namespace run_watch

}  // namespace hl
