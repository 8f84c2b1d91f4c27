#pragma once
// Enemy9, the hopper: hops along the ground (0.7 units per second sideways, 2 up from each landing on a
// "TILE") and switches itself off once it leaves the picture. Never stomped: a touch bursts it into its
// effect, hides it and kills the player as a shot does (bullet_mode true).
//
// Its trigger is on its own object; the solid foot that lands on tiles is a child with a ContactRelay.

#include "frame/script.h"
#include "game/effect_control.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"

namespace hl {

class Animator;

class Enemy9 final : public Script<Enemy9> {
  public:
    bool isReverse = false;  ///< hops toward negative x
    Ref<EffectControl> effect;
    Ref<Animator> anim;

    static constexpr float kHopX = 0.7f, kFirstHopY = 1, kHopY = 2;

    static void describe(ClassBuilder<Enemy9>& c);

    void onCreate() override;
    void onEnable() override;
    void onContactBegin(const Contact& c) override;
    void onBecameInvisible() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override { touches_.leave(other.gameObject()); }
    void onDisable() override { touches_.clear(); }
    void PauseEnemy();

  private:
    PlayerTouches touches_;
    void hop(float vy);
};

}  // namespace hl
