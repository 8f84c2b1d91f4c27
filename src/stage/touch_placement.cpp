/*
 * Loads the saved layout when the control is enabled, then recomputes the position from that copy
 * every frame. Size and opacity are applied only on enabling, so a layout saved later shows at the
 * next enabling. The codec turns the control's value into its name and back.
 */
#include "stage/touch_placement.h"

#include "frame/transform.h"
#include "game/control_settings.h"
#include "platform/ui/ui_canvas.h"
#include "stage/control_look.h"

namespace hl {
namespace {
// Must stay in the order of TouchControl's values, which both codec directions use as the index.
constexpr std::string_view kNames[] = {"left", "right", "jump"};
}  // namespace

bool FieldCodec<TouchControl>::parse(std::string_view s, TouchControl& v, const FieldContext&,
                                     std::string& err) {
    for (int i = 0; i < kTouchControlCount; ++i)
        if (s == kNames[i]) {
            v = TouchControl(i);
            return true;
        }
    // On failure `v` keeps its old value.
    err = "expected a touch control (left, right or jump), found \"" + std::string(s) + "\"";
    return false;
}

std::string FieldCodec<TouchControl>::format(const TouchControl& v) {
    return std::string(kNames[int(v)]);
}

void TouchPlacement::describe(ClassBuilder<TouchPlacement>& c) {
    c.name("TouchPlacement");
    c.field("control", &TouchPlacement::control);
}

void TouchPlacement::onEnable() {
    layout_ = ControlSettings().loadLayout();
    const float size = layout_.shownPlaces()[size_t(control)].size;
    transform().setLocalScale({size, size, 1});
    // Only direct children are searched, so the look must sit directly under this node.
    for (Transform* child : transform().children())
        if (auto* look = child->gameObject().getComponent<ControlLook>()) look->opacity = layout_.opacity;
    place();
}

void TouchPlacement::onFrame() {
    place();
}

void TouchPlacement::place() {
    const TouchPlace shown = layout_.shownPlaces()[size_t(control)];
    const Vec2 p =
        UICanvas::canvasToWorld(world(), placeOnCanvas(control, shown, UICanvas::safeCanvasRect(world())));
    const Vec3 now = transform().position();
    // Skips the write while nothing moved, and keeps z as it was.
    if (now.x != p.x || now.y != p.y) transform().setPosition({p.x, p.y, now.z});
}

}  // namespace hl
