#pragma once
// The scenes around the levels besides the title: "gamemenuscene", "gameover", "ending" and "credits".

namespace hl {
void RegisterMenuScene();
void RegisterGameOverScene();
void RegisterEndingScene();
void RegisterCreditsScene();
/// All four.
void RegisterFrontEndScenes();
}  // namespace hl
