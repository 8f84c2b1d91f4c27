#pragma once
// The player's controls as the record keeps them: the key and pad bindings (key_bindings.h) and the touch
// layout (touch_layout.h), under the user record's prefix:
//
//   KeysLeft ... KeysBack       string  key names, space-separated ("SPACE Z W UP")
//   PadLeft ... PadBack         string  pad button names ("D-LEFT")
//   TouchLeftX/Y/Size, TouchRightX/Y/Size, TouchJumpX/Y/Size   float
//   TouchOpacity                float   0.2 .. 1
//   TouchLeftHanded             int     0 or 1
//
// A missing key reads as the game's own setting, so a record from before these settings existed plays as it
// always did. checkRanges() puts a damaged or hand-edited value back in range when the record is opened, by
// the record's own rule (state/record_ranges.h), and logs each repair.

#include <string>

#include "frame/world.h"
#include "game/touch_layout.h"
#include "platform/input/key_bindings.h"
#include "state/key_value_store.h"

namespace hl {

class ControlSettings {
  public:
    /// Works on the shared store.
    ControlSettings();
    explicit ControlSettings(KeyValueStore& store);

    KeyBindings loadBindings() const;
    void saveBindings(const KeyBindings& b);
    TouchLayout loadLayout() const;
    void saveLayout(const TouchLayout& l);

    /// Back to the game's own keys and pad buttons (the touch layout stays).
    void resetBindings();
    /// Back to the game's own touch layout (the bindings stay).
    void resetLayout();

    /// Repairs every control setting read from disk; returns how many values were replaced.
    int checkRanges();

    /// The record's bindings, given to the world's input system.
    static void applyBindings(World& world);

  private:
    std::string key(std::string_view name) const;
    KeyValueStore* store_;
};

/// Gives the input system the record's bindings whenever a scene is about to be built, so a game started
/// with a saved choice of keys plays with it from its first screen (the controls page applies changes at
/// once itself).
class RecordedBindings final : public Subsystem {
  public:
    void sceneUnloaded(World& world) override { ControlSettings::applyBindings(world); }
};

}  // namespace hl
