/*
 * Walks a platform round a rectangle one side at a time. onStart works out the four edges from the
 * placed centre and moves the platform to its starting corner. After the delay, each frame either
 * advances along the side given by `step` or, at that side's corner, snaps to it and selects the
 * next. Contacts serve the carrier and the sound and do not alter the route.
 */
#include "objects/Object4.h"

#include "frame/world.h"
#include "game/messages.h"

namespace hl {

void Object4::describe(ClassBuilder<Object4>& c) {
    c.name("Object4");
    DescribeCarrierFields(c);
    c.field("w_distance", &Object4::w_distance);
    c.field("h_distance", &Object4::h_distance);
    c.field("m_x", &Object4::m_x);
    c.field("m_x1", &Object4::m_x1);
    c.field("m_y", &Object4::m_y);
    c.field("m_y1", &Object4::m_y1);
    c.field("step", &Object4::step);
    c.field("speed", &Object4::speed);
    c.field("direction", &Object4::direction);
    c.field("isDelay", &Object4::isDelay);
    c.field("delayTime", &Object4::delayTime);
    c.field("d_time", &Object4::d_time);
    c.field("snd_obj", &Object4::snd_obj);
    c.method(msg::PauseObject, &Object4::PauseObject);
    c.check([](const Object4& o, FieldProblems& p) {
        if (o.w_distance < 0) p.add("w_distance", "a half width cannot be negative");
        if (o.h_distance < 0) p.add("h_distance", "a half height cannot be negative");
        if (o.speed < 0) p.add("speed", "the speed cannot be negative; direction says which way round");
        if (o.direction != 1 && o.direction != -1)
            p.add("direction", "1 (counter-clockwise) or -1 (clockwise)");
        if (o.step < 0 || o.step > 3) p.add("step", "a side is 0 to 3");
    });
}

void Object4::onCreate() {
    find(*this);
}

void Object4::onStart() {
    const Vec3 p = transform().position();
    // Placed at (2, 1) with w_distance 1 and h_distance 0.5, the edges are x 1 and 3, y 0.5 and
    // 1.5.
    m_x = p.x - w_distance;
    m_x1 = p.x + w_distance;
    m_y = p.y - h_distance;
    m_y1 = p.y + h_distance;
    transform().setPosition({direction == 1 ? m_x : m_x1, m_y, p.z});
}

void Object4::onFrame() {
    if (isPaused) return;
    const float dt = FrameSeconds(*this);
    if (isDelay) {
        d_time += dt;
        if (d_time > delayTime) isDelay = false;
        return;
    }
    const Vec3 p = transform().position();
    // The side being travelled: where it ends, and which way along x and y it goes.
    const bool ccw = direction == 1;
    struct Side {
        float dx, dy;
        Vec2 corner;
    };
    // Both ways round share this order. Clockwise only mirrors x, so side 1 goes up and side 3
    // goes down in either case.
    const Side sides[4] = {
        {ccw ? 1.0f : -1.0f, 0, {ccw ? m_x1 : m_x, m_y}},
        {0, 1, {ccw ? m_x1 : m_x, m_y1}},
        {ccw ? -1.0f : 1.0f, 0, {ccw ? m_x : m_x1, m_y1}},
        {0, -1, {ccw ? m_x : m_x1, m_y}},
    };
    // Keeps the index inside the table whatever the field held. A C++ remainder can be negative,
    // hence the added 4: -1 gives 3, and 5 gives 1.
    step = ((step % 4) + 4) % 4;
    const Side& s = sides[step];
    const bool arrived = (s.dx > 0 && p.x >= s.corner.x) || (s.dx < 0 && p.x <= s.corner.x) ||
                         (s.dy > 0 && p.y >= s.corner.y) || (s.dy < 0 && p.y <= s.corner.y);
    // Travel past the corner is dropped, not carried onto the next side: 3.01 becomes 3. Setting
    // both coordinates also keeps small errors from building up over many laps.
    if (arrived) {
        transform().setPosition({s.corner.x, s.corner.y, p.z});
        step = (step + 1) % 4;
        return;
    }
    transform().setPosition({p.x + s.dx * speed * dt, p.y + s.dy * speed * dt, p.z});
}

void Object4::onDisable() {
    carry_.letGo();
}

void Object4::onContactBegin(const Contact& c) {
    if (carry_.touch(*c.gameObject)) soundAt(*this, snd_obj);
}

void Object4::onContactEnd(const Contact& c) {
    carry_.leave(*c.gameObject);
}

void Object4::PauseObject() {
    isPaused = true;
}

}  // namespace hl
