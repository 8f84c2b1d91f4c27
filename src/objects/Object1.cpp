/*
 * Moves a platform to and fro along one axis by steering a signed speed rather than the position,
 * so each turn is gradual. onStart has to run before the first onFrame, because it turns the two
 * reaches into the coordinates that the frame code compares against. Contacts feed the carrier and
 * the sound and do not affect the motion.
 */
#include "objects/Object1.h"

#include "frame/world.h"
#include "game/messages.h"

namespace hl {

void Object1::describe(ClassBuilder<Object1>& c) {
    c.name("Object1");
    DescribeCarrierFields(c);
    c.field("vertical_mode", &Object1::vertical_mode);
    c.field("x_speed", &Object1::x_speed);
    c.field("y_speed", &Object1::y_speed);
    c.field("x_speed2", &Object1::x_speed2);
    c.field("y_speed2", &Object1::y_speed2);
    c.field("high_bound", &Object1::high_bound);
    c.field("low_bound", &Object1::low_bound);
    c.field("direction", &Object1::direction);
    c.field("delay_mode", &Object1::delay_mode);
    c.field("delay_time", &Object1::delay_time);
    c.field("d_time", &Object1::d_time);
    c.field("snd_obj", &Object1::snd_obj);
    c.method(msg::PauseEnemy, &Object1::PauseEnemy);
    c.check([](const Object1& o, FieldProblems& p) {
        if (o.high_bound < 0) p.add("high_bound", "the reach above/right of the start cannot be negative");
        if (o.low_bound < 0) p.add("low_bound", "the reach below/left of the start cannot be negative");
        if (o.x_speed < 0) p.add("x_speed", "a top speed cannot be negative");
        if (o.y_speed < 0) p.add("y_speed", "a top speed cannot be negative");
    });
}

void Object1::onCreate() {
    find(*this);
}

void Object1::onStart() {
    const Vec3 p = transform().position();
    const float start = vertical_mode ? p.y : p.x;
    // A start at 3 with both reaches 0.2 gives 3.2 and 2.8. Running this twice would add the start
    // to values that are already absolute.
    high_bound = start + high_bound;
    low_bound = start - low_bound;
}

void Object1::onFrame() {
    if (isPaused) return;
    const float dt = FrameSeconds(*this);
    if (delay_mode) {
        d_time += dt;
        // The comparison is strict and this frame still returns, so even a delay_time of 0 costs a
        // frame.
        if (d_time > delay_time) delay_mode = false;
        return;
    }
    Vec3 p = transform().position();
    float& at = vertical_mode ? p.y : p.x;
    const float top = vertical_mode ? y_speed : x_speed;
    float& speed = vertical_mode ? y_speed2 : x_speed2;
    // The platform passes the bound before it turns: from 0.5 units per second it needs about 0.12
    // seconds to stop, some 0.03 units further on.
    if (at > high_bound)
        direction = -1;
    else if (at < low_bound)
        direction = 1;
    if (direction == 1 && speed < top)
        speed += kEase * dt;
    else if (direction == -1 && speed > -top)
        speed -= kEase * dt;
    at += speed * dt;
    transform().setPosition(p);
}

void Object1::onDisable() {
    carry_.letGo();
}

void Object1::onContactBegin(const Contact& c) {
    if (carry_.touch(*c.gameObject)) soundAt(*this, snd_obj);
}

void Object1::onContactEnd(const Contact& c) {
    carry_.leave(*c.gameObject);
}

void Object1::PauseEnemy() {
    isPaused = true;
}

}  // namespace hl
