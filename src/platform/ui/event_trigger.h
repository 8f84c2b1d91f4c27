#pragma once
// Press, release, drag over and drag out of a control, each a list of bindings: the on-screen left, right,
// jump and pause controls, and any other area that reacts to being held. See ui_control.h for when each
// event fires; with keys and pads the trigger is pressed and released through its controlName.

#include "frame/script.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_event.h"

namespace hl {

class EventTrigger final : public Script<EventTrigger>, public UIControl {
  public:
    UIEvent onPress, onRelease, onDragOver, onDragOut;

    static void describe(ClassBuilder<EventTrigger>& c);

    EventTrigger() : UIControl(this) {}
    void onEnable() override { listen(); }
    void onDisable() override { unlisten(); }

  protected:
    void onHoldBegin(HoldStart how) override;
    void onHoldEnd(HoldEnd how) override;
};

}  // namespace hl
