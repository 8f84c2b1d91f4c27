#include "stage/run_ghost.h"

#include "frame/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "stage/best_runs.h"
#include "stage/run_recorder.h"
#include "stage/run_watch.h"
#include "state/user_data.h"

namespace hl {

void RunGhost::beforeFrame(World& world) {
    if (world.sceneGeneration() == generation_) return;
    generation_ = world.sceneGeneration();
    run_.reset();
    ghost_ = {};
    next_ = 0;
    if (ParseLevelName(world.sceneName())) begin();
}

void RunGhost::begin() {
    const RunRecorder* recorder = world_.subsystem<RunRecorder>();
    if (!recorder || !recorder->recording() || !UserData().LoadGhost() || run_watch::watching()) return;
    run_ = best_runs::load(*ParseLevelName(world_.sceneName()));
    if (!run_ || run_->poses.empty()) {
        run_.reset();
        return;
    }
    GameObject& ghost = world_.createObject("Ghost");
    auto* sprite = ghost.addComponent<SpriteRenderer>();
    sprite->color = {1, 1, 1, kAlpha};
    sprite->sortingOrder = 4;  // behind the runner, before what the runner passes
    sprite->setEnabled(false);
    ghost_ = Ref<GameObject>(&ghost);
}

void RunGhost::afterFrame(World& world) {
    GameObject* ghost = ghost_.get();
    const RunRecorder* recorder = world.subsystem<RunRecorder>();
    if (!ghost || !run_ || !recorder) return;
    auto* sprite = ghost->getComponent<SpriteRenderer>();
    const uint64_t frame = recorder->runFrame();
    // The poses come in frame order; the last one at or before this frame is the one shown.
    const auto& poses = run_->poses;
    while (next_ < poses.size() && poses[next_].frame <= frame) ++next_;
    if (next_ == 0 || (next_ == poses.size() && frame > run_->frames)) {
        sprite->setEnabled(false);  // not started yet, or past its flag: the ghost has finished
        return;
    }
    const RunnerPose& p = poses[next_ - 1];
    sprite->setEnabled(p.shown);
    if (!p.shown) return;
    ghost->transform().setPosition({p.position.x, p.position.y, 0});
    ghost->transform().setLocalScale({p.scale.x, p.scale.y, 1});
    sprite->sprite = p.sprite;
}

}  // namespace hl
