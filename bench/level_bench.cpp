// A whole level played headless as `heartleap --headless --level W-L --replay W-L.run` plays it: every
// scene, script and subsystem of the game, from the loading screen to the clear panel. Reports frames per
// second and milliseconds per frame, with and without drawing each frame in software (what a window on a
// machine without a GPU costs on top).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game.h"
#include "frame/events.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "levels/level_builder.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless_backend.h"
#include "platform/input/input_system.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/ui_system.h"
#include "state/key_value_store.h"
#include "state/run_state.h"
#include "state/user_data.h"

namespace hl {
namespace {

AudioClips& Clips() {
    static AudioClips* clips = [] {
        const std::string assets = std::string(HEARTLEAP_SOURCE_DIR) + "/assets";
        SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets)));
        return new AudioClips(assets);
    }();
    return *clips;
}

struct Played {
    int frames = 0;
    double seconds = 0;
    bool cleared = false;
    std::string last;  // the last game event, to say where a run that did not clear stopped
};

// One run from the loading screen to the clear, timing only the frames.
Played PlayOnce(const std::string& name, bool draw, const InputTimeline& replay, AudioClips& clips) {
    ResetRunState();
    KeyValueStore::shared().DeleteAll();
    UserData user;
    user.Init();
    user.SetFirstRun();
    Random::seed(1);
    Played p;
    GameEvents::setSink([&](const std::string& e) {
        p.cleared = p.cleared || e.rfind("stage clear", 0) == 0 || e.rfind("all clear", 0) == 0;
        p.last = e;
    });
    auto world = std::make_unique<World>();
    SetUpGame(*world, {&clips});
    InputSystem& input = *world->subsystem<InputSystem>();
    HeadlessBackend backend(HeadlessOptions{{1280, 720}, draw});
    backend.attach(*world);
    Options options;  // as `heartleap --headless --level W-L --replay W-L.run`
    options.level = name;
    OpenFirstScene(*world, options);
    input.play(replay);

    const auto start = std::chrono::steady_clock::now();
    while (!p.cleared && p.frames < int(replay.steps.back().frame) + 600) p.frames += run(*world, backend, 1);
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    backend.detach();
    world.reset();
    GameEvents::setSink({});
    return p;
}

void BM_WholeLevel(benchmark::State& state) {
    const std::string name = std::to_string(state.range(0)) + "-" + std::to_string(state.range(1));
    const bool draw = state.range(2) != 0;
    AudioClips& clips = Clips();
    Log::setEcho(false);
    const std::string dir = std::string(HEARTLEAP_SOURCE_DIR) + "/content/levels";
    InputTimeline replay;
    std::vector<std::string> bad;
    if (!InputTimeline::load(dir + "/" + name + ".run", replay, bad) ||
        replay.steps.empty()) {
        state.SkipWithError("no replay for the level");
        return;
    }
    LevelFiles::setFolder(dir);
    // A first run untimed: the level's song is made once per process and kept, and that is start-up's cost
    // (measured by bench/audio_bench.cpp and `heartleap --bench`), not the simulation's.
    PlayOnce(name, draw, replay, clips);
    double frames = 0, seconds = 0;
    for (auto _ : state) {
        const Played p = PlayOnce(name, draw, replay, clips);
        seconds += p.seconds;
        frames += p.frames;
        if (!p.cleared) {
            state.SkipWithError(("the replay did not clear the level; last event: " + p.last).c_str());
            break;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames / double(state.iterations()));
    state.counters["fps"] = benchmark::Counter(frames / seconds);
    state.counters["ms_per_frame"] = benchmark::Counter(1000.0 * seconds / frames);
}
// Simulation of world 1's first levels and of the slowest ones of the game; drawing measured on 1-1 only: a
// second drawn world in the same process does not yet replay the same run as the first (each drawn run alone
// does): the render state carries over.
BENCHMARK(BM_WholeLevel)
    ->Args({1, 1, 0})
    ->Args({1, 2, 0})
    ->Args({1, 3, 0})
    ->Args({2, 10, 0})
    ->Args({3, 10, 0})
    ->Args({5, 9, 0})
    ->Args({6, 9, 0})
    ->Args({7, 9, 0})
    ->Args({7, 10, 0})
    ->Args({1, 1, 1})
    ->ArgNames({"world", "level", "draw"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// HEARTLEAP_BENCH_LEVELS=all, or a list such as "1-3,7-9", adds BM_LevelSimulation for those levels without
// drawing (`--benchmark_filter=LevelSimulation` runs only them): the sweep that finds the slowest levels.
const bool kLevelsFromEnvironment = [] {
    const char* wanted = std::getenv("HEARTLEAP_BENCH_LEVELS");
    if (!wanted || !*wanted) return false;
    std::vector<std::pair<int, int>> levels;
    if (std::string_view(wanted) == "all") {
        for (int w = 1; w <= 8; ++w)
            for (int l = 1; l <= 10; ++l) levels.emplace_back(w, l);
    } else {
        std::stringstream list(wanted);
        for (std::string item; std::getline(list, item, ',');) {
            int w = 0, l = 0;
            char dash = 0;
            std::stringstream one(item);
            if (!(one >> w >> dash >> l) || dash != '-' || w < 1 || w > 8 || l < 1 || l > 10) {
                std::fprintf(stderr, "HEARTLEAP_BENCH_LEVELS: '%s' is not a level such as 1-3\n", item.c_str());
                std::exit(2);
            }
            levels.emplace_back(w, l);
        }
    }
    auto* b = benchmark::RegisterBenchmark("BM_LevelSimulation", BM_WholeLevel);
    for (auto [w, l] : levels) b->Args({w, l, 0});
    b->ArgNames({"world", "level", "draw"})->Unit(benchmark::kMillisecond)->Iterations(3);
    return true;
}();

}  // namespace
}  // namespace hl
