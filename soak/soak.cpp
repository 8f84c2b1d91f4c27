// heartleap_soak MINUTES ASSETS LEVELS SAVE_FOLDER: the whole game, headless, in one process, for MINUTES:
// every shipped level along its shipped replay through the loading screen, then the title and the main menu,
// round and round. At each return to the menu the live objects and frame hooks
// must be back to their count at the first one, a replay must still clear its level, and the resident memory
// must not keep growing. Prints one line per round and a summary; exits 1 on any of those faults (the
// sanitizers abort by themselves).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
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
#include "platform/input/input_timeline.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/ui_system.h"
#include "game/scene_names.h"
#include "state/key_value_store.h"
#include "state/run_state.h"
#include "state/user_data.h"

namespace {

namespace fs = std::filesystem;
using namespace hl;

struct Replay {
    LevelId id;
    std::string name;
    InputTimeline timeline;
};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct Census {
    size_t objects = 0, hooks = 0;
    bool operator==(const Census&) const = default;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: heartleap_soak MINUTES ASSETS LEVELS SAVE_FOLDER\n");
        return 2;
    }
    const double minutes = std::atof(argv[1]);
    const std::string assets = argv[2];
    const fs::path levels = argv[3];

    std::vector<Replay> replays;
    for (const auto& entry : fs::directory_iterator(levels)) {
        if (entry.path().extension() != ".run") continue;
        Replay r;
        r.name = entry.path().stem().string();
        const auto id = ParseLevelName(r.name);
        std::vector<std::string> bad;
        std::string error;
        if (!id || !InputTimeline::load(entry.path().string(), r.timeline, bad, &error) || !bad.empty()) {
            std::fprintf(stderr, "soak: %s: not a usable replay %s\n", entry.path().c_str(), error.c_str());
            return 1;
        }
        r.id = *id;
        replays.push_back(std::move(r));
    }
    std::sort(replays.begin(), replays.end(), [](const Replay& a, const Replay& b) { return a.name < b.name; });
    if (replays.empty()) {
        std::fprintf(stderr, "soak: no replays in %s\n", levels.c_str());
        return 1;
    }

    Log::setEcho(false);
    std::vector<std::string> events;
    GameEvents::setSink([&](const std::string& e) { events.push_back(e); });
    LevelFiles::setFolder(levels);
    SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets)));
    AudioClips clips(assets);
    // A real save folder, so the saves of every clear are soaked too.
    KeyValueStore::shared().open(argv[4]);
    if (KeyValueStore::shared().readOnly()) {
        std::fprintf(stderr, "soak: the save folder %s is in use\n", argv[4]);
        return 1;
    }
    Random::seed(1);

    // One world per level, as `heartleap --level W-L --replay W-L.run` plays it: a replay holds to the frame
    // only from the state it was recorded in (the physics steps' phase against the frames included). Within
    // that world the game then goes back to the menu, as it does after a clear.
    struct Game {
        World world;
        InputSystem* input = nullptr;
        HeadlessBackend backend;
        explicit Game(AudioClips& clips) {
            SetUpGame(world, {&clips});
            input = world.subsystem<InputSystem>();
            backend.attach(world);
        }
        ~Game() { backend.detach(); }
        Census toMenu() {
            world.loadSceneNow(scene::Title);
            run(world, backend, 90);
            world.loadSceneNow(scene::MainMenu);
            run(world, backend, 60);
            return Census{world.objectCount(), world.frameHookCount()};
        }
    };

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const Census first = Game(clips).toMenu();
    std::vector<long> rss;
    int rounds = 0, plays = 0, faults = 0;
    long long frames = 0;
    std::printf("soak: %zu replays, menu at %zu objects and %zu frame hooks, %ld KiB resident\n", replays.size(),
                first.objects, first.hooks, residentKiB());
    while (elapsed() < minutes * 60) {
        for (const Replay& r : replays) {
            ResetRunState();
            Random::seed(1);
            UserData user;
            user.Init();
            user.SetFirstRun();
            Game game(clips);
            Options o;
            o.level = r.name;
            OpenFirstScene(game.world, o);
            events.clear();
            game.input->play(r.timeline);
            const int budget = int(r.timeline.steps.back().frame) + 600;
            bool cleared = false;
            for (int f = 0; f < budget && !cleared; ++f, ++frames) {
                run(game.world, game.backend, 1);
                // The last level ends the game with "all clear" in place of its "stage clear".
                cleared = std::any_of(events.begin(), events.end(), [](const std::string& e) {
                    return e.starts_with("stage clear") || e.starts_with("all clear");
                });
            }
            run(game.world, game.backend, 120);  // the clear panel plays out
            frames += 120;
            ++plays;
            if (!cleared) {
                std::printf("soak: FAULT: round %d, the replay of %s no longer clears it\n", rounds + 1, r.name.c_str());
                for (const std::string& e : events) std::printf("soak:   event: %s\n", e.c_str());
                ++faults;
            }
            const Census back = game.toMenu();
            frames += 150;
            if (!(back == first)) {
                std::printf("soak: FAULT: round %d, after %s the menu has %zu objects and %zu frame hooks (first: %zu, %zu)\n",
                            rounds + 1, r.name.c_str(), back.objects, back.hooks, first.objects, first.hooks);
                ++faults;
            }
            Log::clearCaptured();  // the capture keeps every line; the soak must not grow it without end
        }
        ++rounds;
        rss.push_back(residentKiB());
        std::printf("soak: round %d at %.0f s: %ld KiB resident\n", rounds, elapsed(), rss.back());
        std::fflush(stdout);
        if (faults) break;
    }

    // Growth that keeps on: every sample of the last third above every sample of the first third (the first
    // two rounds warm caches and are left out), by more than allocator noise.
    bool growing = false;
    if (rss.size() >= 8) {
        const size_t from = 2, third = (rss.size() - from) / 3;
        const long early = *std::max_element(rss.begin() + long(from), rss.begin() + long(from + third));
        const long late = *std::min_element(rss.end() - long(third), rss.end());
        growing = late > early + 16 * 1024;
        if (growing) {
            std::printf("soak: FAULT: memory keeps growing: at least %ld KiB in the last rounds, at most %ld KiB early on\n",
                        late, early);
            ++faults;
        }
    }
    std::printf("soak: %d rounds, %d levels played, %lld frames in %.0f s; resident %ld KiB after round 1, %ld KiB at the end, "
                "%ld KiB at most; %d fault%s\n",
                rounds, plays, frames, elapsed(), rss.empty() ? 0 : rss.front(), rss.empty() ? 0 : rss.back(),
                rss.empty() ? 0 : *std::max_element(rss.begin(), rss.end()), faults, faults == 1 ? "" : "s");
    return faults ? 1 : 0;
}
