#include "app/run_verify.h"

#include <cmath>
#include <cstdio>

#include "app/game.h"
#include "frame/events.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "game/messages.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/render/sprite_library.h"
#include "platform/backend/headless_backend.h"
#include "platform/input/input_system.h"
#include "stage/best_runs.h"
#include "stage/manager.h"
#include "stage/run_assists.h"
#include "stage/run_recorder.h"
#include "stage/stage_rules.h"
#include "state/key_value_store.h"
#include "state/run_state.h"
#include "state/speed_run.h"
#include "state/user_data.h"

namespace hl {
namespace {

// Frames allowed past the flag frame the file names before the run counts as not clearing.
constexpr uint64_t kSlackFrames = 120;

std::string timeText(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", seconds);
    return FormatLevelTime(seconds) + " (" + buf + ")";
}

}  // namespace

RunVerdict VerifyRun(const std::filesystem::path& file, const std::filesystem::path& assets) {
    RunVerdict v;
    v.file = file.string();
    std::string error;
    const std::optional<KeptRun> run = best_runs::read(file, error);
    if (!run) {
        v.message = "refused: " + error;
        return v;
    }
    v.level = LevelSceneName(run->level.world, run->level.level);
    v.assisted = !run->assists.empty();

    // The level as `--level W-L --replay FILE --seed N` opens it: a started game, the level in the record.
    ResetRunState();
    KeyValueStore::shared().DeleteAll();
    UserData user;
    user.Init();
    user.SetFirstRun();
    // Played as it was made: a slower game, extra hearts or no countdown change what the same inputs do.
    SpeedRunRecord().SetAssists(AssistsNamed(run->assists).value_or(Assists{}));
    Random::seed(run->seed);
    bool cleared = false, lost = false;
    GameEvents::setSink([&](const std::string& e) {
        cleared |= e.rfind("stage clear", 0) == 0 || e.rfind("all clear", 0) == 0;
        lost |= e.rfind("life lost", 0) == 0;
    });
    static AudioClips* clips = new AudioClips(assets);  // the clips' lengths time some rules; read once
    float time = 0;
    {
        World world;
        SetUpGame(world, {clips});
        world.subsystem<RunRecorder>()->keepClears = false;  // played again to judge, not a new clear
        HeadlessBackend backend{HeadlessOptions{{1280, 720}, false}};
        backend.attach(world);
        Options o;
        o.level = v.level;
        OpenFirstScene(world, o);
        world.subsystem<InputSystem>()->play(run->inputs);
        const uint64_t last = run->frames + kSlackFrames;
        while (!cleared && !lost && world.time().frameCount < last) hl::run(world, backend, 1);
        if (GameObject* gm = world.find(objname::GameManager))
            if (const auto* m = gm->getComponent<manager>()) time = m->currentTime;
        backend.detach();
    }
    GameEvents::setSink({});
    v.time = time;
    if (!cleared) {
        v.kind = RunVerdict::Kind::DoesNotClear;
        v.message = "refused: " + v.file + ": does not clear " + v.level +
                    (lost ? " (a life is lost on the way)" : " (the runner never reaches the flag)");
    } else if (std::fabs(time - run->time) > 1e-3f) {
        v.kind = RunVerdict::Kind::WrongTime;
        v.message = "refused: " + v.file + ": clears " + v.level + " in " + timeText(time) + ", not in the " +
                    timeText(run->time) + " its file gives";
    } else {
        v.kind = RunVerdict::Kind::Clears;
        v.message = v.file + ": clears " + v.level + " in " + timeText(time) +
                    (v.assisted ? ", with assists (no run for a board)" : "");
    }
    return v;
}

int RunVerify(const std::vector<std::string>& files, const std::filesystem::path& assets) {
    // Sprites size the renderers whose sight wakes objects, so the art is the game's own.
    SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets.string())));
    // One line per run on standard output; the game's own log lines would only bury them.
    Log::setEcho(false);
    int code = 0;
    for (const std::string& f : files) {
        const RunVerdict v = VerifyRun(f, assets);
        std::printf("%s\n", v.message.c_str());
        if (!v.ok()) code = 1;
    }
    std::fflush(stdout);
    return code;
}

}  // namespace hl
