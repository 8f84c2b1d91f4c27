#pragma once
// The full-screen layer that the local services draw over the game (the sponsor screen, the leaderboards,
// a purchase confirmation), as a platform's own screens would be. It dims everything below, catches the
// pointers meant for what lies underneath and takes the menu focus for its own buttons.

#include <string>

#include "frame/game_object.h"

namespace hl {

class Button;

namespace modal {

/// Depth of service screens: above every game widget.
inline constexpr int kDepth = 1000;

/// A root object with the dimmer and a pointer catcher; build the screen's content under it.
GameObject& Open(World& w, std::string name);
/// Gives the menu focus to `b` and shows the focus frame, so keys and pads act on the screen at once.
void Focus(World& w, Button& b);
void Close(World& w, GameObject* root);

}  // namespace modal
}  // namespace hl
