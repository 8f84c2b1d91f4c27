#include "app/game.h"

#include <chrono>
#include <cstdio>

#include "frame/events.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "frontend/title_scene.h"
#include "stage/level_names.h"
#include "stage/loading.h"
#include "stage/stage_scenes.h"
#include "state/key_value_store.h"
#include "state/record_flush.h"

namespace hl {

void SetUpGame(World& world) {
    static const bool registered = [] {
        RegisterTitleScene();
        RegisterStageScenes();
        return true;
    }();
    (void)registered;
    world.addSubsystem(std::make_unique<RecordFlush>());
}

bool OpenRecord(const Options& options) {
    const std::string dir = options.saveDir ? *options.saveDir : KeyValueStore::defaultDirectory().string();
    if (dir.empty()) {
        Log::error("no folder for the saved record (HOME is not set); progress is kept in memory only");
        return false;
    }
    KeyValueStore::shared().open(dir);
    return KeyValueStore::shared().isOpen();
}

void OpenFirstScene(World& world, const Options& options) {
    if (options.level) {
        const LevelId id = *ParseLevelName(*options.level);
        loading::str = LevelSceneName(id.world, id.level);
        world.loadSceneNow(loading::kSceneName);
    } else {
        world.loadSceneNow(Scenes::kTitle);
    }
}

int RunGame(const Options& options) {
    Random::seed(options.seed ? *options.seed
                              : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (options.headless) {
        // Headless runs report notable events on standard output, one per line, for scripts and tests.
        GameEvents::setSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    }
    OpenRecord(options);
    World world;
    SetUpGame(world);
    OpenFirstScene(world, options);

    if (!options.headless) {
        Log::error("this build has no window yet; run with --headless");
        return 1;
    }
    const int frames = options.frames.value_or(600);
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
    KeyValueStore::shared().flush();
    std::fflush(stdout);
    return 0;
}

}  // namespace hl
