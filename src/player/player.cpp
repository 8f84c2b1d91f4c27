/*
 * Puts the runner in its starting state and feeds it input. onCreate resets the body, the
 * colliders and the world's gravity; onStart then connects the controls, sets the hearts, dresses
 * the background for the current world and starts the repeating clip tick. From there on, control
 * events only change flags that the movement code reads later. The helpers at the end choose
 * clips, play sounds and turn the sprite, and do nothing to a part that is absent.
 */
#include "player/player.h"
#include "player/player_shared_rules.h"

#include <string>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/SoundManager.h"
#include "game/effect_control.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/tags.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_sprite.h"
#include "player/control_binding.h"
#include "player/player_hide.h"
#include "state/run_state.h"

namespace hl {

// The strings are the names that scene data and messages use, so renaming a C++ member is harmless
// but changing its string breaks the link. "PlayerMove" must also match the name given to
// invokeRepeating in onStart.
void Player::describe(ClassBuilder<Player>& c) {
    c.name("Player");
    c.field("expBoostPrefab", &Player::expBoostPrefab);
    c.field("expHitPrefab", &Player::expHitPrefab);
    c.field("activate", &Player::activate);
    c.field("f_speed", &Player::f_speed);
    c.field("b_isJumping", &Player::b_isJumping);
    c.field("layerMask", &Player::layerMask);
    c.field("crash", &Player::crash);
    c.field("isTimeout", &Player::isTimeout);
    c.field("isArrive", &Player::isArrive);
    c.field("snd_jump", &Player::snd_jump);
    c.field("snd_damage", &Player::snd_damage);
    c.field("anim", &Player::anim);
    c.field("player_sprite", &Player::player_sprite);
    c.field("isClickLeft", &Player::isClickLeft);
    c.field("isClickRight", &Player::isClickRight);
    c.field("isClickJump", &Player::isClickJump);
    c.field("direction", &Player::direction);
    c.field("lineA1", &Player::lineA1);
    c.field("lineB1", &Player::lineB1);
    c.field("lineA2", &Player::lineA2);
    c.field("lineB2", &Player::lineB2);
    c.field("lineC1", &Player::lineC1);
    c.field("lineC2", &Player::lineC2);
    c.field("leftButton", &Player::leftButton);
    c.field("rightButton", &Player::rightButton);
    c.field("jumpButton", &Player::jumpButton);
    c.field("bg1", &Player::bg1);
    c.field("bg2", &Player::bg2);
    c.field("bg3", &Player::bg3);
    c.field("uv_x1", &Player::uv_x1);
    c.field("uv_x2", &Player::uv_x2);
    c.field("uv_x3", &Player::uv_x3);
    c.field("isAttack", &Player::isAttack);
    c.field("isFirstDead", &Player::isFirstDead);
    c.field("attack_time", &Player::attack_time);
    c.field("isOnceJump", &Player::isOnceJump);
    c.field("parentCamera", &Player::parentCamera);
    c.field("heart_life", &Player::heart_life);
    c.field("heart_sprite", &Player::heart_sprite);
    c.field("isDamage", &Player::isDamage);
    c.field("isPressJump", &Player::isPressJump);
    c.field("playerCamera", &Player::playerCamera);
    c.field("boxColl", &Player::boxColl);
    c.field("grounded", &Player::grounded);

    c.method("OnPressLeft", &Player::OnPressLeft);
    c.method("OnReleaseLeft", &Player::OnReleaseLeft);
    c.method("OnPressRight", &Player::OnPressRight);
    c.method("OnReleaseRight", &Player::OnReleaseRight);
    c.method("OnDragLeft", &Player::OnDragLeft);
    c.method("OnDragRight", &Player::OnDragRight);
    c.method("OnDragOutLeft", &Player::OnDragOutLeft);
    c.method("OnDragOutRight", &Player::OnDragOutRight);
    c.method("OnPressJump", &Player::OnPressJump);
    c.method("OnReleaseJump", &Player::OnReleaseJump);

    c.method(msg::UnActivate, &Player::UnActivate);
    c.method(msg::Activate, &Player::Activate);
    c.method(msg::Attack, &Player::Attack);
    c.method(msg::CancelAttack, &Player::CancelAttack);
    c.method(msg::PlayerDead, &Player::PlayerDead);
    c.method("PlayerBound", &Player::PlayerBound);
    c.method(msg::TimeOutCharacter, &Player::TimeOutCharacter);
    c.method(msg::PlayerArrive, &Player::PlayerArrive);
    c.method("PlayerMove", &Player::PlayerMove);

    c.method("BoostAnim", &Player::BoostAnim);
    c.method("RunAnim", &Player::RunAnim);
    c.method("StopAnim", &Player::StopAnim);
    c.method("JumpAnim", &Player::JumpAnim);
    c.method("TimeoutAnim", &Player::TimeoutAnim);
    c.method("SleepAnim", &Player::SleepAnim);
    c.method("FlashAnim", &Player::FlashAnim);
    c.method("StoppingAnim", &Player::StoppingAnim);
}

// Looks the body up on each call and gives null when the object has none, so callers test the
// result.
Rigidbody2D* Player::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

void Player::onCreate() {
    isDamage = false;
    gameObject().setTag(tag::Player);
    // Gravity is global: this changes the fall of other dynamic bodies too, not just the runner's.
    Physics2D::setGravity(kGravity);
    // PlayerMove makes the body kinematic after a fall out of the level; a runner left that way
    // would not respond to forces or gravity.
    if (Rigidbody2D* rb = body()) rb->setIsKinematic(false);
    // This reaches one collider only, the first on the object. BuildPlayerBody adds the box before
    // the foot circle, so the circle needs its own line.
    if (auto* first = gameObject().getComponent<Collider2D>()) first->setEnabled(true);
    if (auto* circle = gameObject().getComponent<CircleCollider2D>()) circle->setEnabled(true);
}

void Player::bindControls() {
    BindPlayerControls(*this, leftButton, rightButton, jumpButton);
}

void Player::onStart() {
    bindControls();
    // The count comes from the assists, so it can differ from the field's default of 1. ShowHearts
    // writes "x3" for 3, no number for 1, and hides the heart at 0.
    heart_life = player_rules::StartingHearts();
    player_rules::ShowHearts(heart_sprite.get(), heart_life);

    // In world 2 the layers get "world2_bgA", "world2_bgB" and "world2_bgC", replacing the world 1
    // pictures set by BuildCameraRig. An unlinked layer, or one without a renderer, is skipped.
    const std::string world = "world" + std::to_string(user.LoadCurrentWorld());
    const Ref<GameObject>* layers[] = {&bg1, &bg2, &bg3};
    const char* suffixes[] = {"_bgA", "_bgB", "_bgC"};
    for (int i = 0; i < 3; ++i)
        if (GameObject* layer = layers[i]->get())
            if (auto* r = layer->getComponent<SpriteRenderer>())
                r->material.edit().mainTexture = world + suffixes[i];

    if (EffectControl* hit = expHitPrefab.get()) ObjectPoolExtensions::CreatePool(*hit);

    // Both are looked up below this object because BuildPlayerBody puts the animator and the
    // renderer on the child "Sprite". This replaces whatever the fields held before.
    anim = gameObject().getComponentInChildren<Animator>(true);
    player_sprite = gameObject().getComponentInChildren<SpriteRenderer>(true);
    b_isJumping = false;
    f_speed = 0;
    // The first tick is due without delay and the rest follow 20 times a second. It comes last
    // because the tick reads anim and b_isJumping, set just above.
    invokeRepeating("PlayerMove", 0, 0.05f);
}

// The handlers only set flags: the next physics step reads them, so a tap shorter than a step does nothing.
void Player::OnPressLeft() {
    // The newest direction wins, so both flags are never set together by these handlers. If left
    // is held while right is pressed and released, both end up false, and left counts again only
    // after another left press or drag.
    isClickLeft = true;
    isClickRight = false;
}
void Player::OnReleaseLeft() {
    isClickLeft = false;
}
void Player::OnPressRight() {
    isClickLeft = false;
    isClickRight = true;
}
void Player::OnReleaseRight() {
    isClickRight = false;
}
// Does the same as a press, so a finger that slides onto the control steers without being lifted.
void Player::OnDragLeft() {
    isClickLeft = true;
    isClickRight = false;
}
void Player::OnDragRight() {
    isClickLeft = false;
    isClickRight = true;
}
// Clears its own side only. When a finger slides from left to right, the right flag survives
// whichever of the two events arrives first.
void Player::OnDragOutLeft() {
    isClickLeft = false;
}
void Player::OnDragOutRight() {
    isClickRight = false;
}
void Player::OnPressJump() {
    // isClickJump follows the held control, while isPressJump remembers the press: OnReleaseJump
    // leaves it set.
    isPressJump = true;
    isClickJump = true;
}
void Player::OnReleaseJump() {
    isClickJump = false;
}

void Player::UnActivate() {
    activate = false;
}

void Player::Activate() {
    // Drops any force left from before the pause in activity; UnActivate leaves f_speed as it was.
    f_speed = 0;
    activate = true;
}

void Player::playClip(std::string_view clip) {
    // PlayerMove asks for a clip on every tick, mostly the same one, so a clip that is already
    // playing is left to run on.
    if (Animator* a = anim.get(); a && !a->IsPlaying(clip)) a->Play(clip);
}

// Stays silent when sound is switched off or no SoundManager exists, so callers need no test of
// their own.
void Player::playSound(const AudioClipRef& clip) const {
    if (!ManagerRunState::isSound) return;
    if (SoundManager* sm = SoundManager::instance.get()) sm->RandomizeSfx(clip);
}

// dir must be 1 or -1. Zero would flatten the sprite to no width, and PlayerMove takes any value
// but 1 as left. Only the sprite's transform is mirrored, so the colliders and foot casts on the
// player object keep their places.
void Player::setFacing(int dir) {
    direction = dir;
    if (SpriteRenderer* s = player_sprite.get()) s->transform().setLocalScale({float(dir), 1, 1});
}

}  // namespace hl
