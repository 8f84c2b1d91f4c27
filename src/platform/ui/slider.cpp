/*
 * Holds a value from 0 to 1 and shows it as a fill amount and a thumb position. Dragging and key
 * steps both go through set, which snaps, stores and shows the value before firing onChange, so
 * bindings see the slider up to date.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/ui/ui_sprite.h"

namespace hl {

void Slider::describe(ClassBuilder<Slider>& c) {
    c.name("Slider");
    c.field("value", &Slider::value);
    c.field("onChange", &Slider::onChange);
    c.field("numberOfSteps", &Slider::numberOfSteps);
    c.field("thumb", &Slider::thumb);
    c.field("foreground", &Slider::foreground);
    c.field("keyStep", &Slider::keyStep);
    describeControl(c);
}

void Slider::onEnable() {
    listen();
    value = snap(value);
    showValue();
}

float Slider::snap(float v) const {
    if (!std::isfinite(v)) v = 0;
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps >= 2) {
        // n values have n - 1 gaps: with 5 steps, 0.6 becomes 2.4, rounds to 2 and gives 0.5.
        const float n = float(numberOfSteps - 1);
        v = std::round(v * n) / n;
    }
    return v;
}

void Slider::set(float v, bool notify) {
    v = snap(v);
    // Compared after snapping, so a drag within one step fires nothing.
    if (v == value) return showValue();
    value = v;
    showValue();
    if (notify) onChange.fire(world());
}

float Slider::valueAt(Vec2 p) const {
    Bounds r;
    // Without a track width there is nothing to divide by, so the value stays.
    if (!hitRect(r) || r.width() <= 0) return value;
    return (p.x - r.xMin) / r.width();
}

bool Slider::adjust(int direction) {
    const float step = numberOfSteps >= 2 ? 1.0f / float(numberOfSteps - 1) : keyStep;
    set(value + float(direction) * step);
    return true;
}

void Slider::showValue() {
    if (UISprite* f = foreground.get()) f->fillAmount = value;
    GameObject* t = thumb.get();
    Bounds r;
    if (t && hitRect(r)) {
        Vec3 p = t->transform().position();
        p.x = r.xMin + r.width() * value;
        t->transform().setPosition(p);
    }
}

}  // namespace hl
