#include "app/level_watch.h"

#include <algorithm>
#include <system_error>

#include "frame/log.h"
#include "game/messages.h"
#include "frame/world.h"
#include "levels/level_builder.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_anchor.h"
#include "player/player.h"
#include "player/player_water.h"
#include "stage/manager.h"

namespace hl {
namespace {

// The look is cheap (one stat), but a save is often two writes in a row: a quarter second lets both land.
constexpr double kLookEvery = 0.25;
// At most this many messages on screen; the rest are in the log.
constexpr size_t kShownErrors = 4;

manager* stageManager(World& w) {
    GameObject* gm = w.find(objname::GameManager);
    return gm ? gm->getComponent<manager>() : nullptr;
}

}  // namespace

LevelWatch::LevelWatch(World& world, LevelId level)
    : world_(world), level_(level), path_(LevelFiles::pathFor(level.world, level.level)) {
    std::string error;
    LevelFiles::read(path_, lastText_, error);  // the text the level was first built from
    std::error_code ec;
    lastTime_ = std::filesystem::last_write_time(path_, ec);
}

bool LevelWatch::changed() {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(path_, ec);
    if (ec || t == lastTime_) return false;
    lastTime_ = t;
    return true;
}

bool LevelWatch::poll(double realSeconds) {
    sinceLook_ += realSeconds;
    if (sinceLook_ < kLookEvery) return false;
    sinceLook_ = 0;
    if (!changed()) return false;
    std::string text, error;
    if (!LevelFiles::read(path_, text, error)) {
        show(error);
        return false;
    }
    if (text == lastText_ && shown_.empty()) return false;
    std::vector<std::string> problems = CheckLevelFile(world_, path_);
    // A legend letter used many times reports its one fault as often: show each message once.
    std::vector<std::string> unique;
    for (std::string& p : problems)
        if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(std::move(p));
    problems = std::move(unique);
    if (!problems.empty()) {
        std::string all = "the edit is not used; the last good level runs on:";
        for (size_t i = 0; i < problems.size() && i < kShownErrors; ++i) all += "\n" + problems[i];
        if (problems.size() > kShownErrors)
            all += "\n(" + std::to_string(problems.size() - kShownErrors) + " more)";
        for (const std::string& p : problems) Log::error(p);
        show(all);
        return false;
    }
    lastText_ = std::move(text);
    show("");
    rebuild();
    return true;
}

void LevelWatch::rebuild() {
    const std::string scene = LevelSceneName(level_.world, level_.level);
    // Where the runner stands, when it stands somewhere worth going on from.
    std::optional<Vec3> at;
    if (world_.sceneName() == scene) {
        manager* m = stageManager(world_);
        GameObject* p = world_.find(objname::Player);
        // The runner or the swimmer: both scripts say the same of a player that is gone or done.
        auto standing = [](const auto* s) { return s && !s->crash && !s->isArrive; };
        const bool alive = p && (standing(p->getComponent<Player>()) || standing(p->getComponent<PlayerWater>()));
        if (m && m->playing() && alive && p->transform().position().y > 0) at = p->transform().position();
    }
    world_.loadSceneNow(scene);
    ++rebuilds_;
    if (world_.sceneName() != scene) return;  // it did not build after all (the file changed again)
    // The ready panel would hide the edit for 2.5 s: run it through now, without showing its frames.
    for (int i = 0; i < 400; ++i) {
        manager* m = stageManager(world_);
        if (!m || m->playing()) break;
        world_.frame(1.0f / 60.0f);
    }
    // Only now: the level puts the player on its start when its first frame runs.
    if (at) {
        if (GameObject* p = world_.find(objname::Player)) p->transform().setPosition(*at);
    }
}

void LevelWatch::show(const std::string& text) {
    shown_ = text;
    Label* lb = overlay_.get();
    if (!lb) {
        if (text.empty()) return;
        GameObject& go = world_.createObject("LevelWatchMessage");
        go.setLayer(kUILayer);
        world_.keepAcrossLoads(go);
        auto* anchor = go.addComponent<UIAnchor>();
        anchor->side = UIPivot::TopLeft;
        anchor->offset = {24, -130};
        lb = go.addComponent<Label>();
        lb->pivot = UIPivot::TopLeft;
        lb->alignment = TextAlignment::Left;
        lb->fontScale = 2;
        lb->depth = 5000;  // over every panel and the black cover
        lb->color = {1.0f, 0.45f, 0.35f, 1};
        lb->outlineColor = {0.10f, 0.06f, 0.19f, 1};
        overlay_ = lb;
    }
    lb->setText(text);
    lb->gameObject().setActive(!text.empty());
}

}  // namespace hl
