/*
 * Drives the swimmer from control flags to motion, clips and a scrolling background. The control
 * handlers store flags, the physics step turns them into forces and velocities and decides between
 * swimming and walking, and a slower clip tick reads that decision and the resulting speed. The
 * clip tick also ends the run when the swimmer drops below y = 0. After each frame the camera
 * follows and its own speed scrolls the two layers. The flags for death, time-out and arrival are
 * shared state that switches parts of this off.
 */
#include "player/player_water.h"

#include <algorithm>
#include <string>

#include "frame/game_object.h"
#include "frame/world.h"
#include "game/SoundManager.h"
#include "game/effect_control.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/tags.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "player/camera_follow.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_sprite.h"
#include "player/control_binding.h"
#include "player/foot_casts.h"
#include "player/player.h"
#include "player/player_shared_rules.h"
#include "state/run_state.h"

namespace hl {

void PlayerWater::describe(ClassBuilder<PlayerWater>& c) {
    c.name("PlayerWater");
    c.field("expHitPrefab", &PlayerWater::expHitPrefab);
    c.field("expJump", &PlayerWater::expJump);
    c.field("activate", &PlayerWater::activate);
    c.field("f_speed", &PlayerWater::f_speed);
    c.field("b_isJumping", &PlayerWater::b_isJumping);
    c.field("layerMask", &PlayerWater::layerMask);
    c.field("crash", &PlayerWater::crash);
    c.field("isTimeout", &PlayerWater::isTimeout);
    c.field("isArrive", &PlayerWater::isArrive);
    c.field("snd_jump", &PlayerWater::snd_jump);
    c.field("snd_damage", &PlayerWater::snd_damage);
    c.field("anim", &PlayerWater::anim);
    c.field("player_sprite", &PlayerWater::player_sprite);
    c.field("isClickLeft", &PlayerWater::isClickLeft);
    c.field("isClickRight", &PlayerWater::isClickRight);
    c.field("isClickJump", &PlayerWater::isClickJump);
    c.field("direction", &PlayerWater::direction);
    c.field("lineA1", &PlayerWater::lineA1);
    c.field("lineB1", &PlayerWater::lineB1);
    c.field("lineA2", &PlayerWater::lineA2);
    c.field("lineB2", &PlayerWater::lineB2);
    c.field("leftButton", &PlayerWater::leftButton);
    c.field("rightButton", &PlayerWater::rightButton);
    c.field("jumpButton", &PlayerWater::jumpButton);
    c.field("bg1", &PlayerWater::bg1);
    c.field("bg2", &PlayerWater::bg2);
    c.field("uv_x1", &PlayerWater::uv_x1);
    c.field("uv_x2", &PlayerWater::uv_x2);
    c.field("isAttack", &PlayerWater::isAttack);
    c.field("isFirstDead", &PlayerWater::isFirstDead);
    c.field("heart_life", &PlayerWater::heart_life);
    c.field("heart_sprite", &PlayerWater::heart_sprite);
    c.field("isDamage", &PlayerWater::isDamage);
    c.field("max_speed", &PlayerWater::max_speed);
    c.field("cameraTransform", &PlayerWater::cameraTransform);
    c.field("grounded", &PlayerWater::grounded);

    c.method("OnPressLeft", &PlayerWater::OnPressLeft);
    c.method("OnReleaseLeft", &PlayerWater::OnReleaseLeft);
    c.method("OnPressRight", &PlayerWater::OnPressRight);
    c.method("OnReleaseRight", &PlayerWater::OnReleaseRight);
    c.method("OnDragLeft", &PlayerWater::OnDragLeft);
    c.method("OnDragRight", &PlayerWater::OnDragRight);
    c.method("OnDragOutLeft", &PlayerWater::OnDragOutLeft);
    c.method("OnDragOutRight", &PlayerWater::OnDragOutRight);
    c.method("OnPressJump", &PlayerWater::OnPressJump);
    c.method("OnReleaseJump", &PlayerWater::OnReleaseJump);

    c.method(msg::UnActivate, &PlayerWater::UnActivate);
    c.method(msg::Activate, &PlayerWater::Activate);
    c.method(msg::PlayerDead, &PlayerWater::PlayerDead);
    c.method(msg::TimeOutCharacter, &PlayerWater::TimeOutCharacter);
    c.method(msg::PlayerArrive, &PlayerWater::PlayerArrive);
    // onStart starts the clip tick by this string, so the two names must change together.
    c.method("PlayerMove", &PlayerWater::PlayerMove);
}

// Looked up afresh on each call and null when the object has no body, so callers test the result
// before use.
Rigidbody2D* PlayerWater::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

Camera* PlayerWater::camera() const {
    GameObject* go = cameraTransform.get();
    return go ? go->getComponent<Camera>() : nullptr;
}

// Puts back the state a death or time-out changes: tag, gravity, kinematic flag and colliders.
// Gravity is global, so a value left by an earlier level would otherwise carry over into this one.
void PlayerWater::onCreate() {
    isDamage = false;
    gameObject().setTag(tag::Player);
    Physics2D::setGravity(Player::kGravity);
    if (Rigidbody2D* rb = body()) rb->setIsKinematic(false);
    if (auto* first = gameObject().getComponent<Collider2D>()) first->setEnabled(true);
    if (auto* circle = gameObject().getComponent<CircleCollider2D>()) circle->setEnabled(true);
    // Holds only until onStart, which replaces it with the count that includes the assist's extra
    // hearts.
    heart_life = 1;
    if (Camera* main = Camera::main(world())) cameraTransform = &main->gameObject();
}

// Finishes the set-up in an order that matters at the end: the animator and sprite are found
// before the clip tick that uses them is started.
void PlayerWater::onStart() {
    BindPlayerControls(*this, leftButton, rightButton, jumpButton);
    heart_life = player_rules::StartingHearts();
    player_rules::ShowHearts(heart_sprite.get(), heart_life);
    const std::pair<const Ref<GameObject>*, const char*> layers[] = {{&bg1, kLayerA}, {&bg2, kLayerB}};
    for (const auto& [layer, material] : layers)
        if (GameObject* go = layer->get())
            if (auto* r = go->getComponent<SpriteRenderer>()) r->material.edit().mainTexture = material;
    if (EffectControl* hit = expHitPrefab.get()) ObjectPoolExtensions::CreatePool(*hit);
    if (EffectControl* bubble = expJump.get()) ObjectPoolExtensions::CreatePool(*bubble);
    anim = gameObject().getComponentInChildren<Animator>(true);
    player_sprite = gameObject().getComponentInChildren<SpriteRenderer>(true);
    b_isJumping = false;
    f_speed = 0;
    invokeRepeating("PlayerMove", 0, 0.1f);
}

// --- controls: flags only; the next physics step reads them
// ------------------------------------------------- Pressing one direction leaves the other as it is: with
// both held, left wins until it is released.
void PlayerWater::OnPressLeft() {
    isClickLeft = true;
}
void PlayerWater::OnReleaseLeft() {
    isClickLeft = false;
}
void PlayerWater::OnPressRight() {
    isClickRight = true;
}
void PlayerWater::OnReleaseRight() {
    isClickRight = false;
}
// Sliding onto a control also clears the opposite one, unlike a press. Without that, a slide from
// left to right could leave both set, and left would win.
void PlayerWater::OnDragLeft() {
    isClickLeft = true;
    isClickRight = false;
}
void PlayerWater::OnDragRight() {
    isClickLeft = false;
    isClickRight = true;
}
void PlayerWater::OnDragOutLeft() {
    isClickLeft = false;
}
void PlayerWater::OnDragOutRight() {
    isClickRight = false;
}
// The bubble and sound belong to the press, while the rise itself comes from the flag, which the
// physics step reads for as long as it stays set.
void PlayerWater::OnPressJump() {
    if (isClickJump) return;  // a stroke needs a new press
    // The bubble shows the stroke whether or not effects are heard.
    if (EffectControl* bubble = expJump.get()) {
        const Vec3 p = transform().position();
        ObjectPoolExtensions::Spawn(*bubble, Vec3{p.x, p.y, 0});
    }
    playSound(snd_jump);
    isClickJump = true;
}
void PlayerWater::OnReleaseJump() {
    isClickJump = false;
}

void PlayerWater::UnActivate() {
    activate = false;
}

void PlayerWater::Activate() {
    f_speed = 0;
    activate = true;
}

// The clip tick asks about ten times a second, so a clip that is already playing is left to run
// on.
void PlayerWater::playClip(std::string_view clip) {
    if (Animator* a = anim.get(); a && !a->IsPlaying(clip)) a->Play(clip);
}

void PlayerWater::playSound(const AudioClipRef& clip) const {
    if (!ManagerRunState::isSound) return;
    if (SoundManager* sm = SoundManager::instance.get()) sm->RandomizeSfx(clip);
}

// dir must be 1 or -1: it is the sign of the swim force as well as the sprite's x scale, and 0
// would flatten the picture and cancel the push.
void PlayerWater::setFacing(int dir) {
    direction = dir;
    if (SpriteRenderer* s = player_sprite.get()) s->transform().setLocalScale({float(dir), 1, 1});
}

bool PlayerWater::footCastsHit() const {
    return FootCastsHit({{lineA1, lineA2}, {lineB1, lineB2}}, layerMask);
}

// --- the physics step -----------------------------------------------------------------------------------
void PlayerWater::onPhysicsStep() {
    // A dead swimmer's body is the death sequence's alone: a held control must not lift it.
    if (crash) return;
    Rigidbody2D* rb = body();
    if (!rb) return;
    const float g = Physics2D::gravity().y;

    // On the floor with the jump control held, b_isJumping keeps its last value: a walker stays a
    // walker until the feet leave the floor, and a swimmer who touches down goes on swimming.
    grounded = footCastsHit();
    if (!grounded)
        b_isJumping = true;
    else if (!isClickJump)
        b_isJumping = false;

    if (isClickLeft || isClickRight) {
        setFacing(isClickLeft ? -1 : 1);
        // With max_speed at 3, facing left gives -3 on the floor and 3 * -1 * 0.8 = -2.4 while
        // swimming.
        f_speed = max_speed * float(direction) * (b_isJumping ? 0.8f : 1.0f);
        // Swimming reaches 1 unit/s, walking on the floor 0.5; beyond that only a push back is allowed.
        const float L = b_isJumping ? 1.0f : 0.5f, vx = rb->velocity().x;
        const bool inside = -L < vx && vx < L;
        const bool backToward = (vx <= -L && direction == 1) || (vx >= L && direction == -1);
        // Speed above the limit is not clipped here. Walking right at 0.7 with right held adds
        // nothing, while holding left still pushes with -3.
        if (inside || backToward) rb->AddForce({f_speed, 0});
    } else {
        const float vx = rb->velocity().x;
        // With no direction held, a weak force works against the drift: at max_speed 3 and vx 0.5
        // it is -0.18. Inside ±0.02 the speed is set to zero instead, since a force there could
        // keep tipping the body from one side to the other.
        if (vx > 0.02f) {
            f_speed = max_speed * -0.06f;
        } else if (vx < -0.02f) {
            f_speed = max_speed * 0.06f;
        } else {
            f_speed = 0;
            rb->setVelocity({0, rb->velocity().y});
        }
        rb->AddForce({f_speed, 0});
    }

    // Read after the branch above, which may have zeroed x; an earlier copy would write the old
    // drift back.
    const Vec2 v = rb->velocity();
    // Both numbers scale with gravity, whose y is negative. If g were -10, holding would set the
    // rise to 3, and letting go would add -0.1 a step until the fall reaches 1. That is no hard
    // cap: a step from -0.95 ends at -1.05, and the body's own gravity still acts.
    if (isClickJump)
        rb->setVelocity({v.x, g * -0.3f});  // a steady rise while the control is held, off the floor too
    else if (v.y > -1)
        rb->setVelocity({v.x, v.y + g * 0.01f});
}

// --- the clip tick --------------------------------------------------------------------------------------
void PlayerWater::PlayerMove() {
    Rigidbody2D* rb = body();
    if (!rb) return;
    // Time-out, arrival, the hurt pause and death take the whole tick, so the fall-out check below
    // does not run during them.
    if (player_rules::EndOfStageClip(*this, *rb)) return;

    using STATE = ManagerRunState::STATE;
    // Setting the state to LOST also closes this test, so later ticks do not send GameOver again.
    if (transform().position().y < 0 && ManagerRunState::state != STATE::LOST) {
        ManagerRunState::state = STATE::LOST;
        rb->setVelocity({0, 0});
        rb->setIsKinematic(true);
        if (GameObject* gm = world().find(objname::GameManager)) world().sendMessage(*gm, msg::GameOver);
    }

    const float vx = rb->velocity().x;
    if (b_isJumping) {
        // Braking means drifting against the facing: turned right (1) with vx at -0.5 shows the
        // stopping clip, while -0.3 still counts as plain swimming.
        const bool braking = (direction == 1 && vx < -0.4f) || (direction == -1 && vx > 0.4f);
        playClip(braking ? kStoppingSwim : kSwim);
    } else {
        playClip(-0.1f < vx && vx < 0.1f ? kStop : kBoost);
    }
}

// --- after each frame: camera and layers ------------------------------------------------------------------
void PlayerWater::afterFrame() {
    const float dt = world().time().deltaTime;
    GameObject* camGo = cameraTransform.get();
    // Once the swimmer is dead, arrived or timed out the camera is no longer moved from here, but
    // the layers below are still updated.
    if (camGo && !crash && !isArrive && !isTimeout)
        FollowPlayer(camGo->transform(), camera(), transform().position().x, dt);
    const Camera* cam = camera();
    // The layers follow the camera's speed, not the swimmer's, so they rest whenever the view
    // does. Without a camera the speed counts as 0 and the offsets stay put.
    const float vc = cam ? cam->velocity().x : 0.0f;
    uv_x1 -= rem1(vc * dt * 0.02f);
    // Twice the rate of the first layer, which gives the depth: at camera speed 1 and dt 0.02 the
    // steps passed to rem1 are 0.0004 and 0.0008.
    uv_x2 -= rem1(vc * dt * 0.04f);
    auto offset = [](const Ref<GameObject>& layer, float u) {
        if (GameObject* go = layer.get())
            if (auto* r = go->getComponent<SpriteRenderer>()) r->material.edit().mainTextureOffset = {u, 0};
    };
    offset(bg1, uv_x1);
    offset(bg2, uv_x2);
}

}  // namespace hl
