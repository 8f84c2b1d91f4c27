#include "app/game.h"

#include "app/asset_tables.h"
#include "app/bench_run.h"
#include "app/flag_template.h"
#include "app/scene_script_templates.h"
#include "app/level_check.h"
#include "app/level_solver.h"
#include "app/level_watch.h"
#include "app/player_trace.h"
#include "app/run_check.h"
#include "app/run_verify.h"
#include "levels/level_builder.h"
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>

#include "frame/events.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "game/control_settings.h"
#include "game/game_world.h"
#include "frontend/title_scene.h"
#include "game/scene_names.h"
#include "game/tags.h"
#include "objects/object_templates.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav_export.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/window_backend.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/services/local_games_service.h"
#include "platform/services/own_program.h"
#include "platform/services/services_config.h"
#include "platform/ui/ui_system.h"
#include "services/GameServiceManager.h"
#include "services/Test.h"
#include "stage/loading.h"
#include "stage/run_ghost.h"
#include "stage/run_recorder.h"
#include "stage/run_watch.h"
#include "stage/stage_scenes.h"
#include "state/key_value_store.h"
#include "state/record_flush.h"
#include "state/user_data.h"

namespace hl {

void SetUpGame(World& world, GameWorldParts parts) {
    static const bool registered = [] {
        RegisterTitleScene();
        RegisterObjectTemplates();  // coins, boxes, enemies, bullets and effects that level files place
        RegisterSceneScriptTemplates();  // the crumbling row, and templates for the player's and emitters' scripts
        RegisterFlagTemplate();
        RegisterStageScenes();
        RegisterDeveloperScene();
        ConnectStageLeaderboards();
        return true;
    }();
    (void)registered;
    parts.runKeepers.push_back(std::make_unique<RunRecorder>(world));
    parts.runKeepers.push_back(std::make_unique<RunWatch>(world));
    parts.runKeepers.push_back(std::make_unique<RunGhost>(world));
    AssembleGameWorld(world, std::move(parts));
}

bool OpenRecord(const Options& options) {
    const std::string dir = options.saveDir ? *options.saveDir : KeyValueStore::defaultDirectory().string();
    if (dir.empty()) {
        Log::error("no folder for the saved record (HOME is not set); progress is kept in memory only");
        return false;
    }
    KeyValueStore::shared().open(dir);
    // A record edited by hand or by another program may hold values the game cannot start from. (A copy
    // that may not save stops before it reads any, see RunGame.)
    if (!KeyValueStore::shared().readOnly()) {
        UserData().checkRanges();
        ControlSettings().checkRanges();
    }
    return KeyValueStore::shared().isOpen();
}

void OpenFirstScene(World& world, const Options& options) {
    if (options.devLevelJump) {
        world.loadSceneNow(Test::kSceneName);
    } else if (options.level) {
        const LevelId id = *ParseLevelName(*options.level);
        // The level's rules read which level is played from the record (its display, backgrounds, music and
        // where a clear leads), so the record says so, as when the main menu starts a level.
        UserData user;
        // A fresh record gets its first start's set-up now, or the next start from the title would run it
        // and wipe this run's progress.
        user.EnsureFirstRun();
        user.SetCurrentWorld(id.world);
        user.SetCurrentLevel(id.level);
        loading::str = LevelSceneName(id.world, id.level);
        world.loadSceneNow(scene::Loading);
    } else {
        world.loadSceneNow(scene::Title);
    }
}

namespace {

struct LoadedAssets {
    std::shared_ptr<const ArtLibrary> art;
    std::unique_ptr<AudioClips> clips;
};

LoadedAssets LoadAssets(const std::filesystem::path& assets, const std::vector<std::string>& paintFirst) {
    LoadedAssets out{std::make_shared<const ArtLibrary>(ArtLibrary::load(assets.string())),
                     std::make_unique<AudioClips>(assets)};
    for (const std::string& name : paintFirst) out.art->material(name);
    return out;
}

/// What the first scene shows on its first frame, to be painted while the window opens. A level starts with
/// the loading panel, which has the level's backgrounds painted while it shows.
std::vector<std::string> FirstSceneMaterials(const Options& options) {
    if (options.devLevelJump || options.level) return {};
    if (options.headless && !options.screenshot) return {};  // nothing is drawn
    return TitleMaterials();
}

// With a replay and no frame limit, a headless run lasts until the replay's last step and then long enough
// for what that step leads to (a clear panel, a game over) to play out.
constexpr int kFramesAfterReplay = 600;
constexpr int kFramesAfterBenchClear = 60;

bool LoadReplay(const std::string& path, InputTimeline& timeline) {
    std::vector<std::string> bad;
    std::string error;
    if (!InputTimeline::load(path, timeline, bad, &error)) {
        Log::error(error);
        return false;
    }
    for (const std::string& line : bad) Log::error(line);
    return true;
}

}  // namespace

int RunGame(const Options& options) {
    const std::filesystem::path assets = findAssetRoot();
    LevelFiles::setFolder(assets.parent_path() / "content" / "levels");
    // Before any level is read, so that the check and the game refuse the same misspelt asset names (the
    // game's own start takes them from its libraries, below).
    if (options.checkLevels || !options.verify.empty() || options.solve) UseAssetTables(assets);
    if (options.checkLevels) return CheckLevels(options.levelFiles);
    if (!options.verify.empty()) return RunVerify(options.verify, assets);
    if (options.solve) return RunSolver(options);
    if (options.contactSheet) {
        std::string error;
        if (ArtLibrary::load(assets.string()).writeContactSheet(*options.contactSheet, &error)) return 0;
        Log::error(error);
        return 1;
    }
    if (options.exportAudio) {
        AudioClips all(assets);
        return exportClipsAsWav(all, *options.exportAudio) > 0 ? 0 : 1;  // what failed is in the log
    }
    // The renderer probe goes first, in a process of its own, while this one is still single-threaded; it
    // runs while the art and sound load.
    std::shared_ptr<OpenGLProbe> probe;
    if (!options.headless) {
        RendererChoice choice = RendererChoice::Auto;
        parseRendererChoice(options.renderer, choice);
        if (choice == RendererChoice::Auto) probe = OpenGLProbe::start();
    }
    // The art and sound are read on a thread of their own while this one opens the window, and the title's
    // backgrounds painted there: on two cores the title shows that much sooner. After the probe, which
    // starts its process while this one is single-threaded.
#ifdef __EMSCRIPTEN__
    constexpr std::launch kLoadPolicy = std::launch::deferred;  // a page of one thread: read when needed
#else
    constexpr std::launch kLoadPolicy = std::launch::async;
#endif
    std::future<LoadedAssets> loading =
        std::async(kLoadPolicy, LoadAssets, assets, FirstSceneMaterials(options));
    ServicesConfig::loadFrom(assets);  // a bad configuration is reported now, not when a service first asks
    // The speed-run board plays a whole game's runs again before it takes its time: in a copy of this game.
    std::string noCopy;
    if (const auto self = ownProgram(noCopy))
        LocalGamesService::setRunChecker(
            [self = *self](const std::vector<std::filesystem::path>& runs) { return CheckRuns(self, runs); });
    else
        LocalGamesService::setRunChecker({}, noCopy);

    InputTimeline replay;
    if (options.replay && !LoadReplay(*options.replay, replay)) return 1;

    Random::seed(options.seed ? *options.seed
                              : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    // A measured run keeps its standard output for its parent, which only needs to know of the clear.
    std::unique_ptr<BenchMeter> meter;
    if (options.benchRun) {
        meter = std::make_unique<BenchMeter>(stdout);
        GameEvents::setSink([m = meter.get()](const std::string& line) {
            if (line.starts_with("stage clear") || line.starts_with("all clear")) m->stageCleared();
        });
    } else if (options.headless) {
        // Headless runs report notable events on standard output, one per line, for scripts and tests.
        GameEvents::setSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    }
    OpenRecord(options);
    if (const KeyValueStore& store = KeyValueStore::shared(); store.readOnly()) {
        // Playing on would mean progress that silently goes nowhere; stopping tells the player at once.
        const std::string text = "the save folder " + store.directory().string() +
                                 " is in use by another copy of Heartleap (" + store.holder() +
                                 "); close that copy first, or give this one a folder of its own with --save-dir";
        Log::error(text);
        if (!options.headless) showStartupError("Heartleap is already running.\n\n" + text);
        return 1;
    }
    GameWorldParts parts;
    PlayerTrace* trace = nullptr;
    if (options.trace) {
        std::string error;
        auto t = std::make_unique<PlayerTrace>(*options.trace, error);
        if (!t->ok()) {
            Log::error(error);
            return 1;
        }
        trace = t.get();
        parts.stepObserver = std::move(t);  // after the physics: each row is the state a step left behind
    }

    World world;  // before the backend, which lets go of it first
    std::unique_ptr<Backend> backend;
    if (options.headless) {
        const PixelSize size =
            options.size ? PixelSize{options.size->width, options.size->height} : PixelSize{1280, 720};
        backend = std::make_unique<HeadlessBackend>(HeadlessOptions{size, options.screenshot.has_value()});
    } else {
        WindowOptions w;
        w.saveFolder = options.saveDir ? *options.saveDir : KeyValueStore::defaultDirectory().string();
        w.fullscreen = options.fullscreen;
        if (options.size) w.size = {options.size->width, options.size->height};
        parseRendererChoice(options.renderer, w.renderer);  // the command line already checked the word
        w.probe = std::move(probe);
        auto window = std::make_unique<WindowBackend>(w);
        if (!window->ok()) return 1;  // the reason is in the log
        backend = std::move(window);
    }
    LoadedAssets loaded = loading.get();
    UseAssetTables(*loaded.art, *loaded.clips);
    SpriteLibrary::use(std::move(loaded.art));
    parts.clips = loaded.clips.get();
    SetUpGame(world, std::move(parts));
    AudioSystem& audio = *world.subsystem<AudioSystem>();
    InputSystem& input = *world.subsystem<InputSystem>();
    if (!options.headless) audio.mixer().openDevice();
    int code = 0;
    backend->attach(world);
    OpenFirstScene(world, options);
    int frames = options.frames.value_or(0);
    if (!options.frames && (options.headless || meter))
        frames = replay.steps.empty() ? 600 : int(replay.steps.back().frame) + kFramesAfterReplay;
    if (!replay.steps.empty()) input.play(std::move(replay));
    if (options.record) input.startRecording();
    if (options.watch) {
        // The level file is looked at between frames; a good edit rebuilds the level in place.
        LevelWatch watch(world, *ParseLevelName(*options.level));
        RunOptions loop;
        loop.beforeFrame = [&watch](float dt) { watch.poll(dt); };
        run(world, *backend, frames, std::move(loop));
    } else if (options.headless && !meter) {
        run(world, *backend, frames);
    } else {
        // The window steps by the same fixed 1/60 s as a headless run, so that every level played is a run
        // its inputs play again frame for frame (a best run kept, a --record file); the window paces the
        // frames to the display. A measured run ends a second after the clear, so every run covers the same play.
        RunOptions loop;
        loop.fixedDelta = 1.0f / 60.0f;
        int afterClear = 0;
        if (meter)
            loop.afterFrame = [&] {
                meter->frameDone();
                return !(meter->cleared() && ++afterClear > kFramesAfterBenchClear);
            };
        run(world, *backend, frames, std::move(loop));
    }
    if (meter) meter->finish();
    if (options.record) {
        std::string error;
        if (!input.recorded().save(*options.record, &error)) {
            Log::error(error);
            code = 1;
        }
    }
    if (trace) {
        std::string error;
        if (!trace->finish(error)) {
            Log::error(error);
            code = 1;
        }
    }

    if (options.screenshot) {
        std::string error;
        if (!saveScreenshot(world, *options.screenshot, &error)) {
            Log::error(error);
            code = 1;
        }
    }
    if (KeyValueStore& store = KeyValueStore::shared(); !store.flush()) {
        // The first failure was logged when it happened, maybe long ago; a player quitting now must not
        // believe this run's progress is kept.
        Log::error("the progress of this run is not saved: " + store.lastSaveError());
    }
    backend->detach();
    std::fflush(stdout);
    return code;
}

}  // namespace hl
