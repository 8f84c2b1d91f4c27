#include "stage/run_recorder.h"

#include "frame/events.h"
#include "frame/game_object.h"
#include "frame/random.h"
#include "game/messages.h"
#include "levels/level_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_control.h"
#include "stage/best_runs.h"
#include "stage/game_version.h"
#include "stage/run_assists.h"
#include "stage/run_watch.h"
#include "stage/stage_rules.h"

namespace hl {

RunRecorder::RunRecorder(World& world) : world_(world) {
    UIControl::addObserver(this, [this](UIControl& c, bool held) {
        if (!recording_ || c.controlName.empty() || &c.behaviour().world() != &world_) return;
        inputs_.add(runFrame(), held, c.controlName);
    });
}

RunRecorder::~RunRecorder() {
    UIControl::removeObserver(this);
}

uint64_t RunRecorder::runFrame() const {
    return recording_ ? world_.time().frameCount - origin_ : 0;
}

void RunRecorder::begin() {
    // The loading screen is built at the end of a frame (or before the first): that frame is the origin,
    // so the next one is the run's frame 1, as it is for `--level W-L --replay FILE`.
    origin_ = world_.time().frameCount - 1;
    recording_ = true;
    inputs_ = {};
    poses_.clear();
    last_ = {};
}

void RunRecorder::beforeFrame(World& world) {
    if (world.sceneGeneration() == generation_) return;
    generation_ = world.sceneGeneration();
    if (world.sceneName() == scene::Loading) begin();
    else if (!ParseLevelName(world.sceneName())) recording_ = false;  // a level follows its loading screen
}

void RunRecorder::afterFrame(World& world) {
    if (!recording_ || !ParseLevelName(world.sceneName())) return;
    GameObject* player = world.find(objname::Player);
    SpriteRenderer* sprite = player ? player->getComponentInChildren<SpriteRenderer>() : nullptr;
    RunnerPose pose;  // an unshown pose keeps the defaults
    pose.shown = sprite && sprite->enabled() && !sprite->sprite->empty();
    if (pose.shown) {
        const Vec3 at = sprite->transform().position();
        const Vec3 scale = sprite->transform().lossyScale();
        pose.position = {at.x, at.y};
        pose.scale = {sprite->flipX ? -scale.x : scale.x, sprite->flipY ? -scale.y : scale.y};
    }
    // The file keeps changes only; most frames change nothing, so the sprite's name is compared where it is
    // and copied only into a pose that is kept.
    const std::string& name = pose.shown ? sprite->sprite.get() : pose.sprite;
    if (!poses_.empty() && last_.shown == pose.shown && last_.position == pose.position &&
        last_.scale == pose.scale && last_.sprite == name)
        return;
    pose.frame = runFrame();
    if (pose.shown) pose.sprite = name;
    poses_.push_back(pose);
    last_ = pose;
}

KeptRun RunRecorder::cleared(LevelId level, float time) const {
    KeptRun run;
    run.version = kGameVersion;
    run.level = level;
    run.seed = Random::lastSeed();
    run.time = time;
    run.frames = runFrame();
    run.assists = AssistsInUse();
    run.inputs = inputs_;
    run.poses = poses_;
    return run;
}

void KeepClearedRun(World& world, float levelTime) {
    RunRecorder* recorder = world.subsystem<RunRecorder>();
    const std::optional<LevelId> level = ParseLevelName(world.sceneName());
    if (!recorder || !recorder->keepClears || !recorder->recording() || !level || run_watch::watching()) return;
    KeptRun run = recorder->cleared(*level, levelTime);
    std::string text, error;
    if (LevelFiles::read(LevelFiles::pathFor(level->world, level->level), text, error))
        run.levelFile = LevelFingerprint(text);
    best_runs::keepForAttempt(run);
    if (best_runs::offer(run)) GameEvents::emit("best run kept", world.sceneName() + " in " + FormatLevelTime(levelTime));
}

}  // namespace hl
