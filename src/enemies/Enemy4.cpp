/*
 * Fires pooled bullets on a timer and kills a player who touches it. onCreate makes the pool from
 * the same template that onFrame later spawns from. Pausing stops the timer and the animator; the
 * touch handler does not look at the pause flag.
 */
#include "enemies/Enemy4.h"

#include "enemies/enemy_rules.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animator.h"

namespace hl {

void Enemy4::describe(ClassBuilder<Enemy4>& c) {
    c.name("Enemy4");
    c.field("enemy_bullet", &Enemy4::enemy_bullet);
    c.field("object_name", &Enemy4::object_name);
    c.method(msg::PauseEnemy, &Enemy4::PauseEnemy);
}

void Enemy4::onCreate() {
    if (EnemyBullet* b = enemy_bullet.get()) ObjectPoolExtensions::CreatePool(*b);
    anim = enemy_rules::FindAnimator(gameObject());
}

void Enemy4::onFrame() {
    if (isPaused) return;
    d_time += world().time().deltaTime;
    // The timer restarts from 0, so the overshoot is dropped rather than carried into the next
    // wait: at 0.03 s a frame the sum first passes 2 at frame 67 (2.01 s), and counting begins
    // again from nothing.
    if (d_time <= delay_time) return;
    d_time = 0;
    if (Animator* a = anim.get()) {
        a->Stop();
        if (!object_name.empty()) a->Play(object_name);
    }
    if (EnemyBullet* b = enemy_bullet.get()) {
        ObjectPoolExtensions::Spawn(*b, transform().position());
    } else if (!reportedNoBullet_) {
        // Said once: a turret goes on trying every 2 seconds for the whole level.
        reportedNoBullet_ = true;
        Log::error("Enemy4 on '" + gameObject().name() +
                   "' fires with no bullet in 'enemy_bullet'; give the field a bullet template");
    }
}

void Enemy4::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (IsPlayer(go) && touches_.enter(go)) world().sendMessage(go, msg::PlayerDead, false);
}

void Enemy4::PauseEnemy() {
    isPaused = true;
    if (Animator* a = anim.get()) a->Stop();
}

}  // namespace hl
