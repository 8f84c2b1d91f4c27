// A hundred enemies of every kind at once, all in view, in a level played headless with the whole game
// around them (physics, contacts, animators, visibility, the pool for the turrets' shots). Reports ms per
// frame and how many enemies were still active in view at the end.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/tags.h"
#include "level_setup.h"
#include "platform/render/sprite_renderer.h"
#include "state/run_state.h"

namespace hl {
namespace {

/// A level one view wide full of enemies: 100 of them, one kind to a row of 13 above the ground (the first
/// 13 columns are what the view shows) and two kinds sharing the ground row, every kind that stays in the
/// picture.
std::string CrowdedLevel() {
    struct Kind {
        char letter;
        const char* entry;
        int row, count;
    };
    const Kind kinds[] = {{'s', "enemy6_spinner", 9, 10},
                          {'b', "enemy2_bee", 8, 13},
                          {'i', "enemy2_bird", 7, 13},
                          {'m', "enemy2_mine", 6, 13},
                          {'g', "enemy7_ghost", 5, 13},
                          {'c', "enemy3_spider", 4, 13},
                          {'t', "enemy4_turret", 3, 13},
                          {'p', "enemy8_penguin pivot=bottom", 2, 6},
                          {'w', "enemy_walker pivot=bottom", 2, 6}};
    std::vector<std::string> lines(10, std::string(18, '.'));
    lines[8] = lines[9] = std::string(18, '#');
    std::string legend;
    int groundCol = 0;
    for (const Kind& k : kinds) {
        legend += std::string("  ") + k.letter + " " + k.entry + "\n";
        for (int i = 0; i < k.count; ++i) {
            int col = i;
            if (k.row == 2) {
                if (groundCol == 3) ++groundCol;  // the runner's cell stays free
                col = groundCol++;
            }
            lines[size_t(9 - k.row)][size_t(col)] = k.letter;
        }
    }
    std::string grid;
    for (const auto& l : lines) grid += l + "\n";
    return "world 1\nlevel 1\ntime 999\nstart 3,2\nlegend\n" + legend + "end\ngrid\n" + grid +
           "end\nobjects\n  flag at 17,2 pivot=bottom\nend\n";
}

int EnemiesInView(World& world) {
    int n = 0;
    for (GameObject* go : world.findWithTag(tag::ENEMY)) {
        if (go->transform().parent() && go->transform().parent()->gameObject().compareTag(tag::ENEMY))
            continue;
        auto* r = go->getComponentInChildren<SpriteRenderer>();
        n += r && r->isVisible();
    }
    return n;
}

void BM_HundredEnemiesInView(benchmark::State& state) {
    constexpr int kFrames = 600;  // ten seconds at 60 frames a second
    Log::setEcho(false);
    BenchLevelFolder folder("heartleap_enemies_bench", 1, 1, CrowdedLevel());
    double seconds = 0, frames = 0, inViewAtStart = 0, inViewAtEnd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BenchGame>(1, 1, false);
        World& world = game->world();
        // The runner stands among them from the first frame to the last: blinking (unhurtable), so no death
        // freezes the crowd with the game-over pause.
        auto blink = [&] {
            if (GameObject* p = world.find(objname::Player)) p->setTag(tag::UNDEAD);
        };
        if (!game->startPlaying(600, blink)) {  // through the loading screen and the ready panel
            state.SkipWithError("the level never started");
            break;
        }
        blink();
        inViewAtStart += EnemiesInView(world);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        int n = 0;
        while (n < kFrames) {
            const int ran = game->frame();
            if (ran <= 0) break;  // the backend asked to stop
            n += ran;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += n;

        state.PauseTiming();
        inViewAtEnd += EnemiesInView(world);
        const bool lost = ManagerRunState::state == ManagerRunState::STATE::LOST;
        game.reset();
        state.ResumeTiming();
        if (lost) {
            state.SkipWithError("the runner died: the crowd was frozen for part of the run");
            break;
        }
    }
    const double it = double(state.iterations());
    state.counters["in_view_at_start"] = benchmark::Counter(inViewAtStart / it);
    state.counters["in_view_at_end"] = benchmark::Counter(inViewAtEnd / it);
    state.counters["ms_per_frame"] = benchmark::Counter(1000.0 * seconds / frames);
}
BENCHMARK(BM_HundredEnemiesInView)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace hl
