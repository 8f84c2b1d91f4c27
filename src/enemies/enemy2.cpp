/*
 * Moves an enemy back and forth along one axis and settles its contacts with the player. onStart
 * turns the two bound distances into positions, and each physics step picks a direction from them
 * and changes the speed gradually. Trigger entries lead to a stomp or to the player's death, while
 * solid contacts in train_mode go to carry_, which also decides when the ride sound starts and
 * stops. isDead and isPaused both end the glide.
 */
#include "enemies/enemy2.h"

#include "enemies/enemy_rules.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/sound_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "state/run_state.h"

namespace hl {

void enemy2::describe(ClassBuilder<enemy2>& c) {
    c.name("enemy2");
    c.field("vertical_mode", &enemy2::vertical_mode);
    c.field("y_speed", &enemy2::y_speed);
    c.field("x_speed", &enemy2::x_speed);
    c.field("high_bound", &enemy2::high_bound);
    c.field("low_bound", &enemy2::low_bound);
    c.field("direction", &enemy2::direction);
    c.field("enemy_hitName", &enemy2::enemy_hitName);
    c.field("train_mode", &enemy2::train_mode);
    c.field("isUndead", &enemy2::isUndead);
    c.field("expDead", &enemy2::expDead);
    c.field("expDead2", &enemy2::expDead2);
    c.field("snd_hit", &enemy2::snd_hit);
    c.field("enemy_life", &enemy2::enemy_life);
    c.field("stage8_tank_mode", &enemy2::stage8_tank_mode);
    c.field("snd_train", &enemy2::snd_train);
    c.method(msg::EnemyDead, &enemy2::EnemyDead);
    c.method(msg::PauseEnemy, &enemy2::PauseEnemy);
}

void enemy2::onCreate() {
    enemy_rules::CreatePools(expDead, expDead2);
    // An undead one needs no height, because the value is used just for placing stomp effects and
    // it is never stomped.
    if (!isUndead) {
        if (auto* box = gameObject().getComponent<BoxCollider2D>()) boxHeight = box->size.get().y;
    }
    if (train_mode) {
        player = world().find(objname::Player);
        Transform* parent = player ? player->transform().parent() : nullptr;
        prevTransform = parent ? &parent->gameObject() : nullptr;
    }
    if (!stage8_tank_mode) anim = enemy_rules::FindAnimator(gameObject());
}

// Rewrites the bounds in place, so it must run once per object. Starting at 3 with both distances
// 0.2, high_bound becomes 3.2 and low_bound 2.8; a second run would treat those positions as
// distances.
void enemy2::onStart() {
    isFirst = true;
    const Vec3 p = transform().position();
    const float start = vertical_mode ? p.y : p.x;
    high_bound = start + high_bound;
    low_bound = start - low_bound;
}

void enemy2::onPhysicsStep() {
    if (isDead || isPaused) return;
    const float dt = world().time().fixedDeltaTime;
    const Vec3 p = transform().position();
    const float at = vertical_mode ? p.y : p.x;
    // Between the bounds the direction keeps its last value. Crossing a bound changes the
    // direction but not yet the speed, so the enemy coasts on a little: from 0.5 units per second,
    // losing 4.2 per second, it stops after about 0.12 s and 0.03 units.
    if (at > high_bound)
        direction = -1;
    else if (at < low_bound)
        direction = 1;
    // A reference, so the change below is kept in the field of the chosen axis for the next step.
    float& speed = vertical_mode ? y_speed2 : x_speed2;
    const float top = vertical_mode ? y_speed : x_speed;
    if (direction == 1) {
        // The limit is tested before adding, so the speed can end slightly above it. With steps of
        // 0.02 s each adds 0.084, and a top of 0.5 is passed at 0.504 on the sixth step.
        if (speed < top) speed += kAcceleration * dt;
    } else if (direction == -1) {
        if (speed > -top) speed -= kAcceleration * dt;
    }
    const float step = speed * dt;
    transform().translate(vertical_mode ? Vec3{0, step, 0} : Vec3{step, 0, 0});
}

void enemy2::onDisable() {
    touches_.clear();
    carry_.letGo();  // a train that goes away must not take its passenger with it
}

void enemy2::onContactBegin(const Contact& c) {
    // The mode is tested first so that carry_ sees contacts from a train alone. The sound starts
    // only when touch() returns true.
    if (!train_mode || !c.gameObject || !carry_.touch(*c.gameObject)) return;
    if (ManagerRunState::isSound) {
        if (AudioSource* s = snd_train.get()) {
            s->setVolume(ManagerRunState::sfxVolume);
            s->Play();
        }
    }
}

void enemy2::onContactStay(const Contact& c) {
    if (train_mode && c.gameObject) carry_.keep(*c.gameObject);
}

void enemy2::onContactEnd(const Contact& c) {
    // leave() is called before the sound setting is looked at, so the passenger is released with
    // sound off too.
    if (!train_mode || !c.gameObject || !carry_.leave(*c.gameObject)) return;
    if (ManagerRunState::isSound) {
        if (AudioSource* s = snd_train.get()) s->Stop();
    }
}

void enemy2::onTriggerLeave(Collider2D& other) {
    touches_.leave(other.gameObject());
}

void enemy2::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (!IsPlayer(go) || !touches_.enter(go)) return;
    Rigidbody2D* prb = other.attachedRigidbody();
    // Any downward speed counts, however small. A player without a body is never falling and is
    // killed.
    const bool falling = prb && prb->velocity().y < 0;
    // A failed condition here falls through to the kill at the end; there is no harmless touch for
    // a player's first entry.
    if (falling && isFirst && ManagerRunState::state != ManagerRunState::STATE::LOST && !isUndead) {
        enemy_rules::BouncePlayer(world(), go, prb, 2.5f);
        enemy_rules::SpawnStompEffects(expDead, expDead2, transform().position(), boxHeight);
        // With enemy_life 1, the first stomp lowers it to 0 and the second starts the death.
        if (enemy_life > 0) {
            --enemy_life;
        } else {
            startSequence(msg::EnemyDead);
            isFirst = false;
        }
        return;
    }
    world().sendMessage(go, msg::PlayerDead, false);
}

Sequence enemy2::EnemyDead() {
    enemy_rules::PlayIfNot(anim.get(), enemy_hitName);
    if (ManagerRunState::isSound) PlayEffect(snd_hit);
    // Ends the glide in onPhysicsStep, so the script no longer moves the body sideways or upward
    // while it falls.
    isDead = true;
    enemy_rules::DropThroughGround(gameObject());
    co_await wait(3.0f);
    // Unlike the walker, a paused one that was already dying still goes.
    gameObject().setActive(false);
}

// The flag alone stops the movement, since the glide is made by onPhysicsStep and not by a
// velocity on the body.
void enemy2::PauseEnemy() {
    isPaused = true;
    if (!stage8_tank_mode) {
        if (Animator* a = anim.get()) a->Stop();
    }
}

}  // namespace hl
