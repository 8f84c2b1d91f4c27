#pragma once
// What each key and pad button means. An action first presses the on-screen control it names, when one is
// there to press (in a level: left, right, jump, pause); otherwise it works the menu focus. So the arrow keys
// run the player during play and move the focus on the pause panel, without any mode switch.
//
//   keys                    pad              control        otherwise
//   Left, A                 d-pad left       "left"         focus left / slider down
//   Right, D                d-pad right      "right"        focus right / slider up
//   Up, W                   -                "jump"         focus up
//   -                       d-pad up         -              focus up
//   Down, S                 d-pad down       -              focus down
//   Space, Z                A                "jump"         confirm
//   Enter                   -                -              confirm
//   Escape, P               Start            "pause"        the "back" control
//   Backspace, phone back   B                "back"         -
//
// The left stick works as the d-pad's left and right (and as up and down for the focus).

#include <optional>
#include <string_view>

#include "platform/backend/platform_event.h"

namespace hl {

enum class InputAction {
    MoveLeft,
    MoveRight,
    JumpOrUp,
    FocusUp,
    FocusDown,
    JumpOrConfirm,
    Confirm,
    PauseOrBack,
    Back
};

struct ActionMeaning {
    std::string_view control;    ///< pressed while the key is held, when available
    std::string_view orControl;  ///< tried next
    int focusX = 0, focusY = 0;  ///< otherwise: focus move (x is also a focused slider's step)
    bool confirm = false;        ///< otherwise: confirm the focus
};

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
