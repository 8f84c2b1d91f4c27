#pragma once
// A clickable button: a click (press and release on it by the same finger, mouse or key) fires onClick.
// Its look follows its state on the object's UISprite (or `tweenTarget`): a sprite name and a tint for
// normal, hover, pressed and disabled. Empty sprite names keep the normal one; the normal sprite and colour
// are taken from the sprite when the button starts, unless set.
//
// isEnabled false greys the button out and ignores input; switching the component off ignores input too,
// without the grey look.

#include <string>

#include "frame/script.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_event.h"

namespace hl {

class UISprite;

class Button final : public Script<Button>, public UIControl {
  public:
    UIEvent onClick;
    bool isEnabled = true;
    Ref<UISprite> tweenTarget;  ///< the sprite whose look changes; the object's own UISprite when empty
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    Color defaultColor{1, 1, 1, 1};
    Color hoverColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.75f};

    static void describe(ClassBuilder<Button>& c);

    Button() : UIControl(this) {}
    void onEnable() override;
    void onDisable() override;
    void afterFrame() override;

    enum class State { Normal, Hover, Pressed, Disabled };
    State state() const;
    /// Applies the look of the current state now (it is also applied after every frame).
    void refreshLook();

    void setHovered(bool on) override { hovered_ = on; }

  protected:
    bool interactable() const override { return isEnabled; }
    void clicked() override;

  private:
    UISprite* target() const;
    bool hovered_ = false;
    bool lookTaken_ = false;
};

}  // namespace hl
