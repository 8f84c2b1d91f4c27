/*
 * Turns a deadly object by a speed that each physics step first adjusts according to the current
 * angle, once any delay is over.
 */
#include "objects/object7.h"

#include "frame/world.h"
#include "objects/stage_rules.h"

namespace hl {

void Object7::onPhysicsStep() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    if (delay_mode) {
        d_time += dt;
        // The step that ends the wait returns too, so turning begins one step later.
        if (d_time > delay_time) delay_mode = false;
        return;
    }
    const float a = stage::Degrees360(transform().eulerZ());
    if (a <= 90)
        v0 -= obj_velocity;
    else if (a >= 270)
        v0 += obj_velocity;
    transform().setEulerZ(transform().eulerZ() + v0 * float(direction) * dt);
}

void Object7::onTriggerEnter(Collider2D& other) {
    if (touches_.enter(other.gameObject())) stage::KillPlayer(other.gameObject(), false);
}

void Object7::onTriggerLeave(Collider2D& other) {
    touches_.leave(other.gameObject());
}

}  // namespace hl
