#include "frontend/touch_handle.h"

#include <algorithm>
#include <cmath>

#include "frame/transform.h"
#include "platform/ui/ui_canvas.h"

namespace hl {

void TouchHandle::describe(ClassBuilder<TouchHandle>& c) {
    c.name("TouchHandle");
    describeControl(c);
}

void TouchHandle::onHoldBegin(HoldStart) {
    grabbed_ = false;
    fingers_.clear();
    pinchFrom_ = 0;
    if (onPick) onPick(control);
}

void TouchHandle::drag(HolderId who, Vec2 worldPoint) {
    const Vec2 at = UICanvas::worldToCanvas(world(), worldPoint);
    // Fingers that have let go leave the pinch; the one left picks the control up afresh where it stands.
    std::erase_if(fingers_, [&](const Finger& f) { return !holds(f.id); });
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == who; });
    if (it == fingers_.end() && fingers_.size() < 2) it = fingers_.insert(fingers_.end(), {who, at});
    if (it != fingers_.end()) it->at = at;
    if (fingers_.size() == 2) {
        const Vec2 d = fingers_[0].at - fingers_[1].at;
        const float apart = std::sqrt(d.x * d.x + d.y * d.y);
        if (pinchFrom_ <= 0)
            pinchFrom_ = std::max(apart, 1.0f);
        else if (onPinch)
            onPinch(control, apart / pinchFrom_);
        grabbed_ = false;
        return;
    }
    if (pinchFrom_ > 0) {
        pinchFrom_ = 0;
        grabbed_ = false;
    }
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
    fingers_.clear();
    pinchFrom_ = 0;
    if (onDrop) onDrop(control);
}

}  // namespace hl
