#pragma once
// Which keys and pad buttons press the game's five controls: a player's own choice, made on the options'
// controls page and kept in the record. Each action has up to four keys and two pad buttons, and a key or a
// button belongs to one action at most, so binding it to one action takes it away from any other.
//
// The menus never depend on these bindings (input_actions.h): the arrows, Enter, the d-pad and pad A always
// move and confirm the focus where no bound control is there to press. Escape and the phone's back key always
// pause or go back, and pad B always goes back; they are never bound (and they cancel the wait for a new
// binding), so no choice of bindings can leave a player without a way back. Delete, while a binding is
// chosen, empties the slot; it has no name and is never bound either.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/platform_event.h"

namespace hl {

enum class BoundAction { Left, Right, Jump, Pause, Back };
inline constexpr int kBoundActionCount = 5;
inline constexpr std::array<BoundAction, kBoundActionCount> kBoundActions{
    BoundAction::Left, BoundAction::Right, BoundAction::Jump, BoundAction::Pause, BoundAction::Back};

/// The control an action presses ("left" ... "back").
std::string_view controlOf(BoundAction a);
/// A pause key on a screen with no pause control goes back instead; empty for the others.
std::string_view fallbackControlOf(BoundAction a);

/// Escape and the phone's back key; pad B.
bool isReservedKey(Key k);
bool isReservedPad(PadButton b);

/// Short upper-case names, as the controls page shows them and the record keeps them ("SPACE", "D-LEFT");
/// empty for Key::Unknown / PadButton::Unknown.
std::string_view keyName(Key k);
std::optional<Key> keyNamed(std::string_view name);
std::string_view padButtonName(PadButton b);
std::optional<PadButton> padButtonNamed(std::string_view name);

struct KeyBindings {
    static constexpr int kKeySlots = 4, kPadSlots = 2;
    /// Key::Unknown and PadButton::Unknown are empty slots.
    std::array<std::array<Key, kKeySlots>, kBoundActionCount> keys{};
    std::array<std::array<PadButton, kPadSlots>, kBoundActionCount> pads{};

    /// Left/A, Right/D, Space/Z/W/Up, P, Backspace; the d-pad's left and right, pad A, Start.
    static KeyBindings defaults();

    std::optional<BoundAction> actionForKey(Key k) const;
    std::optional<BoundAction> actionForPad(PadButton b) const;

    /// Puts `k` into the action's slot, taking it from any slot that had it. False, and nothing changes, for
    /// a reserved or unknown key or a slot out of range.
    bool bindKey(BoundAction a, int slot, Key k);
    bool bindPad(BoundAction a, int slot, PadButton b);

    /// The saved text of an action's keys or buttons: their names, separated by spaces ("SPACE Z W UP").
    std::string keysText(BoundAction a) const;
    std::string padsText(BoundAction a) const;
    /// Fills the action's slots from a saved text. A name that is no key, a reserved key, a key an earlier
    /// action already has and names beyond the slots are left out, each described in `problems`. Call it for
    /// the actions in order, on bindings whose later actions are still empty.
    void readKeys(BoundAction a, std::string_view text, std::vector<std::string>& problems);
    void readPads(BoundAction a, std::string_view text, std::vector<std::string>& problems);

    bool operator==(const KeyBindings&) const = default;
};

}  // namespace hl
