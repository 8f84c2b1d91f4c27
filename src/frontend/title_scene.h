#pragma once
// The title scene "mainmenu". Until the full front end (title art, main menu, options) is in, it shows the
// game's name so that every road that ends at the title leads somewhere real.

namespace hl {
void RegisterTitleScene();
}
