/*
 * Maps keys and pad buttons to a shared set of menu actions, and each action to what it does. The
 * two switches bring both devices to the same InputAction, so meaningOf describes an action once
 * for either. Inputs without a menu meaning give nullopt, which lets the caller ignore them or
 * rely on a binding alone.
 */
#include "platform/input/input_actions.h"

namespace hl {

std::optional<InputAction> actionForKey(Key k) {
    switch (k) {
        case Key::Left:
        case Key::A:
            return InputAction::FocusLeft;
        case Key::Right:
        case Key::D:
            return InputAction::FocusRight;
        case Key::Up:
        case Key::W:
            return InputAction::FocusUp;
        case Key::Down:
        case Key::S:
            return InputAction::FocusDown;
        case Key::Space:
        case Key::Z:
        case Key::Enter:
            return InputAction::Confirm;
        case Key::Escape:
            return InputAction::PauseOrBack;
        case Key::Backspace:
        case Key::AppBack:
            return InputAction::Back;
        default:
            return std::nullopt;
    }
}

std::optional<InputAction> actionForPad(PadButton b) {
    switch (b) {
        case PadButton::DpadLeft:
            return InputAction::FocusLeft;
        case PadButton::DpadRight:
            return InputAction::FocusRight;
        case PadButton::DpadUp:
            return InputAction::FocusUp;
        case PadButton::DpadDown:
            return InputAction::FocusDown;
        case PadButton::A:
            return InputAction::Confirm;
        case PadButton::B:
            return InputAction::Back;
        case PadButton::Start:
            return InputAction::PauseOrBack;
        default:
            return std::nullopt;
    }
}

// The action's enum value is the index into the table, so the rows must stay in the order of
// InputAction, and a new action needs its row at the same position. Up is +1 in focusY. For
// PauseOrBack the first name is "pause" and "back" is the second choice.
const ActionMeaning& meaningOf(InputAction a) {
    static const ActionMeaning table[] = {
        {{}, {}, -1, 0, false},                        // FocusLeft
        {{}, {}, 1, 0, false},                         // FocusRight
        {{}, {}, 0, 1, false},                         // FocusUp
        {{}, {}, 0, -1, false},                        // FocusDown
        {{}, {}, 0, 0, true},                          // Confirm
        {control::Pause, control::Back, 0, 0, false},  // PauseOrBack
        {control::Back, {}, 0, 0, false},              // Back
    };
    return table[int(a)];
}

}  // namespace hl
