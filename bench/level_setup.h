// What the benchmarks that play a level share: the game's art and sound, loaded once per process, and a
// fresh game with a level of the benchmark's own making opened as `heartleap --headless --level W-L` opens it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "frame/world.h"
#include "platform/audio/audio_clips.h"
#include "platform/backend/headless_backend.h"
#include "state/user_data.h"

namespace hl {

/// The game's sounds, with its art put in use; loaded on the first call.
AudioClips& BenchClips();

/// The level file W-L.level holding `text`, in a temporary folder of the benchmark's name; the game reads its
/// levels from there for as long as this lives.
class BenchLevelFolder {
public:
    BenchLevelFolder(const std::string& name, int world, int level, const std::string& text);
    ~BenchLevelFolder();
    BenchLevelFolder(const BenchLevelFolder&) = delete;
    BenchLevelFolder& operator=(const BenchLevelFolder&) = delete;
};

/// A game started afresh (record, run state, random seed 1) on the level W-L, headless at 1280x720, drawing
/// each frame in software when `draw` is set.
class BenchGame {
public:
    BenchGame(int world, int level, bool draw);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    /// Frames through the loading screen and the ready panel until the stage manager plays the level (at most
    /// `maxFrames`); false when it never did. `eachFrame` runs before every one of them.
    template <typename F>
    bool startPlaying(int maxFrames, F eachFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (playing()) return true;
            eachFrame();
            frame();
        }
        return playing();
    }
    bool startPlaying(int maxFrames) { return startPlaying(maxFrames, [] {}); }

    /// One frame as the game's loop runs it; 0 when the backend asked to stop.
    int frame();
    bool playing() const;
    World& world() { return *world_; }

private:
    UserData user_;
    std::unique_ptr<World> world_;
    HeadlessBackend backend_;
};

}  // namespace hl
