#pragma once
// Registers the scenes of the stage flow: the loading screen and one scene per level, "1-1" to "8-10".

namespace hl {
void RegisterStageScenes();
}
