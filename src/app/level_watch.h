#pragma once
// heartleap --level W-L --watch: the level file is looked at a few times a second while the game runs in
// its window. When it has changed and reads cleanly, the level is built again and the runner put back where
// it stood (at the start when it stood nowhere useful: dead, fallen, the level over), with the ready panel
// passed at once, so an edit is on screen within a second of saving it. An edit that does not read keeps the
// last good level running and shows its file:line:column messages at the top of the screen until the file
// is mended.

#include <filesystem>
#include <string>
#include <vector>

#include "frame/ref.h"
#include "game/scene_names.h"

namespace hl {

class World;
class GameObject;
class Label;

class LevelWatch {
  public:
    LevelWatch(World& world, LevelId level);

    /// Call once a frame; returns true when it rebuilt the level.
    bool poll(double realSeconds);

    /// What the overlay shows now ("" when the file is good).
    const std::string& shownError() const { return shown_; }
    int rebuilds() const { return rebuilds_; }

  private:
    bool changed();
    void rebuild();
    void show(const std::string& text);

    World& world_;
    LevelId level_;
    std::filesystem::path path_;
    std::string lastText_;
    std::filesystem::file_time_type lastTime_{};
    double sinceLook_ = 0;
    std::string shown_;
    Ref<Label> overlay_;
    int rebuilds_ = 0;
};

}  // namespace hl
