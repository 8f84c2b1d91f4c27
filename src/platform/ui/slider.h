#pragma once
// A horizontal value between 0 and 1 (the volume sliders). Pressing on it jumps the value to the pointer and
// dragging follows the pointer, even outside the slider, until it goes up; with the menu focus on it, left
// and right step the value. onChange fires whenever the value changes, from input or code.
//
// The track is the control's area (touch area, else its widget). `thumb` is moved along the track to the
// value; `foreground`, a sprite, is filled to it.

#include "frame/script.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_event.h"

namespace hl {

class UISprite;

class Slider final : public Script<Slider>, public UIControl {
  public:
    float value = 1;
    UIEvent onChange;
    int numberOfSteps = 0;  ///< 0: continuous; n >= 2: snapped to n evenly spaced values
    Ref<GameObject> thumb;
    Ref<UISprite> foreground;
    float keyStep = 0.1f;  ///< change per left/right press when there are no steps

    static void describe(ClassBuilder<Slider>& c);

    Slider() : UIControl(this) {}
    void onEnable() override;
    void onDisable() override { unlisten(); }

    void set(float v, bool notify = true);
    /// The value a pointer at `worldPoint` chooses.
    float valueAt(Vec2 worldPoint) const;

    bool capturesPointer() const override { return true; }
    void drag(HolderId, Vec2 worldPoint) override { set(valueAt(worldPoint)); }
    bool adjust(int direction) override;

  private:
    float snap(float v) const;
    void showValue();
};

}  // namespace hl
