/*
 * Takes a platform through waiting, sliding and falling, in that order. A rider higher than the
 * platform's own position sets activate, and onFrame sets isDrop at the end of the slide; neither
 * flag is cleared here, so stepping off does not stop it. onStart records the x from which the
 * slide is measured.
 */
#include "objects/Object19.h"

#include "frame/world.h"
#include "game/messages.h"
#include "state/run_state.h"

namespace hl {

void Object19::describe(ClassBuilder<Object19>& c) {
    c.name("Object19");
    DescribeCarrierFields(c);
    c.field("x_speed", &Object19::x_speed);
    c.field("x_distance", &Object19::x_distance);
    c.field("ori_x", &Object19::ori_x);
    c.field("activate", &Object19::activate);
    c.field("isDrop", &Object19::isDrop);
    c.field("isWind", &Object19::isWind);
    c.field("snd_obj", &Object19::snd_obj);
    c.field("snd_obj2", &Object19::snd_obj2);
    c.method(msg::PauseObject, &Object19::PauseObject);
    c.check([](const Object19& o, FieldProblems& p) {
        if (o.x_distance < 0) p.add("x_distance", "the length of the slide cannot be negative");
    });
}

void Object19::onCreate() {
    find(*this);
}

void Object19::onStart() {
    ori_x = transform().position().x;
}

void Object19::onFrame() {
    if (!activate || isPaused) return;
    const float dt = FrameSeconds(*this);
    if (isDrop) {
        // isWind is set only when the sound is asked for, so turning sound on during the fall
        // still gives the whoosh, once.
        if (!isWind && isSoundOn && ManagerRunState::isSound) {
            soundEffect(snd_obj2);
            isWind = true;
        }
        transform().translate({0, -kDropSpeed * dt, 0});
        if (transform().position().y < kGoneBelow) gameObject().setActive(false);
        return;
    }
    transform().translate({x_speed * dt, 0, 0});
    const float x = transform().position().x;
    // From x 1 with a distance of 3 and a positive speed, the drop begins once x is past 4. A
    // speed of 0 meets neither test, so such a slide does not end.
    if ((x_speed > 0 && x > ori_x + x_distance) || (x_speed < 0 && x < ori_x - x_distance)) isDrop = true;
}

void Object19::onDisable() {
    carry_.letGo();
}

void Object19::onContactBegin(const Contact& c) {
    GameObject* rider = carry_.touch(*c.gameObject);
    if (!rider) return;
    soundEffect(snd_obj);
    if (rider->transform().position().y > transform().position().y) activate = true;
}

void Object19::onContactEnd(const Contact& c) {
    carry_.leave(*c.gameObject);
}

void Object19::PauseObject() {
    isPaused = true;
}

}  // namespace hl
