/*
 * Keeps an on/off value, mirrors it in the checkmark's active state and reports changes through
 * onChange.
 */
#include "platform/ui/toggle.h"

#include "frame/game_object.h"
#include "frame/world.h"

namespace hl {

void Toggle::describe(ClassBuilder<Toggle>& c) {
    c.name("Toggle");
    c.field("value", &Toggle::value);
    c.field("onChange", &Toggle::onChange);
    c.field("checkmark", &Toggle::checkmark);
    describeControl(c);
}

void Toggle::onEnable() {
    listen();
    showCheckmark();
}

void Toggle::set(bool v, bool notify) {
    // An unchanged value fires nothing, but the checkmark is still set to match it.
    if (v == value) return showCheckmark();
    value = v;
    showCheckmark();
    if (notify) onChange.fire(world(), MessageArg(value));
}

void Toggle::showCheckmark() {
    if (GameObject* c = checkmark.get()) c->setActive(value);
}

}  // namespace hl
