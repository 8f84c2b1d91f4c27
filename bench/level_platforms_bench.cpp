// A level crowded with moving platforms and turning hazards, all in view at once, simulated headless with
// every subsystem of the game: what 200 of them cost a frame.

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
#include "levels/level_builder.h"
#include "objects/Object1.h"
#include "objects/Object2.h"
#include "objects/Object4.h"
#include "objects/Object6.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless_backend.h"
#include "platform/input/input_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"
#include "stage/manager.h"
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
    AudioClips& clips = Clips();
    Log::setEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "hl_bench_platforms";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "8-1.level") << CrowdedLevel(count);
    LevelFiles::setFolder(dir);

    ResetRunState();
    KeyValueStore::shared().DeleteAll();
    UserData user;
    user.Init();
    Random::seed(1);
    GameEvents::setSink([](const std::string&) {});
    auto world = std::make_unique<World>();
    SetUpGame(*world, {&clips});
    HeadlessBackend backend(HeadlessOptions{{1280, 720}, false});
    backend.attach(*world);
    user.SetCurrentWorld(8);
    user.SetCurrentLevel(1);
    Options options;
    options.level = "8-1";
    OpenFirstScene(*world, options);
    // Through the loading screen and the ready panel: the level is running when the stage manager says so.
    for (int i = 0; i < 1200; ++i) {
        GameObject* gm = world->find(objname::GameManager);
        manager* m = gm ? gm->getComponent<manager>() : nullptr;
        if (m && m->playing()) break;
        run(*world, backend, 1);
    }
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

    for (auto _ : state) run(*world, backend, 1);

    // A runner caught by the crowd would end the level, and the game over's pause would freeze it all.
    if (ManagerRunState::state == ManagerRunState::STATE::LOST) state.SkipWithError("the runner was lost");

    // The time reported is one frame's.
    state.counters["objects"] = benchmark::Counter(moving);
    state.counters["in_view"] = benchmark::Counter(movingInView());
    backend.detach();
    world.reset();
    GameEvents::setSink({});
    LevelFiles::setFolder({});
}
BENCHMARK(BM_PlatformsInView)->Arg(0)->Arg(200)->ArgName("objects")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl
