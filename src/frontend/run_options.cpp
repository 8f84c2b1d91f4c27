/*
 * Builds and drives two menu pieces: a switch that stores the ghost setting as 1 or 0, and a row
 * that picks a kept run and starts watching it. The row gathers its levels once, on start; the
 * arrows, the caption and the watch sequence then share that list and the picked index.
 */
#include "frontend/run_options.h"

#include "frame/world.h"
#include "game/messages.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/tweens.h"
#include "stage/best_runs.h"
#include "stage/run_watch.h"
#include "stage/stage_rules.h"
#include "state/user_data.h"

namespace hl {

void GhostOption::onStart() {
    Toggle* t = ghostToggle.get();
    if (!t) return;
    // Filling the switch must not write the record: the set is silent, and the listener is added
    // only afterwards.
    t->set(UserData().LoadGhost(), false);
    t->onChange.add(*this, [t] { UserData().SetGhost(t->value ? 1 : 0); });
}

void WatchRow::onStart() {
    for (int w = 1; w <= kWorldCount; ++w)
        for (int l = 1; l <= kLevelsPerWorld; ++l)
            if (best_runs::bestTime({w, l})) levels_.push_back({w, l});
    // Leaving here, before any handler is added, keeps the modulo and the indexing below away from
    // an empty list.
    if (levels_.empty()) {
        gameObject().setActive(false);
        return;
    }
    // The latest level with a run at or before the one the record is at: most often the one just cleared.
    const UserData user;
    // World and level become one number that sorts in play order: 2-3 gives 203. With runs for
    // 1-2, 2-1 and 3-1 (102, 201, 301) the scan stops raising picked_ at index 1. If every run
    // lies later, picked_ stays 0, the first level.
    const int at = user.LoadCurrentWorld() * 100 + user.LoadCurrentLevel();
    for (size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i].world * 100 + levels_[i].level <= at) picked_ = i;
    // The size is added before subtracting because the index is unsigned: with three levels, 0
    // becomes (0 + 3 - 1) % 3 = 2.
    if (prevBtn) prevBtn->onClick.add(*this, [this] { picked_ = (picked_ + levels_.size() - 1) % levels_.size(); show(); });
    if (nextBtn) nextBtn->onClick.add(*this, [this] { picked_ = (picked_ + 1) % levels_.size(); show(); });
    if (watchBtn) watchBtn->onClick.add(*this, [this] { startSequence(WaitWatch()); });
    show();
}

void WatchRow::show() {
    if (!watchBtn) return;
    const LevelId id = levels_[picked_];
    if (Label* caption = widgets::CaptionOf(*watchBtn))
        caption->setText("WATCH " + LevelSceneName(id.world, id.level));
    const bool many = levels_.size() > 1;
    if (prevBtn) prevBtn->gameObject().setActive(many);
    if (nextBtn) nextBtn->gameObject().setActive(many);
}

Sequence WatchRow::WaitWatch() {
    if (watchBtn) watchBtn->isEnabled = false;  // one press, one watch
    // As the START button leaves: the menu music goes, the screen fades, the level's own music plays.
    if (GameObject* bgm = world().find(objname::bgm_obj)) world().destroy(bgm);
    Tween::FadeOut(world(), 0.5f);
    // The same half second as the fade, so the level is not started before the screen is dark.
    co_await wait(0.5f);
    if (RunWatch* watch = RunWatch::of(world()); !watch || !watch->watch(levels_[picked_])) {
        Tween::FadeIn(world(), 0.5f);  // the run went away meanwhile (the log says why)
        if (watchBtn) watchBtn->isEnabled = true;
    }
}

void BuildRunOptions(World& w, GameObject& options, GameObject& main) {
    using namespace widgets;
    Text(w, &options, "GhostName", {-200, -30}, "GHOST", 3, kInk, 2);
    Toggle& ghost = Switch(w, &options, "GhostToggle", {-60, -30}, 2);
    options.addComponent<GhostOption>()->ghostToggle = &ghost;

    GameObject& row = Node(w, &main, "WatchRow", {-530, -225});
    auto* watch = row.addComponent<WatchRow>();
    watch->watchBtn = &CaptionButton(w, &row, "WatchBtn", {0, 0}, "WATCH 1-1", "ui_button", 2, 2, "ui_icon_play");
    watch->prevBtn = &CaptionButton(w, &row, "PrevRunBtn", {-150, 0}, "", "ui_icon_back", 1, 2);
    watch->nextBtn = &CaptionButton(w, &row, "NextRunBtn", {150, 0}, "", "ui_icon_next", 1, 2);
}

}  // namespace hl
