// A level crowded with 200 moving traps and switched blocks, all in view, simulated headless as the game
// runs it: swinging hazards, bouncing balls, vanishing platforms and the two small sequencers. Reports
// milliseconds per frame, against the same level with nothing placed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "frame/events.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/tags.h"
#include "level_setup.h"

namespace hl {
namespace {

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
    text += "  flag at " + std::to_string(width - 2) + ",2 pivot=bottom\nend\n";
    return text;
}

void BM_CrowdedTraps(benchmark::State& state) {
    const bool placed = state.range(0) != 0;
    Log::setEcho(false);
    BenchLevelFolder folder("heartleap_objects_bench", 8, 9, CrowdedLevel(placed));
    constexpr int kFrames = 600;
    double seconds = 0;
    int objects = 0, ends = 0;
    GameEvents::setSink([&](const std::string& e) { ends += e.rfind("life lost", 0) == 0; });
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BenchGame>(8, 9, false);
        World& world = game->world();
        // The runner blinks throughout, as after a hit, so that no hazard ends the run: a lost life would
        // freeze them all (the game over's broadcast) and the figure would measure less than a level in play.
        auto blink = [&] {
            if (GameObject* runner = world.find(objname::Player)) runner->setTag(tag::UNDEAD);
        };
        if (!game->startPlaying(600, blink)) {  // through the loading screen and the ready panel
            state.SkipWithError("the level never started");
            break;
        }
        if (GameObject* o = world.find("StageData/Objects")) objects = o->transform().childCount();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            blink();
            game->frame();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    GameEvents::setSink({});
    // A lost life freezes the hazards (the game over's broadcast): a run that ends so measures less.
    state.counters["lives_lost"] = benchmark::Counter(ends);
    state.counters["objects"] = benchmark::Counter(objects);
    state.counters["ms_per_frame"] = benchmark::Counter(1000.0 * seconds / (kFrames * double(state.iterations())));
}
BENCHMARK(BM_CrowdedTraps)->Arg(0)->Arg(1)->ArgName("placed")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace hl
