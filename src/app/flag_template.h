#pragma once
// The goal flag that level files place by the template name "flag": the stage's Flag script on a waving flag,
// with a trigger that runs from the ground to the top of the view, so that jumping over the pole still
// reaches the goal.

#include <string_view>

#include "levels/level_file.h"

namespace hl {

inline constexpr std::string_view kFlagTemplate = kGoalTemplate;

/// Registers the template (again is harmless).
void RegisterFlagTemplate();

}  // namespace hl
