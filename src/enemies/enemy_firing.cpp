// Enemy: the bullets that leave on the fire clip's animation event.

#include "enemies/enemy.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/object_pool.h"
#include "game/sound_effects.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {
namespace {

void FiringSound(const Enemy& e) {
    if (ManagerRunState::isSound && e.isSoundOn) PlayEffect(e.snd_bullet);
}

}  // namespace

// A missing template costs only its own shot: the error names the field, and the other bullets of
// the same volley still leave.
void Enemy::spawnBullet(const Ref<EnemyBullet>& prefab, const char* field, Vec3 at) {
    if (EnemyBullet* b = prefab.get()) {
        ObjectPoolExtensions::Spawn(*b, at);
    } else {
        Log::error("Enemy on '" + gameObject().name() + "' fires with no bullet in '" + field +
                   "'; give the field a bullet template");
    }
}

void Enemy::AnimationEventHandler() {
    Log::line("Event");
    // With both flags set, the two-bullet volley wins.
    if (twoDirection_mode)
        FireBullet2();
    else if (threeDirection_mode)
        FireBullet3();
    else
        FireBullet();
}

void Enemy::FireBullet() {
    FiringSound(*this);
    const Vec3 e = transform().position();
    // The bullet is placed from the player's position, not the enemy's. With the player at (5, 1)
    // and fire_distance 3 it appears at (8, 1.1).
    if (fire_mode) {
        GameObject* p = watchedPlayer();
        if (!p) return;
        auto* prb = p->getComponent<Rigidbody2D>();
        // A player without a body counts as not running back, so the shot goes ahead.
        if (prb && prb->velocity().x < 0) return;  // no ambush while the player runs back
        const Vec3 pp = p->transform().position();
        spawnBullet(enemy_bullet, "enemy_bullet", {pp.x + fire_distance, pp.y + 0.1f, 0});
    } else if (player_fire_mode) {
        GameObject* p = watchedPlayer();
        if (!p) return;
        // One unit farther than the case above: a player at (4, 1) and fire_distance 2 give (7,
        // 1.5).
        const Vec3 pp = p->transform().position();
        spawnBullet(enemy_bullet, "enemy_bullet", {pp.x + fire_distance + 1, pp.y + 0.5f, 0});
    } else if (enemy_direction != -1) {
        spawnBullet(enemy_bullet, "enemy_bullet", e + Vec3{position_x, position_y, 0});
    } else {
        // The offset is mirrored with the heading. For an enemy at x 10 with position_x -0.3, the
        // forward bullet starts at 9.7 and the reversed one at 10.3.
        spawnBullet(enemy_bullet_reverse, "enemy_bullet_reverse", {e.x - position_x, e.y + position_y, 0});
    }
}

void Enemy::FireBullet2() {
    FiringSound(*this);
    const Vec3 e = transform().position();
    // Both headings use the same two points, one on each side of the enemy; the heading picks only
    // the templates. At x 3 with position_x 0.2 they are 2.8 and 3.2.
    const Vec3 first{e.x - position_x, e.y + position_y, 0}, second{e.x + position_x, e.y + position_y, 0};
    if (enemy_direction == -1) {
        spawnBullet(enemy_bullet_reverse, "enemy_bullet_reverse", first);
        spawnBullet(enemy_bullet_reverse2, "enemy_bullet_reverse2", second);
    } else {
        spawnBullet(enemy_bullet, "enemy_bullet", first);
        spawnBullet(enemy_bullet2, "enemy_bullet2", second);
    }
}

// All three bullets start from one point, so any spread between them has to come from their
// templates. The point lies 0.12 ahead of the enemy, since direction 1 heads toward negative x;
// position_x and position_y play no part.
void Enemy::FireBullet3() {
    FiringSound(*this);
    const Vec3 e = transform().position();
    if (enemy_direction == 1) {
        bullet_position = e + Vec3{-0.12f, 0.02f, 0};
        spawnBullet(enemy_bullet, "enemy_bullet", bullet_position);
        spawnBullet(enemy_bullet2, "enemy_bullet2", bullet_position);
        spawnBullet(enemy_bullet3, "enemy_bullet3", bullet_position);
    } else {
        bullet_position = e + Vec3{0.12f, 0.02f, 0};
        spawnBullet(enemy_bullet_reverse, "enemy_bullet_reverse", bullet_position);
        spawnBullet(enemy_bullet_reverse2, "enemy_bullet_reverse2", bullet_position);
        spawnBullet(enemy_bullet_reverse3, "enemy_bullet_reverse3", bullet_position);
    }
}

}  // namespace hl
