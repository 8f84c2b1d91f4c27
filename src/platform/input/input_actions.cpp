#include "platform/input/input_actions.h"

namespace hl {

std::optional<InputAction> actionForKey(Key k) {
    switch (k) {
        case Key::Left:
        case Key::A:
            return InputAction::MoveLeft;
        case Key::Right:
        case Key::D:
            return InputAction::MoveRight;
        case Key::Up:
        case Key::W:
            return InputAction::JumpOrUp;
        case Key::Down:
        case Key::S:
            return InputAction::FocusDown;
        case Key::Space:
        case Key::Z:
            return InputAction::JumpOrConfirm;
        case Key::Enter:
            return InputAction::Confirm;
        case Key::Escape:
        case Key::P:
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
            return InputAction::MoveLeft;
        case PadButton::DpadRight:
            return InputAction::MoveRight;
        case PadButton::DpadUp:
            return InputAction::FocusUp;
        case PadButton::DpadDown:
            return InputAction::FocusDown;
        case PadButton::A:
            return InputAction::JumpOrConfirm;
        case PadButton::B:
            return InputAction::Back;
        case PadButton::Start:
            return InputAction::PauseOrBack;
        default:
            return std::nullopt;
    }
}

const ActionMeaning& meaningOf(InputAction a) {
    static const ActionMeaning table[] = {
        {control::Left, {}, -1, 0, false},             // MoveLeft
        {control::Right, {}, 1, 0, false},             // MoveRight
        {control::Jump, {}, 0, 1, false},              // JumpOrUp
        {{}, {}, 0, 1, false},                         // FocusUp
        {{}, {}, 0, -1, false},                        // FocusDown
        {control::Jump, {}, 0, 0, true},               // JumpOrConfirm
        {{}, {}, 0, 0, true},                          // Confirm
        {control::Pause, control::Back, 0, 0, false},  // PauseOrBack
        {control::Back, {}, 0, 0, false},              // Back
    };
    return table[int(a)];
}

}  // namespace hl
