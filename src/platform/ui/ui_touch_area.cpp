/*
 * Gives a control a pointer rectangle of its own, scaled with the object, and makes its controls
 * let go when the component is disabled.
 */
#include "platform/ui/ui_touch_area.h"

#include <cmath>

#include "frame/game_object.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_widget.h"

namespace hl {

void UITouchArea::describe(ClassBuilder<UITouchArea>& c) {
    c.name("UITouchArea");
    c.field("size", &UITouchArea::size);
    c.field("center", &UITouchArea::center);
}

void UITouchArea::onDisable() {
    for (UIControl* c : UIControl::on(gameObject())) c->releaseAll();
}

Bounds UITouchArea::worldRect() const {
    const Vec2 half = scaledSize(*this, size) * 0.5f;
    // scaledSize drops signs, so the centre offset is scaled as a magnitude and its sign put back
    // below; a mirrored object keeps its offset side.
    const Vec2 off = scaledSize(*this, {std::fabs(center.x), std::fabs(center.y)});
    const Vec3 p = transform().position();
    const Vec2 c{p.x + (center.x < 0 ? -off.x : off.x), p.y + (center.y < 0 ? -off.y : off.y)};
    return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

}  // namespace hl
