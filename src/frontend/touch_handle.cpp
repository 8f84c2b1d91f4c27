#include "frontend/touch_handle.h"

#include "frame/transform.h"
#include "platform/ui/ui_canvas.h"

namespace hl {

void TouchHandle::describe(ClassBuilder<TouchHandle>& c) {
    c.name("TouchHandle");
    describeControl(c);
}

void TouchHandle::onHoldBegin(HoldStart) {
    grabbed_ = false;
    if (onPick) onPick(control);
}

void TouchHandle::drag(HolderId, Vec2 worldPoint) {
    const Vec2 at = UICanvas::worldToCanvas(world(), worldPoint);
    const Vec3 p = transform().position();
    const Vec2 centre = UICanvas::worldToCanvas(world(), {p.x, p.y});
    // Carried by the point where it was touched, not snapped to its centre under the finger.
    if (!grabbed_) {
        grab_ = {centre.x - at.x, centre.y - at.y};
        grabbed_ = true;
        return;
    }
    if (onCarry) onCarry(control, {at.x + grab_.x, at.y + grab_.y});
}

void TouchHandle::onHoldEnd(HoldEnd) {
    grabbed_ = false;
    if (onDrop) onDrop(control);
}

}  // namespace hl
