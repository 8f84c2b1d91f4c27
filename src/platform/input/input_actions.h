#pragma once
// What keys and pad buttons do. Two layers, tried in this order:
//
// 1. The player's bindings (key_bindings.h) name the control a key or button presses while it is held, when
//    that control is there to press: in a level left, right, jump and pause; "back" on menu screens.
// 2. Otherwise the fixed menu meaning below works the menu focus (or presses "pause" or "back"). It never
//    changes with the bindings, so a player can always find the way through the menus, whatever they bound.
//
//   keys                    pad              menu meaning
//   Left, A                 d-pad left       focus left / slider down
//   Right, D                d-pad right      focus right / slider up
//   Up, W                   d-pad up         focus up
//   Down, S                 d-pad down       focus down
//   Space, Z, Enter         A                confirm
//   Escape                  Start            the "pause" control, else "back"
//   Backspace, phone back   B                the "back" control
//
// So with the bindings as they come, the arrow keys run the player during play and move the focus on the
// pause panel, without any mode switch. The left stick works as the d-pad's left and right for the "left" and
// "right" controls, and as the d-pad for the focus.

#include <optional>
#include <string_view>

#include "platform/backend/platform_event.h"

namespace hl {

enum class InputAction { FocusLeft, FocusRight, FocusUp, FocusDown, Confirm, PauseOrBack, Back };

struct ActionMeaning {
    std::string_view control;    ///< pressed while the key is held, when available
    std::string_view orControl;  ///< tried next
    int focusX = 0, focusY = 0;  ///< otherwise: focus move (x is also a focused slider's step)
    bool confirm = false;        ///< otherwise: confirm the focus
};

/// The fixed menu meaning of a key or pad button.
std::optional<InputAction> actionForKey(Key k);
std::optional<InputAction> actionForPad(PadButton b);
const ActionMeaning& meaningOf(InputAction a);

namespace control {
inline constexpr std::string_view Left = "left";
inline constexpr std::string_view Right = "right";
inline constexpr std::string_view Jump = "jump";
inline constexpr std::string_view Pause = "pause";
inline constexpr std::string_view Back = "back";
/// Every control a key, a pad or an input timeline can press, for messages.
inline constexpr std::string_view kNames = "left, right, jump, pause and back";
constexpr bool isKnown(std::string_view name) {
    return name == Left || name == Right || name == Jump || name == Pause || name == Back;
}
}  // namespace control

}  // namespace hl
