#pragma once
// The front-end scenes: the title "mainmenu", the main menu "gamemenuscene", the game-over screen
// "gameover", the ending "ending" and the credits "credits".

#include <string>
#include <vector>

namespace hl {
/// Registers every front-end scene (the title among them).
void RegisterTitleScene();
/// The materials the title shows on its first frame (its backdrop), to be painted before it opens.
std::vector<std::string> TitleMaterials();
}  // namespace hl
