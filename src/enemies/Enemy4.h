#pragma once
// Enemy4, the turret: stands where it is placed and every 2 seconds plays its firing clip and lets a bullet
// go from its own position, through the pool. Never stomped: a touch kills.

#include <string>

#include "enemies/enemy_bullet.h"
#include "frame/script.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"

namespace hl {

class Animator;

class Enemy4 final : public Script<Enemy4> {
  public:
    Ref<EnemyBullet> enemy_bullet;  ///< the bullet template it fires
    std::string object_name;        ///< clip played for each shot

    float d_time = 0;
    static constexpr float delay_time = 2;  ///< seconds between shots
    Ref<Animator> anim;
    bool isPaused = false;

    static void describe(ClassBuilder<Enemy4>& c);

    void onCreate() override;
    void onFrame() override;
    void onDisable() override { touches_.clear(); }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override { touches_.leave(other.gameObject()); }
    void PauseEnemy();

  private:
    PlayerTouches touches_;
    bool reportedNoBullet_ = false;
};

}  // namespace hl
