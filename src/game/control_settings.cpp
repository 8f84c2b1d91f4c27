/*
 * Keeps the key and pad bindings and the touch layout as separate values in a key-value store, and
 * reads them back with the game's defaults filling the gaps. Loading and saving build their names
 * through key(), which puts the user record's prefix in front. checkRanges comes first, when the
 * record is opened: the loaders fall back or clamp silently, while it writes usable bindings back
 * and logs them. The resets save the defaults over the stored values instead of deleting keys.
 */
#include "game/control_settings.h"

#include <array>
#include <cmath>
#include <vector>

#include "frame/log.h"
#include "platform/input/input_system.h"
#include "state/record_ranges.h"
#include "state/user_data.h"

namespace hl {
namespace {

// Indexed by the BoundAction value, so the order must follow that enum. These are the stored
// names: after a rename, a value saved under the old name is no longer found and the default
// applies.
constexpr std::array<std::string_view, kBoundActionCount> kKeysKeys{"KeysLeft", "KeysRight", "KeysJump",
                                                                    "KeysPause", "KeysBack"};
constexpr std::array<std::string_view, kBoundActionCount> kPadKeys{"PadLeft", "PadRight", "PadJump",
                                                                   "PadPause", "PadBack"};

struct PlaceKeys {
    std::string_view x, y, size;
};
// Indexed like TouchLayout::places; both must list the controls in the same order.
constexpr std::array<PlaceKeys, kTouchControlCount> kPlaceKeys{
    {{"TouchLeftX", "TouchLeftY", "TouchLeftSize"},
     {"TouchRightX", "TouchRightY", "TouchRightSize"},
     {"TouchJumpX", "TouchJumpY", "TouchJumpSize"}}};
constexpr std::string_view kOpacityKey = "TouchOpacity";
constexpr std::string_view kLeftHandedKey = "TouchLeftHanded";

// Larger than any screen's canvas (the stage's veils are this size too); placing keeps a control on the
// screen that is there, this only keeps the numbers sane.
constexpr double kFarthest = 4000;

std::vector<KeyRange> layoutRanges() {
    const TouchLayout d = TouchLayout::defaults();
    std::vector<KeyRange> r;
    for (int i = 0; i < kTouchControlCount; ++i) {
        const TouchPlace& p = d.places[size_t(i)];
        r.push_back({kPlaceKeys[size_t(i)].x, true, -kFarthest, kFarthest, p.at.x});
        r.push_back({kPlaceKeys[size_t(i)].y, true, 0, kFarthest, p.at.y});
        r.push_back({kPlaceKeys[size_t(i)].size, true, TouchLayout::kMinSize, TouchLayout::kMaxSize, p.size});
    }
    r.push_back({kOpacityKey, true, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity, d.opacity});
    r.push_back({kLeftHandedKey, false, 0, 1, 0});
    return r;
}

// Asks twice with different fallbacks, because a single answer could be the fallback itself. A
// value that is no text answers "a" and then "b", so the result is false; a stored text "a"
// answers "a" both times and counts as a string.
bool holdsString(const KeyValueStore& s, const std::string& k) {
    return !(s.GetString(k, "a") == "a" && s.GetString(k, "b") == "b");
}

}  // namespace

ControlSettings::ControlSettings() : store_(&KeyValueStore::shared()) {}
ControlSettings::ControlSettings(KeyValueStore& store) : store_(&store) {}

std::string ControlSettings::key(std::string_view name) const {
    return std::string(UserData::keylocal) + std::string(name);
}

KeyBindings ControlSettings::loadBindings() const {
    const KeyBindings d = KeyBindings::defaults();
    KeyBindings b;
    std::vector<std::string> ignored;  // checkRanges reported them when the record was opened
    for (BoundAction a : kBoundActions) {
        const std::string kk = key(kKeysKeys[size_t(a)]), pk = key(kPadKeys[size_t(a)]);
        // A missing key sends the default text through the same parser, so each action is filled
        // by one path.
        b.readKeys(a, store_->HasKey(kk) ? store_->GetString(kk) : d.keysText(a), ignored);
        b.readPads(a, store_->HasKey(pk) ? store_->GetString(pk) : d.padsText(a), ignored);
    }
    return b;
}

void ControlSettings::saveBindings(const KeyBindings& b) {
    for (BoundAction a : kBoundActions) {
        store_->SetString(key(kKeysKeys[size_t(a)]), b.keysText(a));
        store_->SetString(key(kPadKeys[size_t(a)]), b.padsText(a));
    }
}

TouchLayout ControlSettings::loadLayout() const {
    TouchLayout l = TouchLayout::defaults();
    auto read = [&](std::string_view name, float& v) {
        const std::string k = key(name);
        if (!store_->HasKey(k)) return;
        const float got = store_->GetFloat(k, v);
        // NaN has to be stopped here, since std::clamp would let it through: both of its
        // comparisons are false. The default already in v then stays.
        if (std::isfinite(got)) v = got;
    };
    for (int i = 0; i < kTouchControlCount; ++i) {
        TouchPlace& p = l.places[size_t(i)];
        read(kPlaceKeys[size_t(i)].x, p.at.x);
        read(kPlaceKeys[size_t(i)].y, p.at.y);
        read(kPlaceKeys[size_t(i)].size, p.size);
        p.size = std::clamp(p.size, TouchLayout::kMinSize, TouchLayout::kMaxSize);
    }
    read(kOpacityKey, l.opacity);
    l.opacity = std::clamp(l.opacity, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity);
    // Only a stored 1 means left-handed; any other number reads as false.
    l.leftHanded = store_->GetInt(key(kLeftHandedKey), 0) == 1;
    return l;
}

void ControlSettings::saveLayout(const TouchLayout& l) {
    for (int i = 0; i < kTouchControlCount; ++i) {
        const TouchPlace& p = l.places[size_t(i)];
        store_->SetFloat(key(kPlaceKeys[size_t(i)].x), p.at.x);
        store_->SetFloat(key(kPlaceKeys[size_t(i)].y), p.at.y);
        store_->SetFloat(key(kPlaceKeys[size_t(i)].size), p.size);
    }
    store_->SetFloat(key(kOpacityKey), l.opacity);
    store_->SetInt(key(kLeftHandedKey), l.leftHanded ? 1 : 0);
}

void ControlSettings::resetBindings() {
    saveBindings(KeyBindings::defaults());
}

void ControlSettings::resetLayout() {
    saveLayout(TouchLayout::defaults());
}

int ControlSettings::checkRanges() {
    const std::vector<KeyRange> ranges = layoutRanges();
    // The count starts with the layout values replaced here; the loop below adds the bindings.
    int replaced = putInRange(*store_, UserData::keylocal, ranges);

    // Bindings: each saved text read as the game will read it; what it cannot use is dropped and the text
    // written back as it is used, so the record says what the keys do.
    const KeyBindings d = KeyBindings::defaults();
    KeyBindings b;
    for (BoundAction a : kBoundActions) {
        // One value at a time, so a log line names the key its problems belong to.
        for (const bool pad : {false, true}) {
            std::vector<std::string> problems;
            const std::string k = key(pad ? kPadKeys[size_t(a)] : kKeysKeys[size_t(a)]);
            const std::string fallback = pad ? d.padsText(a) : d.keysText(a);
            auto read = [&](const std::string& t) {
                if (pad)
                    b.readPads(a, t, problems);
                else
                    b.readKeys(a, t, problems);
            };
            bool wrong = false;
            std::string got;
            if (store_->HasKey(k)) {
                wrong = !holdsString(*store_, k);
                got = wrong ? fallback : store_->GetString(k);
            } else {
                got = fallback;
            }
            // Read even when the key is missing, so b goes through the same reads in the same
            // order as in loadBindings. The missing key itself is then skipped, neither written
            // nor counted.
            read(got);
            if (!store_->HasKey(k) || (!wrong && problems.empty())) continue;
            std::string why = wrong ? "is not a text" : "";
            // Problems are joined with "; ": two of them, p and q, on a readable text give "p; q",
            // and a value that is no text starts the list with "is not a text".
            for (const std::string& p : problems) why += (why.empty() ? "" : "; ") + p;
            const std::string fixed = pad ? b.padsText(a) : b.keysText(a);
            Log::error("the saved record's " + k + " " + why + "; using \"" + fixed + "\"");
            store_->SetString(k, fixed);
            ++replaced;
        }
    }
    return replaced;
}

// Builds its own ControlSettings on the shared store, so bindings held in a store passed to the
// other constructor are not seen here. A world without an input system is left alone.
void ControlSettings::applyBindings(World& world) {
    if (InputSystem* input = world.subsystem<InputSystem>())
        input->setBindings(ControlSettings().loadBindings());
}

}  // namespace hl
