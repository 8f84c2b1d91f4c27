#pragma once
// Enemy6, the falling spinner: falls under gravity through everything (its only collider is a trigger) and
// comes back in at the top of the view once it has dropped out at the bottom. It spins, gaining speed in
// the first quarter turn and losing it in the last, so it lurches round. Never stomped: a touch kills.
//
// The spin changes by `obj_velocity` once per physics step (a fixed 0.02 s), so it is the same at any frame
// rate.

#include "frame/script.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"

namespace hl {

class Animator;

class Enemy6 final : public Script<Enemy6> {
  public:
    float obj_velocity = 3;   ///< change of spin speed per physics step, degrees per second
    Ref<GameObject> penguin;  ///< the animated part; its animator stops on pause

    int rotate_direction = -1;
    float v0 = 0;  ///< spin speed, degrees per second
    bool isPaused = false;
    Ref<Animator> anim;

    static void describe(ClassBuilder<Enemy6>& c);

    void onCreate() override;
    void onPhysicsStep() override;
    void onDisable() override { touches_.clear(); }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override { touches_.leave(other.gameObject()); }
    void PauseEnemy();

  private:
    PlayerTouches touches_;
};

}  // namespace hl
