#include "frame/game_object.h"
#include "frame/world.h"
#include "game/effect_control.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/tags.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_sprite.h"
#include "player/player.h"
#include "player/player_shared_rules.h"
#include "state/run_state.h"

namespace hl {

Sequence Player::PlayerDead(bool bullet_mode) {
    // Past the flag the stage is won: a walker or a shot that still reaches the runner hurts nothing.
    if (isArrive) co_return;
    if (heart_life == 0) {
        if (!isFirstDead || isAttack) co_return;  // already dying, or inside the stomp window
        if (!bullet_mode) playSound(snd_damage);
        isFirstDead = false;
        Physics2D::setGravity({0, 0});
        crash = true;
        transform().setParent(nullptr);  // a carrier does not take the body along

        ManagerRunState::state = ManagerRunState::STATE::LOST;
        if (GameObject* gm = world().find(objname::GameManager)) world().sendMessage(*gm, msg::GameOver);

        const Vec3 p = transform().position();
        if (EffectControl* hit = expHitPrefab.get()) ObjectPoolExtensions::Spawn(*hit, p);

        if (auto* first = gameObject().getComponent<Collider2D>()) first->setEnabled(false);
        if (BoxCollider2D* box = boxColl.get()) box->setEnabled(false);
        if (auto* circle = gameObject().getComponent<CircleCollider2D>()) circle->setEnabled(false);

        Rigidbody2D* rb = body();
        if (rb) {
            rb->setVelocity({0, 0});
            rb->setIsKinematic(true);
        }
        playClip(kSleep);
        if (Camera* cam = Camera::main(world())) Tween::ShakePosition(cam->gameObject(), {0, 0.1f, 0}, 0.5f);

        co_await wait(0.4f);
        // Nothing kept from before a wait is trusted after it: look the body up again.
        if ((rb = body())) {
            rb->setIsKinematic(false);
            rb->setVelocity({0, 0});
            rb->AddForce({0, 70});  // the pop up before the fall through the level
        }
        co_await wait(0.25f);
        Physics2D::setGravity(kGravity);
        co_return;
    }

    if (heart_life >= 1 && !isAttack) {
        // A heart breaks (the last, or one of the assist's extra ones): 1.5 s of blinking, immune to harm.
        isDamage = true;
        if (!bullet_mode) playSound(snd_damage);
        if (UISprite* heart = heart_sprite.get()) heart->spriteName = "heart_break";
        gameObject().setTag(tag::UNDEAD);
        for (int i = 0; i < 30; ++i) {
            co_await wait(0.05f);
            if (i == 10) isDamage = false;
            if (SpriteRenderer* s = player_sprite.get()) s->setEnabled(i % 2 == 1);
        }
        heart_life -= 1;
        gameObject().setTag(tag::Player);
        player_rules::ShowHearts(heart_sprite.get(), heart_life);
    }
}

void Player::Attack() {
    if (crash) return;
    isAttack = true;
    startSequence("PlayerBound");
}

void Player::CancelAttack() {
    isAttack = false;
}

Sequence Player::PlayerBound() {
    co_await wait(0.5f);
    if (Rigidbody2D* rb = body()) {
        const Vec2 v = rb->velocity();
        rb->setVelocity({v.x, v.y + Physics2D::gravity().y * 0.04f});
    }
}

void Player::TimeOutCharacter() {
    isTimeout = true;
    gameObject().setTag(tag::UNDEAD);
    if (Rigidbody2D* rb = body()) rb->setIsKinematic(true);
}

void Player::PlayerArrive() {
    isArrive = true;
}

}  // namespace hl
