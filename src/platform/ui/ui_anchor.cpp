/*
 * Places an object at a fraction of the canvas or safe area plus an offset, and again when that
 * point changes.
 */
#include "platform/ui/ui_anchor.h"

#include "frame/transform.h"
#include "platform/ui/ui_canvas.h"

namespace hl {

void UIAnchor::describe(ClassBuilder<UIAnchor>& c) {
    c.name("UIAnchor");
    c.field("side", &UIAnchor::side);
    c.field("offset", &UIAnchor::offset);
    c.field("safeArea", &UIAnchor::safeArea);
}

Vec2 UIAnchor::anchoredPosition() const {
    const Vec2 size = UICanvas::size(world());
    const Bounds area = safeArea ? UICanvas::safeCanvasRect(world()) : Bounds{0, 0, size.x, size.y};
    const Vec2 f = pivotFraction(side);
    // With an area from 0 to 1280, fraction 1 and offset -20 give x = 1260.
    const Vec2 canvasPoint{area.xMin + f.x * area.width() + offset.x,
                           area.yMin + f.y * area.height() + offset.y};
    return UICanvas::canvasToWorld(world(), canvasPoint);
}

void UIAnchor::apply() {
    const Vec2 p = anchoredPosition();
    const Vec3 now = transform().position();
    transform().setPosition({p.x, p.y, now.z});
    applied_ = p;
    placed_ = true;
}

void UIAnchor::onEnable() {
    apply();
}

void UIAnchor::onFrame() {
    // Compares with the point last applied, not the object's position, so movement by others isn't
    // undone.
    if (!placed_ || !(anchoredPosition() == applied_)) apply();
}

}  // namespace hl
