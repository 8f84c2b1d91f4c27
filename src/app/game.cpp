#include "app/game.h"

#include <chrono>
#include <cstdio>

#include "frame/events.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "frontend/title_scene.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/window_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"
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
    const std::filesystem::path assets = findAssetRoot();
    SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets.string())));
    AudioClips clips(assets);
    clips.startBackgroundRendering();

    World world;
    SetUpGame(world);
    auto& audio = world.addSubsystem(std::make_unique<AudioSystem>(&clips));
    UISystem::install(world);
    InputSystem::install(world);

    std::unique_ptr<Backend> backend;
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>(HeadlessOptions{{1280, 720}, options.screenshot.has_value()});
    } else {
        WindowOptions w;
        w.saveFolder = options.saveDir ? *options.saveDir : KeyValueStore::defaultDirectory().string();
        w.fullscreen = options.fullscreen;
        parseRendererChoice(options.renderer, w.renderer);  // the command line already checked the word
        auto window = std::make_unique<WindowBackend>(w);
        if (!window->ok()) return 1;  // the reason is in the log
        audio.mixer().openDevice();
        backend = std::move(window);
    }
    backend->attach(world);
    OpenFirstScene(world, options);
    run(world, *backend, options.frames.value_or(options.headless ? 600 : 0));

    int code = 0;
    if (options.screenshot) {
        std::string error;
        if (!saveScreenshot(world, *options.screenshot, &error)) {
            Log::error(error);
            code = 1;
        }
    }
    KeyValueStore::shared().flush();
    backend->detach();
    std::fflush(stdout);
    return code;
}

}  // namespace hl
