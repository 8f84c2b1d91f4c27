#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/effect_control.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/tags.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_sprite.h"
#include "player/player.h"
#include "player/player_shared_rules.h"
#include "player/player_water.h"
#include "state/run_state.h"

namespace hl {

namespace {
// The dead swimmer's last fall is pulled as if the world's gravity were 4.3 instead of 4. The pull is the
// body's own, so the world's gravity (the coins', the enemies', the next scene's) stays as the level set it.
constexpr float kDeathFallGravity = 4.3f;
constexpr float kDeathGravityScale = 0.5f;
}  // namespace

Sequence PlayerWater::PlayerDead(bool bullet_mode) {
    Log::line("PlayerDead");
    if (heart_life == 0) {
        if (!isFirstDead) co_return;
        if (!bullet_mode) playSound(snd_damage);
        isFirstDead = false;
        transform().setParent(nullptr);
        ManagerRunState::state = ManagerRunState::STATE::LOST;
        if (GameObject* gm = world().find(objname::GameManager)) world().sendMessage(*gm, msg::SendGameOver);

        if (EffectControl* hit = expHitPrefab.get())
            ObjectPoolExtensions::Spawn(*hit, transform().position());
        if (auto* first = gameObject().getComponent<Collider2D>()) first->setEnabled(false);
        if (auto* circle = gameObject().getComponent<CircleCollider2D>()) circle->setEnabled(false);
        crash = true;
        if (Rigidbody2D* rb = body()) rb->setIsKinematic(true);  // the velocity is kept, as it was
        playClip(kSleep);
        if (Camera* cam = Camera::main(world())) Tween::ShakePosition(cam->gameObject(), {0, 0.1f, 0}, 0.5f);

        co_await wait(0.4f);
        if (Rigidbody2D* rb = body()) {
            rb->setIsKinematic(false);
            rb->setVelocity({0, 0});
            rb->setGravityScale(kDeathGravityScale);
            rb->AddForce({0, 50});
        }
        co_await wait(0.25f);
        if (Rigidbody2D* rb = body()) {
            const float g = -Physics2D::gravity().y;
            if (g > 0) rb->setGravityScale(kDeathGravityScale * kDeathFallGravity / g);
        }
        co_return;
    }

    if (heart_life >= 1) {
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

void PlayerWater::TimeOutCharacter() {
    isTimeout = true;
    gameObject().setTag(tag::UNDEAD);
    if (Rigidbody2D* rb = body()) rb->setIsKinematic(true);
}

void PlayerWater::PlayerArrive() {
    isArrive = true;
}

}  // namespace hl
