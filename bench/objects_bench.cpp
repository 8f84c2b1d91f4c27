// A level crowded with 200 moving traps and switched blocks, all in view, simulated headless as the game
// runs it: swinging hazards, bouncing balls, vanishing platforms and the two small sequencers. Reports
// milliseconds per frame, against the same level with nothing placed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game.h"
#include "frame/events.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/tags.h"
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

AudioClips& StageClips() {
    static AudioClips* clips = [] {
        const std::string assets = std::string(HEARTLEAP_SOURCE_DIR) + "/assets";
        SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets)));
        return new AudioClips(assets);
    }();
    return *clips;
}

// The runner waits in a fenced corner at the left (a ceiling over it, a wall beside it) while the objects
// crowd the rest of the view above a thin floor, under a ceiling: columns 3 to 20, about what a 16:9 view
// shows from the level's left edge.
std::string CrowdedLevel(bool placed) {
    const int width = 30;
    const std::string air = "..." + std::string(width - 3, '.');
    std::string text = "world 8\nlevel 9\nstart 1,2\ngrid\n" + std::string(width, '#') + "\n";
    for (int row = 9; row >= 5; --row) text += air + "\n";
    text += "###" + std::string(width - 3, '=') + "\n";
    for (int row = 3; row >= 2; --row) text += "..X" + std::string(width - 3, '.') + "\n";
    text += std::string(width, '#') + "\n" + std::string(width, '#') + "\nend\nobjects\n";
    if (placed) {
        for (int k = 0; k < 50; ++k) {
            const int col = 4 + k % 17;
            text += "  swing_hazard at " + std::to_string(col) + ",9 delay_mode=true delay_time=" +
                    std::to_string(0.05 * k) + "\n";
            text += "  bounce_ball at " + std::to_string(col) + "," + std::to_string(5 + k % 4) +
                    " ball_speed=0.8 x_direction=" + (k % 2 ? "-1" : "1") + "\n";
            text += "  vanish_platform at " + std::to_string(col) + "," + std::to_string(5 + k % 4) +
                    " delay_mode=true delay_time=" + std::to_string(0.08 * k) + "\n";
        }
        for (int k = 0; k < 25; ++k) {
            text += "  block_pair at " + std::to_string(3 + k % 16) + "," + std::to_string(5 + k % 3) + "\n";
            text += "  block_sequence at " + std::to_string(3 + k % 13) + "," + std::to_string(5 + k % 4) + "\n";
        }
    }
    text += "end\n";
    return text;
}

void BM_CrowdedTraps(benchmark::State& state) {
    const bool placed = state.range(0) != 0;
    AudioClips& clips = StageClips();
    Log::setEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "heartleap_objects_bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "8-9.level") << CrowdedLevel(placed);
    LevelFiles::setFolder(dir);
    constexpr int kFrames = 600;
    double seconds = 0;
    int objects = 0, ends = 0;
    GameEvents::setSink([&](const std::string& e) { ends += e.rfind("life lost", 0) == 0; });
    for (auto _ : state) {
        state.PauseTiming();
        ResetRunState();
        KeyValueStore::shared().DeleteAll();
        UserData user;
        user.Init();
        Random::seed(1);
        auto world = std::make_unique<World>();
        SetUpGame(*world);
        world->addSubsystem(std::make_unique<AudioSystem>(&clips));
        UISystem::install(*world);
        InputSystem::install(*world);
        HeadlessBackend backend(HeadlessOptions{{1280, 720}, false});
        backend.attach(*world);
        user.SetCurrentWorld(8);
        user.SetCurrentLevel(9);
        Options options;
        options.level = "8-9";
        OpenFirstScene(*world, options);
        // The runner blinks throughout, as after a hit, so that no hazard ends the run: a lost life would
        // freeze them all (the game over's broadcast) and the figure would measure less than a level in play.
        auto blink = [&] {
            if (GameObject* runner = world->find(objname::Player)) runner->setTag(tag::UNDEAD);
        };
        for (int f = 0; f < 240; ++f) {  // loading screen and ready panel
            blink();
            run(*world, backend, 1);
        }
        if (GameObject* o = world->find("StageData/Objects")) objects = o->transform().childCount();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            blink();
            run(*world, backend, 1);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        backend.detach();
        world.reset();
        state.ResumeTiming();
    }
    LevelFiles::setFolder({});
    GameEvents::setSink({});
    // A lost life freezes the hazards (the game over's broadcast): a run that ends so measures less.
    state.counters["lives_lost"] = benchmark::Counter(ends);
    state.counters["objects"] = benchmark::Counter(objects);
    state.counters["ms_per_frame"] = benchmark::Counter(1000.0 * seconds / (kFrames * double(state.iterations())));
}
BENCHMARK(BM_CrowdedTraps)->Arg(0)->Arg(1)->ArgName("placed")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace hl
