/*
 * Moves the object along its own tilted axes by a velocity whose vertical part is integrated from
 * `angle`, until paused.
 */
#include "enemies/Enemy5.h"

#include "frame/world.h"
#include "game/messages.h"

namespace hl {

void Enemy5::describe(ClassBuilder<Enemy5>& c) {
    c.name("Enemy5");
    c.field("amtX", &Enemy5::amtX);
    c.field("amtY", &Enemy5::amtY);
    c.field("fish", &Enemy5::fish);
    c.field("angle", &Enemy5::angle);
    c.method(msg::PauseEnemy, &Enemy5::PauseEnemy);
}

void Enemy5::onFrame() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    if (GameObject* f = fish.get()) {
        Transform& ft = f->transform();
        ft.setLocalEulerZ(ft.localEulerZ() + dt * 0.5f * 60);
    }
    // With `angle` starting at 0, amtY loses about 0.45 in the first second and 1.35 in the next,
    // since `angle` itself keeps falling.
    amtY += angle * dt * kTunedFrameRate;
    angle += dt * -0.015f;
    const Vec2 step = rotate({-amtX * dt, amtY * dt}, transform().eulerZ());
    transform().translate({step.x, step.y, 0});
}

}  // namespace hl
