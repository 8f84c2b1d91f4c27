#pragma once
// The front-end scenes: the title "mainmenu", the main menu "gamemenuscene", the game-over screen
// "gameover", the ending "ending" and the credits "credits".

namespace hl {
/// Registers every front-end scene (the title among them).
void RegisterTitleScene();
}  // namespace hl
