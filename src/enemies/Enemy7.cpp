/*
 * Runs a chase that gives way to timed return moves, and settles a touch as either a stomp or a
 * kill. onFrame sets a return flag when the leash is passed and, while one is set, does that move
 * instead of chasing. A stomp bounces the player, spawns effects and starts EnemyDead, which drops
 * the body and later deactivates it. isDead and isPaused both stop onFrame.
 */
#include "enemies/Enemy7.h"

#include "enemies/enemy_rules.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/sound_effects.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "state/run_state.h"

namespace hl {

void Enemy7::describe(ClassBuilder<Enemy7>& c) {
    c.name("Enemy7");
    c.field("enemy_hitName", &Enemy7::enemy_hitName);
    c.field("expDead", &Enemy7::expDead);
    c.field("expDead2", &Enemy7::expDead2);
    c.field("snd_hit", &Enemy7::snd_hit);
    c.method(msg::EnemyDead, &Enemy7::EnemyDead);
    c.method(msg::PauseEnemy, &Enemy7::PauseEnemy);
}

void Enemy7::onCreate() {
    player = world().find(objname::Player);
    anim = enemy_rules::FindAnimator(gameObject());
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) boxHeight = box->size.get().y;
    enemy_rules::CreatePools(expDead, expDead2);
    ori_pos = transform().position().xy();
}

void Enemy7::onFrame() {
    if (isDead || isPaused) return;
    const float dt = world().time().deltaTime;
    Transform& t = transform();
    const Vec3 p = t.position();
    // A frame sets at most one flag, x before y. Past the leash on both axes, x is returned first;
    // once x is back inside, the y flag is set during that same move, and its return follows with
    // a full second of its own.
    if (p.x > ori_pos.x + kLeash)
        isOutWest = true;
    else if (p.x < ori_pos.x - kLeash)
        isOutEast = true;
    else if (p.y > ori_pos.y + kLeash)
        isOutNorth = true;
    else if (p.y < ori_pos.y - kLeash)
        isOutSouth = true;

    struct Return {
        bool* flag;
        Vec2 velocity;
    };
    const Return returns[] = {{&isOutWest, {-kSpeed, 0}},
                              {&isOutEast, {kSpeed, 0}},
                              {&isOutNorth, {0, -kSpeed}},
                              {&isOutSouth, {0, kSpeed}}};
    for (const Return& r : returns) {
        if (!*r.flag) continue;
        t.translate({r.velocity.x * dt, r.velocity.y * dt, 0});
        o_time += dt;
        if (o_time > kReturnTime) {
            o_time = 0;
            *r.flag = false;
        }
        return;
    }

    if (!player) player = world().find(objname::Player);  // a scene whose player is made after its enemies
    GameObject* target = player.get();
    if (!target) return;
    const Vec2 to = target->transform().position().xy() - p.xy();
    // Near the target the step lands on it exactly, which also keeps a distance of 0 out of the
    // division. Otherwise, at dt 0.02, `most` is 0.01 and a distance of 0.5 is scaled by 0.02.
    const float d = to.length(), most = kSpeed * dt;
    const Vec2 next = d <= most ? target->transform().position().xy() : p.xy() + to * (most / d);
    t.setPosition({next.x, next.y, 0});
}

void Enemy7::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (!IsPlayer(go) || !touches_.enter(go)) return;
    Rigidbody2D* prb = other.attachedRigidbody();
    const float vy = prb ? prb->velocity().y : 0;
    // With a box 0.4 high, the player's position must be more than 0.2 above this object's.
    const bool above = go.transform().position().y > transform().position().y + boxHeight * 0.5f;
    if (!(above && vy < -0.1f)) {
        world().sendMessage(go, msg::PlayerDead, false);
        return;
    }
    if (ManagerRunState::state == ManagerRunState::STATE::LOST || !(vy < 0) || !isFirst) return;
    enemy_rules::BouncePlayer(world(), go, prb, 2);
    enemy_rules::SpawnStompEffects(expDead, expDead2, transform().position(), boxHeight);
    isDead = true;
    startSequence(msg::EnemyDead);
    isFirst = false;
    if (ManagerRunState::isSound) PlayEffect(snd_hit);
}

// Registered as a message handler too, so it can start without a stomp; setting isDead here stops
// the chase on that path as well.
Sequence Enemy7::EnemyDead() {
    enemy_rules::PlayIfNot(anim.get(), enemy_hitName);
    isDead = true;
    enemy_rules::DropThroughGround(gameObject());
    co_await wait(3.0f);
    gameObject().setActive(false);
}

void Enemy7::PauseEnemy() {
    isPaused = true;
    if (Animator* a = anim.get()) a->Stop();
}

}  // namespace hl
