#pragma once
// The menu focus: the one control that keys and pads act on in a menu. Arrows (or the d-pad) move it to the
// nearest selectable control in that direction; confirm clicks it; left and right change a focused slider.
// The focus rests on the top-left control of whatever is on screen (the first button of a menu or a panel
// that has just opened), so one confirm presses it. A frame is drawn around the focused control while it is
// shown: from the start, and again after any key or pad press; pointer use hides it.

#include "frame/ref.h"
#include "platform/render/bounds.h"
#include "platform/ui/ui_control.h"

namespace hl {

class World;

class UIFocus {
  public:
    explicit UIFocus(World& world) : world_(world) {}

    /// The focused control, or nullptr when there is none or it can no longer be used.
    UIControl* current() const;
    void set(UIControl* c);
    void clear();

    /// Moves the focus by (dx, dy), each -1, 0 or 1 (y up). False when there is nothing to focus.
    bool move(int dx, int dy);
    /// Clicks the focused control. False when there is nothing to confirm.
    bool confirm();
    /// Left/right on a focused slider; false when the focused control does not use them.
    bool adjust(int direction);

    bool visible() const { return visible_ && current(); }
    void setVisible(bool on) { visible_ = on; }
    /// Puts the focus on the top-left control when nothing usable is focused (each frame, by the UI system).
    void settle();
    /// The focus frame's rectangle.
    bool frameRect(Bounds& out) const;

  private:
    UIControl* pickFirst() const;
    World& world_;
    Ref<Behaviour> ref_;
    UIControl* control_ = nullptr;
    bool visible_ = true;
};

}  // namespace hl
