/*
 * Turns the object and wraps its height in the physics step, and kills a player who touches it. v0
 * carries the spin from step to step, and the current angle decides whether it is raised, lowered
 * or left alone.
 */
#include "enemies/Enemy6.h"

#include <cmath>

#include "enemies/enemy_rules.h"
#include "frame/world.h"
#include "game/messages.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"

namespace hl {

void Enemy6::describe(ClassBuilder<Enemy6>& c) {
    c.name("Enemy6");
    c.field("obj_velocity", &Enemy6::obj_velocity);
    c.field("penguin", &Enemy6::penguin);
    c.field("rotate_direction", &Enemy6::rotate_direction);
    c.field("v0", &Enemy6::v0);
    c.method(msg::PauseEnemy, &Enemy6::PauseEnemy);
}

void Enemy6::onCreate() {
    if (GameObject* p = penguin.get()) anim = enemy_rules::FindAnimator(*p);
}

void Enemy6::onPhysicsStep() {
    if (isPaused) return;
    Transform& t = transform();
    const Vec3 p = t.position();
    if (p.y < -0.2f) t.setPosition({p.x, 3, 0});
    float a = std::fmod(t.eulerZ(), 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here; left negative, it would match neither quarter
    // below.
    if (a < 0) a += 360;
    if (a >= 0 && a <= 90)
        v0 -= obj_velocity;
    else if (a >= 270 && a <= 360)
        v0 += obj_velocity;
    // With the default fields, an upright start gives v0 = -3, and -3 * -1 * 0.02 turns it by
    // +0.06 degrees.
    t.setEulerZ(a + v0 * float(rotate_direction) * world().time().fixedDeltaTime);
}

void Enemy6::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (IsPlayer(go) && touches_.enter(go)) world().sendMessage(go, msg::PlayerDead, false);
}

void Enemy6::PauseEnemy() {
    isPaused = true;
    if (Animator* a = anim.get()) a->Stop();
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) {
        rb->setVelocity({0, 0});
        // Kinematic takes the body out of gravity's pull; isPaused ends the spin and the wrap.
        rb->setIsKinematic(true);
    }
}

}  // namespace hl
