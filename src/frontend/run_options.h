#pragma once
// The main menu's part in the kept runs: the options' GHOST switch (the record's "Ghost"), and under the
// world picture a row to watch a level's best run: arrows to pick among the levels that have one, and a
// WATCH button. The row is hidden while no level has a kept run.

#include <vector>

#include "frame/script.h"
#include "game/scene_names.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

namespace hl {

class gamemenu;

class GhostOption final : public Script<GhostOption> {
  public:
    Ref<Toggle> ghostToggle;

    static void describe(ClassBuilder<GhostOption>& c) {
        c.name("GhostOption");
        c.field("ghostToggle", &GhostOption::ghostToggle);
    }
    void onStart() override;
};

class WatchRow final : public Script<WatchRow> {
  public:
    Ref<Button> watchBtn, prevBtn, nextBtn;

    static void describe(ClassBuilder<WatchRow>& c) {
        c.name("WatchRow");
        c.field("watchBtn", &WatchRow::watchBtn);
        c.field("prevBtn", &WatchRow::prevBtn);
        c.field("nextBtn", &WatchRow::nextBtn);
    }
    void onStart() override;

    /// The levels with a kept run, in play order, and the one picked.
    const std::vector<LevelId>& levels() const { return levels_; }
    size_t picked() const { return picked_; }

  private:
    void show();
    Sequence WaitWatch();
    std::vector<LevelId> levels_;
    size_t picked_ = 0;
};

/// Builds the ghost switch into the options panel `options` and the watch row under the world pictures of
/// the main panel `main`.
void BuildRunOptions(World& w, GameObject& options, GameObject& main);

}  // namespace hl
