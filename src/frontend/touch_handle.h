#pragma once
// One of the on-screen controls as the touch-layout editor shows it: a finger or the mouse picks it up where
// it touched it and carries it, and it tells the editor where its centre went (canvas units) and when it was
// put down. Two fingers on it pinch: it tells the editor how far apart they are against where the pinch
// began, and carries nothing until one lets go (the other then picks it up afresh, where it is). Keys and
// pads select it with the menu focus (confirm), so a player without a touch screen can still size it.

#include <functional>
#include <vector>

#include "frame/script.h"
#include "game/touch_layout.h"
#include "platform/ui/ui_control.h"

namespace hl {

class TouchHandle final : public Script<TouchHandle>, public UIControl {
  public:
    TouchControl control = TouchControl::Left;
    std::function<void(TouchControl)> onPick;         ///< held: it is the selected control now
    std::function<void(TouchControl, Vec2)> onCarry;  ///< the centre a pointer carried it to
    std::function<void(TouchControl)> onDrop;         ///< let go
    std::function<void(TouchControl, float)> onPinch;  ///< two fingers' distance over where they began

    static void describe(ClassBuilder<TouchHandle>& c);

    TouchHandle() : UIControl(this) {}
    void onEnable() override { listen(); }
    void onDisable() override { unlisten(); }

    bool capturesPointer() const override { return true; }
    void drag(HolderId who, Vec2 worldPoint) override;

  protected:
    void onHoldBegin(HoldStart how) override;
    void onHoldEnd(HoldEnd how) override;

  private:
    struct Finger {
        HolderId id;
        Vec2 at;  // canvas units
    };
    bool grabbed_ = false;  // the first point of this hold is not known yet
    Vec2 grab_{};           // centre minus the pointer, canvas units
    std::vector<Finger> fingers_;
    float pinchFrom_ = 0;  // the fingers' distance when the pinch began; 0: no pinch
};

}  // namespace hl
