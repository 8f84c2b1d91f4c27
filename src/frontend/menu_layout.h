#pragma once
// Shared pieces of the front-end screens: where menu panels stand, the world backdrop behind a menu, the
// menu music object, and the clock text of a total time.
//
// Menu panel positions are written in screen half-heights (the bottom bar stands at y = -0.7, a panel at
// y = 2 is off the top of the screen), the way the menu's design gives them; MovePanel turns them into the
// canvas's world units.

#include <string>
#include <vector>

#include "frame/game_object.h"
#include "frame/math.h"

namespace hl {

class AudioSource;

/// World units of the UI canvas in one screen half-height (the canvas is 720 units tall, 100 to a unit).
inline constexpr float kMenuUnit = 3.6f;

/// The world point of a menu position.
inline Vec3 MenuPoint(float x, float y) {
    return {x * kMenuUnit, y * kMenuUnit, 0};
}
/// Moves `go` to the menu position (x, y) over `seconds`.
void MovePanel(GameObject& go, float x, float y, float seconds);
/// Puts `go` at the menu position at once.
void PlacePanel(GameObject& go, float x, float y);

/// "02 : 05 : 09" from seconds: whole hours, minutes and seconds, each with a "0" in front when it is 9 or
/// less (the hours may run past 99).
std::string ClockText(float seconds);

/// A camera looking at the painted backdrop of `world` (1 to 8; others fall back to 1), with the backdrop's
/// three layers. Returns the camera object.
GameObject& BuildWorldBackdrop(World& w, int world, float orthographicSize = 1.6f);
/// The materials that backdrop shows.
std::vector<std::string> WorldBackdropMaterials(int world);

/// The menu music: the object "bgm_obj" with a looping AudioSource of the title song. The title keeps it
/// across scene loads; when one is already kept, no second one is made.
GameObject& MenuMusicObject(World& w);

}  // namespace hl
