#pragma once
// The look of an on-screen control: its picture changes while the control is held, by finger, mouse, key
// or pad alike, so the player sees what the game sees; and it fades out while the player uses keys or a pad
// (it still works: keys press it), coming back at the next touch or click, as strongly as the player's touch
// layout says.

#include <string>

#include "frame/script.h"

namespace hl {

class ControlLook final : public Script<ControlLook> {
  public:
    std::string normalSprite, pressedSprite;
    /// How strongly it shows while the player uses touch or the mouse (the touch layout's opacity).
    float opacity = 1;

    static void describe(ClassBuilder<ControlLook>& c) {
        c.name("ControlLook");
        c.field("normalSprite", &ControlLook::normalSprite);
        c.field("pressedSprite", &ControlLook::pressedSprite);
        c.field("opacity", &ControlLook::opacity);
    }

    void onCreate() override;
    void onEnable() override;
    void afterFrame() override;

  private:
    void show(const std::string& sprite);
};

}  // namespace hl
