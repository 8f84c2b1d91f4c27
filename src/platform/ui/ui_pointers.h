#pragma once
// Fingers and the mouse on the UI: each pointer that is down holds the control under it (see ui_control.h).
// Going down presses it; sliding off drags out of it and sliding onto another drags over that one; going up
// releases the one under the pointer. A control that captures (a slider) keeps its pointer and follows it
// until the pointer goes up. Pointers are independent, so one finger can hold "right" while another presses
// "jump".
//
// Positions are UI world points (UICanvas::screenToWorld turns output pixels into them).

#include <vector>

#include "frame/ref.h"
#include "platform/ui/ui_control.h"

namespace hl {

class World;

class UIPointers {
  public:
    explicit UIPointers(World& world) : world_(world) {}

    void down(HolderId id, Vec2 at);
    void move(HolderId id, Vec2 at);
    void up(HolderId id, Vec2 at);
    /// The pointer went away without going up (touch cancelled, window lost): whatever it held is released.
    void cancel(HolderId id);
    void cancelAll();
    /// The mouse moved with no button down: hover looks.
    void hover(Vec2 at);
    void hoverEnd();

    bool isDown(HolderId id) const;
    size_t downCount() const { return pointers_.size(); }
    /// The control a pointer holds now, or nullptr.
    UIControl* holding(HolderId id) const;

  private:
    struct Pointer {
        HolderId id;
        Ref<Behaviour> over;  // life of the control below
        UIControl* control = nullptr;
        bool captured = false;
    };
    Pointer* find(HolderId id);
    static UIControl* live(const Ref<Behaviour>& r, UIControl* c) { return r ? c : nullptr; }

    World& world_;
    std::vector<Pointer> pointers_;
    Ref<Behaviour> hovered_;
    UIControl* hoveredControl_ = nullptr;
};

}  // namespace hl
