#include "enemies/enemy_bullet.h"

#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

void EnemyBullet::describe(ClassBuilder<EnemyBullet>& c) {
    c.name("EnemyBullet");
    c.field("expLarge", &EnemyBullet::expLarge);
    c.field("bullet_speed", &EnemyBullet::bullet_speed);
    c.field("destroy_time", &EnemyBullet::destroy_time);
    c.field("bullet_name", &EnemyBullet::bullet_name);
    c.field("delay_time", &EnemyBullet::delay_time);
    c.field("sleep_mode", &EnemyBullet::sleep_mode);
    c.field("reverse_mode", &EnemyBullet::reverse_mode);
    c.field("isPassed", &EnemyBullet::isPassed);
    c.field("bullet_hit_name", &EnemyBullet::bullet_hit_name);
    c.field("isEnemy", &EnemyBullet::isEnemy);
    c.field("noExpMode", &EnemyBullet::noExpMode);
    c.field("tile2trigger_mode", &EnemyBullet::tile2trigger_mode);
    c.field("sound_mode", &EnemyBullet::sound_mode);
    c.field("snd_bullet", &EnemyBullet::snd_bullet);
    c.field("drop_mode", &EnemyBullet::drop_mode);
    c.field("snd_enemy", &EnemyBullet::snd_enemy);
    c.method(msg::EnemyDead, &EnemyBullet::EnemyDead);
    c.method(msg::PauseBullet, &EnemyBullet::PauseBullet);
    c.method("DropBullet", &EnemyBullet::DropBullet);
}

Rigidbody2D* EnemyBullet::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

void EnemyBullet::onCreate() {
    temp_bullet_speed = bullet_speed;
    anim = gameObject().getComponent<Animator>();
    if (sleep_mode) gameObject().setActive(false);
}

void EnemyBullet::onEnable() {
    ftime = 0;
    d_time = 0;
    isDead = false;
    if (isEnemy) bullet_speed = temp_bullet_speed;
    if (Animator* a = anim.get()) {
        a->Stop();
        a->ResetToFirstFrame();
    }
    if (auto* col = gameObject().getComponent<Collider2D>()) col->setEnabled(true);
    if (reverse_mode) bullet_direction = -1;
    if (Rigidbody2D* rb = body()) rb->setVelocity({bullet_speed * float(-bullet_direction), 0});
    if (Animator* a = anim.get(); a && !bullet_name.empty()) a->Play(bullet_name);
}

void EnemyBullet::onFrame() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    // `started` outlives the pool: a bullet waits out its delay only in its first life.
    if (!started) {
        d_time += dt;
        if (d_time > delay_time) started = true;
        return;
    }
    ftime += dt;
    if (ftime > destroy_time) {
        if (!isEnemy && !noExpMode && expLarge)
            ObjectPoolExtensions::Spawn(*expLarge, transform().position());
        ObjectPoolExtensions::Recycle(*this);
    }
}

void EnemyBullet::Burst() {
    if (expLarge) ObjectPoolExtensions::Spawn(*expLarge, transform().position());
    ObjectPoolExtensions::Recycle(*this);
}

void EnemyBullet::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (IsPlayer(go)) {
        if (isEnemy) {
            PlayEffect(snd_enemy);  // a creature's snap is heard whatever the effects switch says
        } else {
            Burst();
        }
        world().sendMessage(go, msg::PlayerDead, true);
    } else if (go.compareTag(tag::TILE)) {
        if (!isPassed && !isEnemy) Burst();
    } else if (go.compareTag(tag::TILE2)) {
        if (tile2trigger_mode) Burst();
    }
}

void EnemyBullet::onBecameVisible() {
    if (sound_mode && ManagerRunState::isSound) PlayEffect(snd_bullet);
}

void EnemyBullet::EnemyDead() {
    bullet_speed = 0;
    isDead = true;
    if (Animator* a = anim.get(); a && !bullet_hit_name.empty()) a->Play(bullet_hit_name);
    if (auto* col = gameObject().getComponent<Collider2D>()) col->setEnabled(false);
}

void EnemyBullet::PauseBullet() {
    isPaused = true;
    if (Animator* a = anim.get()) a->Pause();
    if (Rigidbody2D* rb = body()) {
        rb->setVelocity({0, 0});
        rb->setIsKinematic(true);
    }
    if (drop_mode) startSequence("DropBullet");
}

Sequence EnemyBullet::DropBullet() {
    gameObject().setLayer(Layers::DroppedBullet);
    co_await wait(2.0f);
    if (Rigidbody2D* rb = body()) rb->setVelocity({0, -2});
}

}  // namespace hl
