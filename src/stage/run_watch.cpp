#include "stage/run_watch.h"

#include "frame/random.h"
#include "platform/input/input_actions.h"
#include "platform/input/input_system.h"
#include "platform/render/enabled_list.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_system.h"
#include "stage/best_runs.h"
#include "stage/loading.h"
#include "stage/stage_rules.h"
#include "state/key_value_store.h"
#include "state/speed_run.h"
#include "state/user_data.h"

namespace hl {
namespace {

// Over the level's display, under the pause panel's veil (which the run may open).
constexpr int kBarDepth = 60;

bool isGameControl(std::string_view name) {
    return name == control::Left || name == control::Right || name == control::Jump || name == control::Pause;
}

}  // namespace

RunWatch::RunWatch(World& world) : world_(world) {}

RunWatch* RunWatch::of(World& world) {
    return world.subsystem<RunWatch>();
}

bool RunWatch::watch(LevelId level) {
    std::optional<KeptRun> run = best_runs::load(level);
    if (!run) return false;
    KeyValueStore& store = KeyValueStore::shared();
    store.endScratch();  // a restart starts again from the record as the player left it
    store.beginScratch();
    run_ = std::move(run);
    fast_ = false;
    start();
    return true;
}

void RunWatch::start() {
    // As `--level W-L --replay FILE --seed N` plays it: the record names the level, the stream starts at
    // the run's seed, and the loading screen's first frame is the run's frame 1.
    UserData user;
    user.SetCurrentWorld(run_->level.world);
    user.SetCurrentLevel(run_->level.level);
    // Watched as a run of its own: the timer's game time is the watched level's, not the player's run so
    // far with the watched level added to it.
    user.SetTotalTime(0);
    SpeedRunRecord().SetAssists({});  // a best run is never assisted; it plays as it was made
    Random::seed(run_->seed);
    loading::str = LevelSceneName(run_->level.world, run_->level.level);
    world_.time().timeScale = 1;
    world_.loadScene(scene::Loading);
    generation_ = world_.sceneGeneration();
    loadingSeen_ = false;  // the inputs start with the loading screen, at the end of this frame or the next
    paused_ = false;
    world_.time().framesPerTick = fast_ ? 2 : 1;
    if (InputSystem* input = world_.subsystem<InputSystem>()) {
        input->releaseAll();
        input->setTimelineOnly(true);
        input->play({});
    }
}

void RunWatch::stop() {
    run_.reset();
    paused_ = fast_ = false;
    pendingPause_ = pendingFast_ = pendingRestart_ = pendingBack_ = false;
    world_.time().framesPerTick = 1;
    if (InputSystem* input = world_.subsystem<InputSystem>()) {
        input->play({});
        input->setTimelineOnly(false);
    }
    KeyValueStore::shared().endScratch();
}

void RunWatch::playFromNow() {
    InputSystem* input = world_.subsystem<InputSystem>();
    if (!input || !run_) return;
    // Steps of frames already played are not played again: the input system has run this frame's.
    const uint64_t now = world_.time().frameCount;
    InputTimeline rest;
    for (const InputStep& s : run_->inputs.steps)
        if (offset_ + s.frame > now) rest.add(offset_ + s.frame, s.press, s.control);
    input->play(std::move(rest));
}

void RunWatch::beforeFrame(World& world) {
    if (!run_) return;
    if (world.sceneGeneration() != generation_) {
        generation_ = world.sceneGeneration();
        const bool level = ParseLevelName(world.sceneName()).has_value();
        if (!level && world.sceneName() != scene::Loading) {
            stop();  // the run's own pause panel went home, or the game moved on
            return;
        }
        if (!level && !loadingSeen_) {
            // Built at the end of the last frame: that frame is the run's frame 0, as for the recorder.
            loadingSeen_ = true;
            offset_ = world.time().frameCount - 1;
            playFromNow();
        }
        if (level) buildBar();
    }
    // The level's controls stay where the run presses them, out of the pointers' reach.
    for (UIControl* c : EnabledList<UIControl>::all()) {
        if (&c->behaviour().world() != &world || !isGameControl(c->controlName)) continue;
        c->pointerTarget = false;
        // The arrows and jump hide themselves (ControlLook); the pause button in its corner is hidden here.
        GameObject& go = c->behaviour().gameObject();
        if (go.name() == "Pause")
            if (auto* b = go.getComponent<Button>()) b->defaultColor.a = 0;  // its look follows this each frame
    }

    Time& t = world.time();
    if (pendingBack_) {
        stop();
        t.timeScale = 1;
        world.loadScene(scene::MainMenu);
        return;
    }
    if (pendingRestart_) {
        pendingRestart_ = pendingPause_ = false;
        start();
        return;
    }
    if (pendingFast_) {
        pendingFast_ = false;
        fast_ = !fast_;
        t.framesPerTick = fast_ ? 2 : 1;
    }
    if (pendingPause_) {
        pendingPause_ = false;
        if (!paused_) {
            paused_ = true;
            pausedAt_ = t.frameCount;
            heldScale_ = t.timeScale;
            t.timeScale = 0;
            if (InputSystem* input = world.subsystem<InputSystem>()) input->play({});
        } else {
            paused_ = false;
            t.timeScale = heldScale_;
            offset_ += t.frameCount - pausedAt_;
            playFromNow();
        }
    }
    // A level rule that sets its own time scale during the pause (the clear's) gets it when play goes on.
    if (paused_ && t.timeScale != 0) {
        heldScale_ = t.timeScale;
        t.timeScale = 0;
    }
    showState();
}

void RunWatch::buildBar() {
    using namespace widgets;
    // On the level's own canvas, in the middle of the screen whatever its size (the stage UI's centre).
    GameObject* centre = nullptr;
    for (GameObject* go : world_.allObjects())
        if (go->name() == "Centre" && go->transform().parent() &&
            go->transform().parent()->gameObject().name() == "Camera2D")
            centre = go;
    // Low on the screen and inside the level's picture: the buttons end just above the black bar below it
    // (40 canvas units at 16:9 and on a 19.5:9 phone alike).
    GameObject& bar = Node(world_, centre, "WatchBar", {0, -280});
    bar_ = Ref<GameObject>(&bar);
    const auto button = [&](const char* name, float x, const char* caption, void (RunWatch::*request)()) {
        Button& b = CaptionButton(world_, &bar, name, {x, 0}, caption, "ui_button", 2, kBarDepth);
        b.onClick.add([this, request] { (this->*request)(); });
        return &b;
    };
    Button* pause = button("WatchPauseBtn", -330, "PAUSE", &RunWatch::requestPause);
    button("WatchFastBtn", -110, "2X", &RunWatch::requestFast);
    button("WatchRestartBtn", 110, "RESTART", &RunWatch::requestRestart);
    Button* back = button("WatchBackBtn", 330, "BACK", &RunWatch::requestBack);
    back->controlName = std::string(control::Back);  // Escape, Backspace, B
    Text(world_, &bar, "WatchTitle", {0, 540},
         "BEST RUN  " + LevelSceneName(run_->level.world, run_->level.level) + "  " + FormatLevelTime(run_->time),
         3, kGold, kBarDepth);
    // Keys and pads work the bar from the start: the focus waits on PAUSE.
    if (UISystem* ui = UISystem::of(world_)) ui->focus().set(pause);
}

void RunWatch::showState() {
    if (!bar_) return;
    if (GameObject* p = world_.find("WatchBar/WatchPauseBtn"))
        if (Button* b = p->getComponent<Button>())
            if (Label* caption = widgets::CaptionOf(*b)) caption->setText(paused_ ? "PLAY" : "PAUSE");
    if (GameObject* f = world_.find("WatchBar/WatchFastBtn"))
        if (Button* b = f->getComponent<Button>())
            if (Label* caption = widgets::CaptionOf(*b)) caption->setText(fast_ ? "1X" : "2X");
}

namespace run_watch {
bool watching() {
    World* w = World::current();
    RunWatch* watch = w ? RunWatch::of(*w) : nullptr;
    return watch && watch->watching();
}
}  // namespace run_watch

}  // namespace hl
