#pragma once
// The level-data templates "pf_LevelData" and "pf_LevelData2": the fixed frame of every level (stage manager,
// player, camera, display, controls, sound-effects player) that StartManager copies into each level scene.

namespace hl {
void RegisterLevelDataTemplates();
}
