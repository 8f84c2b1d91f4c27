/*
 * Keeps a ball bouncing by kicking up enemies that enter the trigger, and decides from the
 * player's fall speed whether a touch kills the player or the keeper. onEnable puts the ball back
 * at ballPos, which onCreate and onStart record. A stomp starts EnemyDead, which disables the
 * ball's circle, drops the keeper and deactivates it after a wait. From then on onEnable leaves
 * the ball alone.
 */
#include "enemies/Enemy8.h"

#include "enemies/enemy_rules.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "state/run_state.h"

namespace hl {

void Enemy8::describe(ClassBuilder<Enemy8>& c) {
    c.name("Enemy8");
    c.field("ball", &Enemy8::ball);
    c.field("expDead", &Enemy8::expDead);
    c.field("expDead2", &Enemy8::expDead2);
    c.field("snd_hit", &Enemy8::snd_hit);
    c.field("snd_ball", &Enemy8::snd_ball);
    c.method(msg::EnemyDead, &Enemy8::EnemyDead);
    c.method(msg::PauseEnemy, &Enemy8::PauseEnemy);
}

void Enemy8::onCreate() {
    enemy_rules::CreatePools(expDead, expDead2);
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) boxHeight = box->size.get().y;
    anim = enemy_rules::FindAnimator(gameObject());
    // onEnable moves the ball to ballPos, so a position has to be recorded before the first
    // enable; the default would carry the ball away from where it was placed.
    if (GameObject* b = ball.get()) ballPos = b->transform().position();
}

void Enemy8::onStart() {
    if (GameObject* b = ball.get()) ballPos = b->transform().position();
}

void Enemy8::onEnable() {
    if (isDead) return;
    if (GameObject* b = ball.get()) {
        b->transform().setPosition(ballPos);
        // It starts its fall afresh, not with the speed it had when the keeper went away.
        if (auto* rb = b->getComponent<Rigidbody2D>()) rb->setVelocity({0, 0});
    }
}

void Enemy8::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (IsPlayer(go) && touches_.enter(go)) {
        Rigidbody2D* prb = other.attachedRigidbody();
        const float vy = prb ? prb->velocity().y : 0;
        // A player with no body counts as vy 0 and is killed. Any downward speed, even -0.01, is a
        // stomp while the run is not lost. Once isFirst is false, such a falling touch does
        // nothing.
        if (ManagerRunState::state == ManagerRunState::STATE::LOST || !(vy < 0)) {
            world().sendMessage(go, msg::PlayerDead, false);
        } else if (isFirst) {
            enemy_rules::BouncePlayer(world(), go, prb, 2);
            enemy_rules::SpawnStompEffects(expDead, expDead2, transform().position(), boxHeight);
            startSequence(msg::EnemyDead);
            isFirst = false;
            if (ManagerRunState::isSound && isSoundOn) PlayEffect(snd_hit);
        }
    }
    if (go.compareTag(tag::ENEMY)) {  // its ball (or any enemy that drops in) is kicked up
        if (ManagerRunState::isSound && isSoundOn) PlayEffect(snd_ball);
        // The velocity is replaced, not added to, so a ball falling at 3 still leaves at 2 upward,
        // with its sideways drift removed.
        if (auto* rb = other.attachedRigidbody()) rb->setVelocity({0, 2});
    }
}

Sequence Enemy8::EnemyDead() {
    isDead = true;
    if (GameObject* b = ball.get()) {
        if (auto* circle = b->getComponent<CircleCollider2D>()) circle->setEnabled(false);
    }
    enemy_rules::PlayIfNot(anim.get(), kHitClip);
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) {
        // A kinematic body ignores gravity, so it has to be dynamic for the drag and the reduced
        // gravity to shape the drop.
        rb->setIsKinematic(false);
        rb->setDrag(2);
        rb->setGravityScale(0.8f);
    }
    enemy_rules::DropThroughGround(gameObject());
    co_await wait(5.0f);
    gameObject().setActive(false);
}

void Enemy8::PauseEnemy() {
    // A body made kinematic stands still (its speed is parked), so the ball freezes in mid-air.
    for (GameObject* go : {&gameObject(), ball.get()}) {
        if (!go) continue;
        if (auto* rb = go->getComponent<Rigidbody2D>()) rb->setIsKinematic(true);
    }
    if (Animator* a = anim.get()) a->Stop();
}

}  // namespace hl
