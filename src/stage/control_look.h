#pragma once
// The pressed look of an on-screen control: its picture changes while the control is held, by finger,
// mouse, key or pad alike, so the player sees what the game sees.

#include <string>

#include "frame/script.h"

namespace hl {

class ControlLook final : public Script<ControlLook> {
  public:
    std::string normalSprite, pressedSprite;

    static void describe(ClassBuilder<ControlLook>& c) {
        c.name("ControlLook");
        c.field("normalSprite", &ControlLook::normalSprite);
        c.field("pressedSprite", &ControlLook::pressedSprite);
    }

    void onCreate() override;
    void onEnable() override;

  private:
    void show(const std::string& sprite);
};

}  // namespace hl
