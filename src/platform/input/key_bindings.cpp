/*
 * Holds the player's choice of keys and pad buttons and translates it to and from saved names.
 * Slots are arrays indexed by action, and an unknown value marks an empty slot. Keys and pad
 * buttons share the same templates for reading, joining and binding, and differ only in the name
 * and reserved-input functions passed in or checked first. Binding moves an input away from its
 * former slot, while reading saved text refuses an input that is already taken, so either way an
 * input sits in one slot at most.
 */
#include "platform/input/key_bindings.h"

#include <algorithm>

#include "platform/input/input_actions.h"

namespace hl {
namespace {

struct KeyNameEntry {
    Key key;
    std::string_view name;
};

// Letters, digits and F-keys are filled in by rule below; these are the rest.
constexpr KeyNameEntry kKeyNames[] = {
    {Key::Space, "SPACE"},       {Key::Enter, "ENTER"},
    {Key::Escape, "ESC"},        {Key::Backspace, "BKSP"},
    {Key::Tab, "TAB"},           {Key::Left, "LEFT"},
    {Key::Right, "RIGHT"},       {Key::Up, "UP"},
    {Key::Down, "DOWN"},         {Key::LeftShift, "LSHIFT"},
    {Key::RightShift, "RSHIFT"}, {Key::LeftCtrl, "LCTRL"},
    {Key::RightCtrl, "RCTRL"},   {Key::LeftAlt, "LALT"},
    {Key::RightAlt, "RALT"},     {Key::AppBack, "BACK"},
};

struct PadNameEntry {
    PadButton button;
    std::string_view name;
};

// Saved texts are split at spaces, so a name must not contain one, and renaming an entry makes
// older saved texts fail to match. Reserved B is listed too, so that a record naming it is told it
// is reserved and not that it is no button.
constexpr PadNameEntry kPadNames[] = {
    {PadButton::A, "A"},
    {PadButton::B, "B"},
    {PadButton::X, "X"},
    {PadButton::Y, "Y"},
    {PadButton::Back, "SELECT"},
    {PadButton::Guide, "GUIDE"},
    {PadButton::Start, "START"},
    {PadButton::LeftStick, "L3"},
    {PadButton::RightStick, "R3"},
    {PadButton::LeftShoulder, "LB"},
    {PadButton::RightShoulder, "RB"},
    {PadButton::DpadUp, "D-UP"},
    {PadButton::DpadDown, "D-DOWN"},
    {PadButton::DpadLeft, "D-LEFT"},
    {PadButton::DpadRight, "D-RIGHT"},
};

// Single-character and F-key names, made once so keyName can hand out views of them.
const std::array<std::string, 48>& ruledKeyNames() {
    // Indexes 0 to 25 are letters, 26 to 35 digits and 36 to 47 F1 to F12; keyName relies on these
    // offsets. The array is static because views of its strings are handed out and must outlive
    // the call.
    static const std::array<std::string, 48> names = [] {
        std::array<std::string, 48> n;
        for (int i = 0; i < 26; ++i) n[size_t(i)] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i) n[size_t(26 + i)] = std::string(1, char('0' + i));
        for (int i = 0; i < 12; ++i) n[size_t(36 + i)] = "F" + std::to_string(i + 1);
        return n;
    }();
    return names;
}

// Splits at spaces only, ignoring leading and repeated ones, so no word is ever empty. The results
// are views into text, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// A word of a hand-edited or damaged record, as a log line may quote it: short and printable.
std::string shown(std::string_view word) {
    std::string out;
    // A byte above 0x7e fails one of the two tests whether char is signed or not, so it becomes a
    // question mark.
    for (char c : word.substr(0, 24)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (word.size() > 24) out += "...";
    return out;
}

// Empty slots are skipped and leave no gap in the text: A, empty, B is written as "A B" and read
// back into the first two slots.
template <class T, size_t N>
std::string joined(const std::array<T, N>& slots, std::string_view (*name)(T)) {
    std::string out;
    for (T v : slots) {
        const std::string_view n = name(v);
        if (n.empty()) continue;
        if (!out.empty()) out += ' ';
        out += n;
    }
    return out;
}

// Fills one action's slots from saved names; shared by keys and pad buttons.
template <class T, size_t N, size_t A>
void readSlots(std::array<std::array<T, N>, A>& all, BoundAction a, std::string_view text,
               std::optional<T> (*named)(std::string_view), bool (*reserved)(T), std::string_view what,
               std::vector<std::string>& problems) {
    std::array<T, N>& slots = all[size_t(a)];
    // The action's old slots are emptied first, otherwise its own former inputs would be reported
    // as named twice. The checks below depend on their order too: the search over all actions
    // includes this one, so a repeat has to be caught before it.
    slots.fill(T::Unknown);
    size_t used = 0;
    const std::string who = std::string(controlOf(a));
    for (std::string_view word : words(text)) {
        const std::optional<T> v = named(word);
        std::string why;
        if (!v)
            why = "is not a " + std::string(what);
        else if (std::find(slots.begin(), slots.end(), *v) != slots.end())
            why = "is named twice";
        else if (reserved(*v))
            why = "always pauses or goes back and is not bound";
        else if (std::any_of(all.begin(), all.end(),
                             [&](const auto& s) { return std::find(s.begin(), s.end(), *v) != s.end(); }))
            why = "is bound to another action already";
        else if (used == N)
            why = "is one " + std::string(what) + " more than the " + std::to_string(N) + " an action has";
        if (!why.empty()) {
            problems.push_back(std::string(what) + " \"" + shown(word) + "\" for " + who + " " + why);
            // A refused word uses up no slot: "SPACE FOO W" puts W in the second slot, directly
            // after SPACE.
            continue;
        }
        slots[used++] = *v;
    }
}

template <class T, size_t N, size_t A>
bool bindSlot(std::array<std::array<T, N>, A>& all, BoundAction a, int slot, T v) {
    if (slot < 0 || slot >= int(N)) return false;
    // Clearing comes before setting, or it would wipe the slot just filled. With the defaults,
    // binding Key::A to the first Jump slot empties the second Left slot and drops Space. The
    // value must not be Unknown, which both callers check.
    for (auto& s : all) std::replace(s.begin(), s.end(), v, T::Unknown);
    all[size_t(a)][size_t(slot)] = v;
    return true;
}

}  // namespace

std::string_view controlOf(BoundAction a) {
    switch (a) {
        case BoundAction::Left:
            return control::Left;
        case BoundAction::Right:
            return control::Right;
        case BoundAction::Jump:
            return control::Jump;
        case BoundAction::Pause:
            return control::Pause;
        case BoundAction::Back:
            return control::Back;
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new action lacks a control.
    return {};
}

std::string_view fallbackControlOf(BoundAction a) {
    return a == BoundAction::Pause ? control::Back : std::string_view{};
}

bool isReservedKey(Key k) {
    return k == Key::Escape || k == Key::AppBack;
}

bool isReservedPad(PadButton b) {
    return b == PadButton::B;
}

std::string_view keyName(Key k) {
    const int i = int(k);
    // These three ranges need the letters, digits and F-keys to be consecutive in Key. F3, for
    // example, is 36 + 2, index 38.
    if (k >= Key::A && k <= Key::Z) return ruledKeyNames()[size_t(i - int(Key::A))];
    if (k >= Key::Num0 && k <= Key::Num9) return ruledKeyNames()[size_t(26 + i - int(Key::Num0))];
    if (k >= Key::F1 && k <= Key::F12) return ruledKeyNames()[size_t(36 + i - int(Key::F1))];
    for (const KeyNameEntry& e : kKeyNames)
        if (e.key == k) return e.name;
    return {};
}

std::optional<Key> keyNamed(std::string_view name) {
    // Searches by asking keyName for each key, so the two directions cannot disagree. Only keys
    // from A to Delete in enum order are tried, and the match is exact: "space" finds nothing.
    for (int i = int(Key::A); i <= int(Key::Delete); ++i)
        if (keyName(Key(i)) == name) return Key(i);
    return std::nullopt;
}

std::string_view padButtonName(PadButton b) {
    for (const PadNameEntry& e : kPadNames)
        if (e.button == b) return e.name;
    return {};
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    for (const PadNameEntry& e : kPadNames)
        if (e.name == name) return e.button;
    return std::nullopt;
}

KeyBindings KeyBindings::defaults() {
    constexpr Key U = Key::Unknown;
    constexpr PadButton N = PadButton::Unknown;
    KeyBindings b;
    // Rows follow the order of BoundAction, since the action's value is the index; reordering the
    // enum means reordering both tables.
    b.keys = {{{Key::Left, Key::A, U, U},
               {Key::Right, Key::D, U, U},
               {Key::Space, Key::Z, Key::W, Key::Up},
               {Key::P, U, U, U},
               {Key::Backspace, U, U, U}}};
    b.pads = {{{PadButton::DpadLeft, N},
               {PadButton::DpadRight, N},
               {PadButton::A, N},
               {PadButton::Start, N},
               {N, N}}};
    return b;
}

std::optional<BoundAction> KeyBindings::actionForKey(Key k) const {
    // Unknown also marks empty slots, so without this test an unrecognised key would match the
    // first empty one, which in the defaults belongs to Left.
    if (k == Key::Unknown) return std::nullopt;
    for (BoundAction a : kBoundActions)
        if (std::find(keys[size_t(a)].begin(), keys[size_t(a)].end(), k) != keys[size_t(a)].end()) return a;
    return std::nullopt;
}

std::optional<BoundAction> KeyBindings::actionForPad(PadButton b) const {
    if (b == PadButton::Unknown) return std::nullopt;
    for (BoundAction a : kBoundActions)
        if (std::find(pads[size_t(a)].begin(), pads[size_t(a)].end(), b) != pads[size_t(a)].end()) return a;
    return std::nullopt;
}

bool KeyBindings::bindKey(BoundAction a, int slot, Key k) {
    // A key without a name is refused because keysText would skip it and the binding would be lost
    // on saving.
    if (k == Key::Unknown || isReservedKey(k) || keyName(k).empty()) return false;
    return bindSlot(keys, a, slot, k);
}

bool KeyBindings::bindPad(BoundAction a, int slot, PadButton b) {
    if (b == PadButton::Unknown || isReservedPad(b) || padButtonName(b).empty()) return false;
    return bindSlot(pads, a, slot, b);
}

std::string KeyBindings::keysText(BoundAction a) const {
    return joined(keys[size_t(a)], keyName);
}

std::string KeyBindings::padsText(BoundAction a) const {
    return joined(pads[size_t(a)], padButtonName);
}

// Later actions must be empty because a key held by any other action is refused: reading "P" for
// Left into the defaults fails, as Pause still has it.
void KeyBindings::readKeys(BoundAction a, std::string_view text, std::vector<std::string>& problems) {
    readSlots(keys, a, text, keyNamed, isReservedKey, "key", problems);
}

void KeyBindings::readPads(BoundAction a, std::string_view text, std::vector<std::string>& problems) {
    readSlots(pads, a, text, padButtonNamed, isReservedPad, "pad button", problems);
}

}  // namespace hl
