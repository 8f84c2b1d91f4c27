#include <cmath>

#include "enemies/enemy_bullet.h"
#include "frame/world.h"
#include "game/object_pool.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {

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
        if (!isEnemy && !noExpMode) spawnAtMe(expLarge);
        ObjectPoolExtensions::Recycle(*this);
        return;
    }
    fly(dt);
}

bool EnemyBullet::fly(float dt) {
    const float frames = dt / kReferenceFrame;  // the per-frame numbers, as a share of this frame
    const float ahead = float(-bullet_direction);
    // Shared by the dolphin and the parabola: the vertical speed falls from cross_speed to -parabola_speed.
    auto arcStep = [&] {
        if (p_speed > -parabola_speed) p_speed = std::max(p_speed - parabola_angle * frames, -parabola_speed);
    };

    if (dog_mode) {
        if (d_speed > -dog_speed) d_speed = std::max(d_speed - 0.015f * frames, -dog_speed);
        moveOwn({d_speed * ahead * dt, 0});
    } else if (dinamait_mode || orange_mode) {
        if (Rigidbody2D* rb = body()) rb->setVelocity({bullet_speed * ahead, rb->velocity().y});
    } else if (zigzag_mode) {
        z_speed += (zNum == 1 ? zigzag_speed : -zigzag_speed) * frames;
        if (z_speed < -zigzag_distance)
            zNum = 1;
        else if (z_speed > zigzag_distance)
            zNum = -1;
        moveOwn({bullet_speed * ahead * dt, z_speed * dt});
    } else if (dolphine_mode) {
        arcStep();
        rotateOwn(dolphine_angle * frames);
        transform().translate({bullet_speed * ahead * dt, p_speed * dt, 0});
    } else if (parabola_mode) {
        arcStep();
        moveOwn({bullet_speed * ahead * dt, p_speed * dt});
    } else if (super_mode) {
        if (isDead) {
            rotateOwn(dt * float(bullet_direction) * 60);
        } else {
            super_first_velocity += super_velocity * frames;
            moveOwn({bullet_speed * ahead * dt, super_first_velocity * dt});
        }
    } else if (missile_mode) {
        m_time += dt;
        if (m_time > 1) {
            spawnAtMe(expLarge);
            spawnAtMe(bullet1);
            spawnAtMe(bullet2);
            ObjectPoolExtensions::Recycle(*this);
            return false;
        }
        moveOwn({bullet_speed * ahead * dt, 0});
    } else if (lead_missile_mode) {
        return home(dt);
    } else if (random_mode || random_cross_mode2 || random_cross_mode) {
        moveOwn({-bullet_speed * dt, 0});
    }
    return true;
}

void EnemyBullet::aimAt(Vec3 me, Vec3 them) {
    dir = {them.x - me.x, them.y + 0.1f - me.y};  // not normalised: it slows as it closes in
    angle = dir.x != 0 ? std::atan(dir.y / dir.x) * 57.29578f : (dir.y >= 0 ? 90.0f : -90.0f);
    transform().setLocalEulerZ(angle);
}

bool EnemyBullet::home(float dt) {
    GameObject* target = player.get();
    if (!target) {
        // No player to home on: fly on along the last vector.
        transform().translate({dir.x * 2 * dt, dir.y * 2 * dt, 0});
        return true;
    }
    const Vec3 me = transform().position(), them = target->transform().position();
    if (std::fabs(me.x - them.x) < 0.7f) isLead = false;
    if (me.x > them.x + 1) {
        Burst();
        return false;
    }
    // The missile turns to face its vector, but it moves along that vector in world axes: moved in its own
    // turned axes it would fly at twice the angle it aims at.
    if (!isLead) {
        // Fired from within 0.7 units of the player it never aimed: it takes one aim, instead of hanging
        // where it was fired.
        if (dir.x == 0 && dir.y == 0) aimAt(me, them);
        transform().translate({dir.x * 2 * dt, dir.y * 2 * dt, 0});
        return true;
    }
    aimAt(me, them);
    transform().translate({dir.x * 1.5f * dt, dir.y * 1.5f * dt, 0});
    return true;
}

}  // namespace hl
