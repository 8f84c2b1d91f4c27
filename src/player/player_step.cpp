#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "player/foot_casts.h"
#include "player/player.h"

namespace hl {

bool Player::footCastsHit() const {
    return FootCastsHit({{lineA1, lineA2}, {lineB1, lineB2}, {lineC1, lineC2}}, layerMask);
}

void Player::addLimitedForce(Rigidbody2D& rb) {
    const float vx = rb.velocity().x, L = limit_speed;
    const bool inside = -L < vx && vx < L;
    const bool backToward = (vx <= -L && direction == 1) || (vx >= L && direction == -1);
    if (inside || backToward) rb.AddForce({f_speed, 0});
}

void Player::onPhysicsStep() {
    if (crash) return;
    Rigidbody2D* rb = body();
    if (!rb) return;
    const float g = Physics2D::gravity().y;

    // Caps: the fall at 2, the run at limit_speed.
    Vec2 v = rb->velocity();
    if (v.y < -2) {
        v.y = -2;
        rb->setVelocity(v);
    }
    if (v.x > limit_speed || v.x < -limit_speed) {
        v.x = v.x > 0 ? limit_speed : -limit_speed;
        rb->setVelocity(v);
    }

    // Jump state from the foot casts.
    bool airborne = true;
    grounded = footCastsHit();
    if (!grounded) {
        b_isJumping = true;  // walking off a ledge counts as a jump
    } else if (!b_isJumping) {
        airborne = false;
    } else if (!isClickJump) {
        b_isJumping = false, isOnceJump = false, airborne = false;  // landed
    } else if (!isPressJump) {
        b_isJumping = true, isOnceJump = true;  // held through the landing: no new jump
    } else if (rb->velocity().y < 0) {
        b_isJumping = false, isOnceJump = false, airborne = false;  // landed with a new press pending
    } else {
        b_isJumping = true, isOnceJump = true;  // still leaving the ground
    }

    if (isAttack) {
        // The stomp window: steer in the air, never brake, never jump.
        attack_time += world().time().deltaTime;
        if (attack_time > 0.1f) {
            attack_time = 0;
            isAttack = false;
        }
        if (isClickLeft) {
            setFacing(-1);
            f_speed = max_speed * -0.8f;
        } else if (isClickRight) {
            setFacing(1);
            f_speed = max_speed * 0.8f;
        } else {
            return;
        }
        addLimitedForce(*rb);
        return;
    }

    if (isClickLeft || isClickRight) {
        setFacing(isClickLeft ? -1 : 1);
        f_speed = max_speed * float(direction) * (airborne ? 0.8f : 1.0f);
        addLimitedForce(*rb);
    } else {
        const float vx = rb->velocity().x;
        if (vx > 0.02f) {
            f_speed = max_speed * -0.3f;
        } else if (vx < -0.02f) {
            f_speed = max_speed * 0.3f;
        } else {
            f_speed = 0;
            rb->setVelocity({0, rb->velocity().y});
        }
        rb->AddForce({f_speed, 0});
    }

    // Jump and air control.
    const float vy = rb->velocity().y;
    if (b_isJumping) {
        if (isClickJump) {
            if (-1.5f < vy && vy < -0.2f) rb->setVelocity({rb->velocity().x, vy + g * 0.04f});
        } else if (vy > -1.5f) {
            rb->setVelocity({rb->velocity().x, vy + g * 0.04f});  // released early: a lower jump
        }
    } else if (isClickJump) {
        // Take-off. b_isJumping stays false until the foot casts leave the ground, so the next steps on the
        // ground repeat it.
        playSound(snd_jump);
        rb->setVelocity({rb->velocity().x, g * -0.75f});
        isPressJump = false;
    }
}

}  // namespace hl
