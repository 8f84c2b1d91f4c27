// Enemy: the physics step (turning, walking, jumping, the run robot, the dead spin) and the shot timer.

#include "enemies/enemy.h"
#include "frame/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {

// Callers ask on every physics step, so a clip that is already running is left alone.
void Enemy::playIfNot(const std::string& clip) {
    if (Animator* a = anim.get(); a && !clip.empty() && !a->IsPlaying(clip)) a->Play(clip);
}

// Direction 1 moves toward negative x: v 0.5 gives -0.5. The vertical velocity is kept, so walking
// does not cancel a jump or a fall.
void Enemy::moveAt(float v) {
    if (Rigidbody2D* rb = body()) rb->setVelocity({-(v * float(enemy_direction)), rb->velocity().y});
}

void Enemy::setSpriteScale(float x, float y) {
    // Only a real change touches the transform: an unchanged one keeps the body out of the pose sync.
    const Vec3 s = transform().localScale();
    if (s.x != x || s.y != y) transform().setLocalScale({x, y, s.z});
}

void Enemy::onPhysicsStep() {
    if (isPaused) return;
    const float dt = world().time().fixedDeltaTime;
    Transform& t = transform();
    if (t.position().y < -2) gameObject().setActive(false);  // fell out of the level; the step still runs

    if (reverse_mode && !isDead) {
        if (isReverse) {
            enemy_direction = -1;
            setSpriteScale(-sprite_scale_x, sprite_scale_y);
        } else {
            enemy_direction = 1;
            setSpriteScale(sprite_scale_x, sprite_scale_y);
        }
    }
    // Grows per physics step, not per second: from 0.5 to a boostSpeed of 1.0 takes about 100
    // steps.
    if (boostMode && speed < boostSpeed) speed += 0.005f;

    // Comes before all the movement branches, so a dead enemy gets no new velocity and keeps the
    // fall or push its body already has. The spin is 60 degrees per second, its sense taken from
    // the heading.
    if (isDead) {
        enemy_speed = 0;
        if (isDeadRotation) t.setEulerZ(t.eulerZ() + dt * float(enemy_direction) * 60.0f);
        return;
    }

    if (not_move_mode) {
        Animator* a = anim.get();
        // Tests both clips, so that standing still does not cut off a fire clip in progress.
        if (a && !a->IsPlaying(enemy_name) && !a->IsPlaying(enemy_fireName)) playIfNot(enemy_name);
        return;
    }

    if (runrobot_mode) {
        // Once its life is used up, but before isDead is set, the robot switches clip and runs at
        // double speed.
        if (enemy_life > 0) {
            playIfNot(enemy_name);
            moveAt(enemy_speed);
        } else {
            playIfNot(enemy_fireName);
            moveAt(2 * enemy_speed);
        }
        return;
    }

    GameObject* p = fighter_mode || player_looking_mode ? watchedPlayer() : nullptr;
    if (fighter_mode) {
        if (p) {
            const float ex = t.position().x, px = p->transform().position().x;
            // True only while the player is ahead in the walking direction; with no player found,
            // the last value stands.
            jump_activate = enemy_direction == 1 ? ex > px : ex < px;
        }
    } else if (player_looking_mode && p) {
        if (t.position().x > p->transform().position().x) {
            enemy_direction = 1;
            setSpriteScale(sprite_scale_x, sprite_scale_y);
        } else {
            enemy_direction = -1;
            setSpriteScale(-sprite_scale_x, sprite_scale_y);
        }
    }

    if (jump_activate) {
        if (bullet_activate)
            BulletPlay();
        else
            playIfNot(enemy_name);
        f_time += dt;
        Rigidbody2D* rb = body();
        if (f_time > jump_delay) {
            // Cleared even when the enemy is falling too fast to jump, so the next try comes a
            // full jump_delay later.
            f_time = 0;
            if (rb && rb->velocity().y > -0.2f) {
                auto* physics = world().subsystem<PhysicsSystem>();
                const float gy = physics ? physics->gravity().y : 0;
                // An enemy hung upside down (scale y not 1) jumps toward the ceiling it stands on.
                const float vy = t.localScale().y == 1 ? jump_height - gy : gy - jump_height;
                rb->setVelocity({rb->velocity().x, vy});
                return;
            }
        }
        moveAt(enemy_speed);
        return;
    }

    if (bullet_activate)
        BulletPlay();
    else
        playIfNot(enemy_name);
    // Uses speed, which BulletPlay has just set to 0 for a shot, so a walker stands while it
    // fires. The jumping branch above uses enemy_speed and keeps moving.
    moveAt(speed);
}

void Enemy::BulletPlay() {
    b_time += world().time().fixedDeltaTime;
    // Nothing here sets b_time back, so once the delay is reached every further step takes the
    // firing branch until b_time is lowered elsewhere.
    if (b_time >= bullet_delay) {
        playIfNot(enemy_fireName);
        speed = 0;
        resetShotOnComplete_ = true;
    } else {
        speed = enemy_speed;
        playIfNot(enemy_name);
    }
}

}  // namespace hl
