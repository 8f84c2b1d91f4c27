// A level crowded with moving platforms and turning hazards, all in view at once, simulated headless with
// every subsystem of the game: what 200 of them cost a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "frame/events.h"
#include "frame/log.h"
#include "frame/world.h"
#include "level_setup.h"
#include "objects/Object1.h"
#include "objects/Object2.h"
#include "objects/Object4.h"
#include "objects/Object6.h"
#include "platform/render/sprite_renderer.h"
#include "state/run_state.h"

namespace hl {
namespace {

// `count` objects of the kinds that move by themselves, packed into the first view (18 x 10 cells).
std::string CrowdedLevel(int count) {
    struct Kind {
        const char* templ;
        const char* fields;
    };
    const Kind kinds[] = {
        {"platform_swing", "vertical_mode=false high_bound=0.3 low_bound=0.3"},
        {"platform_lift", "repeatMode=true y_speed=0.4"},
        {"platform_track", "w_distance=0.2 h_distance=0.2 speed=0.4 isDelay=false"},
        {"platform_wheel", ""},
        {"platform_pendulum", ""},
        {"firebar", ""},
    };
    // The runner stands in the middle of the view, under the crowd (which hangs no lower than its head).
    std::string text = "world 8\nlevel 1\nstart 9,2\ngrid\n" + std::string(60, '.') + "\n" +
                       std::string(60, '#') + "\n" + std::string(60, '#') + "\nend\nobjects\n";
    for (int i = 0; i < count; ++i) {
        const Kind& k = kinds[i % 6];
        // Twenty columns either side of the runner's, clear of it by a lift's width: nothing carries it off
        // and the camera, which follows it, keeps the whole crowd in the picture.
        const int column = i % 20;
        const float x = column < 11 ? 0.5f + float(column) * 0.7f : 11.3f + float(column - 11) * 0.7f;
        const float y = 6.0f + float(i / 20) * 0.35f;
        text += std::string("  ") + k.templ + " at " + std::to_string(x) + "," + std::to_string(y) + " " +
                k.fields + "\n";
    }
    return text + "  flag at 58,2 pivot=bottom\nend\n";
}

void BM_PlatformsInView(benchmark::State& state) {
    const int count = int(state.range(0));
    Log::setEcho(false);
    GameEvents::setSink([](const std::string&) {});
    BenchLevelFolder folder("hl_bench_platforms", 8, 1, CrowdedLevel(count));
    BenchGame game(8, 1, false);
    // Through the loading screen and the ready panel: the level is running when the stage manager says so.
    game.startPlaying(1200);
    World* world = &game.world();
    // Moving objects of the level, and how many of them the camera shows (endless lifts spend a moment out of
    // the picture as they wrap round, the rest stays in view).
    int moving = 0;
    auto movingInView = [&] {
        int n = 0;
        moving = 0;
        for (GameObject* go : world->allObjects()) {
            if (!go->activeInHierarchy() || !(go->getComponent<Object1>() || go->getComponent<Object2>() ||
                                              go->getComponent<Object4>() || go->getComponent<Object6>()))
                continue;
            ++moving;
            for (SpriteRenderer* r : go->getComponentsInChildren<SpriteRenderer>())
                if (r->isVisible()) {
                    ++n;
                    break;
                }
        }
        return n;
    };
    const int inViewAtStart = movingInView();
    if (moving != count || inViewAtStart < count * 9 / 10) {
        state.SkipWithError(("the view shows " + std::to_string(inViewAtStart) + " of " +
                             std::to_string(moving) + " moving objects")
                                .c_str());
        return;
    }

    for (auto _ : state) game.frame();

    // A runner caught by the crowd would end the level, and the game over's pause would freeze it all.
    if (ManagerRunState::state == ManagerRunState::STATE::LOST) state.SkipWithError("the runner was lost");

    // The time reported is one frame's.
    state.counters["objects"] = benchmark::Counter(moving);
    state.counters["in_view"] = benchmark::Counter(movingInView());
    GameEvents::setSink({});
}
BENCHMARK(BM_PlatformsInView)->Arg(0)->Arg(200)->ArgName("objects")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl
