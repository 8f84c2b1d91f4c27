#pragma once
// What a player sees when a level cannot be opened (its file missing or broken): a plain message saying
// which level and why, and a way back to the main menu, instead of a silent drop to the title.

#include <string>

#include "frame/world.h"
#include "game/scene_names.h"

namespace hl {

/// Builds the message screen into the scene being loaded. `reason` is the first error the level gave.
void ShowLevelUnavailable(World& w, LevelId id, const std::string& reason);

}  // namespace hl
