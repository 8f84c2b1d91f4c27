/*
 * Drives two motions from one contact: the plate's small give and the linked object's travel. The
 * contact handlers set moveUp and foot_moveDown together, and onFrame moves both parts toward the
 * matching end, so a change midway simply reverses them. moveLinked also sets isSoundActive, which
 * onFrame reads to start or stop the loop. onStart has to come first, as it records the rest
 * positions and makes high_bound a coordinate.
 */
#include "objects/Object17.h"

#include <algorithm>
#include <cmath>

#include "frame/world.h"
#include "game/messages.h"
#include "state/run_state.h"

namespace hl {

void Object17::describe(ClassBuilder<Object17>& c) {
    c.name("Object17");
    DescribeCarrierFields(c);
    c.field("vertical_mode", &Object17::vertical_mode);
    c.field("x_speed", &Object17::x_speed);
    c.field("y_speed", &Object17::y_speed);
    c.field("high_bound", &Object17::high_bound);
    c.field("direction", &Object17::direction);
    c.field("obj", &Object17::obj);
    c.field("moveUp", &Object17::moveUp);
    c.field("foot_moveDown", &Object17::foot_moveDown);
    c.field("original_x", &Object17::original_x);
    c.field("original_y", &Object17::original_y);
    c.field("foot_y", &Object17::foot_y);
    c.field("foot_original_y", &Object17::foot_original_y);
    c.field("snd_obj", &Object17::snd_obj);
    c.field("isSoundActive", &Object17::isSoundActive);
    c.method(msg::PauseEnemy, &Object17::PauseEnemy);
    c.check([](const Object17& o, FieldProblems& p) {
        if (!o.obj) p.add("obj", "the plate needs the object it moves (obj=NAME of a placed object)");
        if (o.vertical_mode ? o.y_speed <= 0 : o.x_speed <= 0)
            p.add(o.vertical_mode ? "y_speed" : "x_speed", "the linked object's speed must be more than 0");
    });
}

void Object17::onCreate() {
    find(*this);
}

void Object17::onStart() {
    if (AudioSource* s = snd_obj.get()) s->setVolume(ManagerRunState::sfxVolume);
    const float plate = transform().position().y;
    foot_y = plate - kPlateTravel;
    foot_original_y = plate;
    if (GameObject* linked = obj.get()) {
        const Vec3 at = linked->transform().position();
        original_x = at.x;
        // A linked object at 2 with direction -1 and a high_bound of 3 or -3 gets the end point
        // -1. Any direction other than 1 counts as -1.
        original_y = at.y;
        // The end point lies the way `direction` says, however the distance was written.
        high_bound = (vertical_mode ? at.y : at.x) + (direction == 1 ? 1.0f : -1.0f) * std::abs(high_bound);
    }
}

void Object17::moveLinked(GameObject& linked, float dt) {
    Vec3 at = linked.transform().position();
    float& coord = vertical_mode ? at.y : at.x;
    const float target = moveUp ? high_bound : (vertical_mode ? original_y : original_x);
    const float step = (vertical_mode ? y_speed : x_speed) * dt;
    isSoundActive = false;
    // Comparing with the target, not with `direction`, lets the same code go out and back. The
    // clamp makes the coordinate equal the target in the end, so neither branch runs and the sound
    // flag stays false: 0.99 plus a step of 0.02 gives 1, not 1.01.
    if (coord < target) {
        coord = std::min(coord + step, target);
        isSoundActive = true;
    } else if (coord > target) {
        coord = std::max(coord - step, target);
        isSoundActive = true;
    }
    if (isSoundActive) linked.transform().setPosition(at);
}

void Object17::onFrame() {
    if (isPaused) return;
    const float dt = FrameSeconds(*this);
    if (AudioSource* s = snd_obj.get(); s && ManagerRunState::isSound && isSoundOn) {
        // The flag is the one moveLinked left in the frame before, so the loop starts and stops
        // one frame behind the motion.
        if (isSoundActive && !s->isPlaying()) s->Play();
        if (!isSoundActive && s->isPlaying()) s->Stop();
    }
    GameObject* linked = obj.get();
    if (linked) moveLinked(*linked, dt);

    // The plate gives a little under the player's weight.
    Vec3 plate = transform().position();
    // A travel of 0.05 at 0.1 units per second takes half a second each way. This block can return
    // early only because the linked object has already been moved.
    if (foot_moveDown && plate.y > foot_y)
        plate.y = std::max(plate.y - kPlateSpeed * dt, foot_y);
    else if (!foot_moveDown && plate.y < foot_original_y)
        plate.y = std::min(plate.y + kPlateSpeed * dt, foot_original_y);
    else
        return;
    transform().setPosition(plate);
}

void Object17::onDisable() {
    carry_.letGo();
    if (AudioSource* s = snd_obj.get()) s->Stop();
}

void Object17::onContactBegin(const Contact& c) {
    if (!carry_.touch(*c.gameObject)) return;
    moveUp = foot_moveDown = true;
}

void Object17::onContactEnd(const Contact& c) {
    if (!carry_.leave(*c.gameObject)) return;
    moveUp = foot_moveDown = false;
}

void Object17::PauseEnemy() {
    isPaused = true;
    // onFrame returns at once when paused, so it could no longer stop the loop itself.
    if (AudioSource* s = snd_obj.get()) s->Stop();
}

}  // namespace hl
