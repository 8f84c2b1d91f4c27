/*
 * Lowers a boat while isDown is 1 and raises it while isDown is 2. A rider's touch sets 1, and
 * onFrame sets 2 from the player's height alone, so losing contact does not by itself end the
 * sinking. onStart records the height at which the rise ends.
 */
#include "objects/Object11.h"

#include <algorithm>

#include "frame/world.h"
#include "game/messages.h"

namespace hl {

void Object11::describe(ClassBuilder<Object11>& c) {
    c.name("Object11");
    DescribeCarrierFields(c);
    c.field("isDown", &Object11::isDown);
    c.field("s_position", &Object11::s_position);
    c.field("snd_ship", &Object11::snd_ship);
    c.method(msg::PauseObject, &Object11::PauseObject);
    c.check([](const Object11& o, FieldProblems& p) {
        if (o.isDown < 0 || o.isDown > 2) p.add("isDown", "0 (afloat), 1 (sinking) or 2 (rising back)");
    });
}

void Object11::onCreate() {
    find(*this);
}

void Object11::onStart() {
    s_position = transform().position().y;
}

void Object11::onFrame() {
    if (isPaused) return;
    const float dt = FrameSeconds(*this);
    Vec3 p = transform().position();
    // With the boat at 0.8 the player must be above 1.3, so a low hop leaves it sinking. Without a
    // player the state stays as it is.
    if (GameObject* pl = playerObject(*this); pl && pl->transform().position().y > p.y + kClearance)
        isDown = 2;
    // The clamp ends the rise exactly on s_position; from then on the frame returns early, though
    // isDown stays 2 until the next touch.
    if (isDown == 2 && p.y < s_position)
        p.y = std::min(p.y + kSpeed * dt, s_position);
    else if (isDown == 1)
        p.y -= kSpeed * dt;
    else
        return;
    transform().setPosition(p);
}

void Object11::onDisable() {
    carry_.letGo();
}

void Object11::onContactBegin(const Contact& c) {
    if (!carry_.touch(*c.gameObject)) return;
    soundAt(*this, snd_ship);
    isDown = 1;
}

void Object11::onContactEnd(const Contact& c) {
    carry_.leave(*c.gameObject);
}

void Object11::PauseObject() {
    isPaused = true;
}

}  // namespace hl
