#include "enemies/Enemy3.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_rules.h"
#include "frame/world.h"
#include "game/messages.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animator.h"

namespace hl {

void Enemy3::describe(ClassBuilder<Enemy3>& c) {
    c.name("Enemy3");
    c.field("enemy_speed", &Enemy3::enemy_speed);
    c.field("enemy_direction", &Enemy3::enemy_direction);
    c.field("h_distance", &Enemy3::h_distance);
    c.field("w_distance", &Enemy3::w_distance);
    c.field("delayTime", &Enemy3::delayTime);
    c.method(msg::PauseEnemy, &Enemy3::PauseEnemy);
}

void Enemy3::onCreate() {
    anim = enemy_rules::FindAnimator(gameObject());
}

void Enemy3::onFrame() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    if (isDelay) {
        d_time += dt;
        if (d_time > delayTime) isDelay = false;
        return;
    }
    crawl(enemy_speed * dt);
}

void Enemy3::crawl(float distance) {
    // A side ends exactly at its corner and the rest of the frame's way goes on along the next side, so the
    // path is the same rectangle at any frame rate instead of creeping by one frame's overshoot per side.
    for (int corners = 0; distance > 0 && corners < 4; ++corners) {
        float& covered = w_active ? w : h;
        const float side = w_active ? w_distance : h_distance;
        const float step = side > covered ? std::min(distance, side - covered) : 0.0f;
        Transform& t = transform();
        const Vec2 along = rotate({step * float(enemy_direction), 0}, t.eulerZ());
        t.translate({along.x, along.y, 0});
        covered += step;
        distance -= step;
        if (covered < side) return;
        covered = 0;
        w_active = !w_active;
        h_active = !h_active;
        t.setEulerZ(std::fmod(t.eulerZ() + (enemy_direction == 1 ? 90.0f : 270.0f), 360.0f));
    }
}

void Enemy3::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (IsPlayer(go) && touches_.enter(go)) world().sendMessage(go, msg::PlayerDead, false);
}

void Enemy3::onTriggerLeave(Collider2D& other) {
    touches_.leave(other.gameObject());
}

void Enemy3::PauseEnemy() {
    isPaused = true;
    if (Animator* a = anim.get()) a->Stop();
}

}  // namespace hl
