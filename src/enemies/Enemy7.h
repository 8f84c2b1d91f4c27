#pragma once
// Enemy7, the chaser on a leash: drifts toward the player at 0.5 units per second, but once it strays more
// than 1 unit from where it was placed it is pulled back (one second at 0.5 units per second, straight along
// the side it left by) before it chases again. Stomped as the walker is (from above half its box, falling
// faster than 0.1): the player bounces 2 and it drops away; any other touch kills.
//
// Its pivot is at the bottom of its box, like the walker's, so the stomp line is the box's middle.

#include <string>

#include "frame/script.h"
#include "game/effect_control.h"
#include "game/player_contact.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider2d.h"

namespace hl {

class Animator;

class Enemy7 final : public Script<Enemy7> {
  public:
    std::string enemy_hitName;  ///< death clip
    Ref<EffectControl> expDead;
    Ref<EffectControl> expDead2;
    AudioClipRef snd_hit;

    bool isDead = false;
    Ref<Animator> anim;
    bool isPaused = false;
    bool isFirst = true;
    float boxHeight = 0;
    Ref<GameObject> player;
    Vec2 ori_pos;            ///< where it was placed
    float o_time = 0;        ///< seconds of the current return move
    bool isOutWest = false;  ///< a return move is under way (named after the move, not the side left)
    bool isOutEast = false;
    bool isOutNorth = false;
    bool isOutSouth = false;

    static constexpr float kLeash = 1;       ///< units from its start before it is pulled back
    static constexpr float kSpeed = 0.5f;    ///< chase and return speed, units per second
    static constexpr float kReturnTime = 1;  ///< seconds of one return move

    static void describe(ClassBuilder<Enemy7>& c);

    void onCreate() override;
    void onFrame() override;
    void onDisable() override { touches_.clear(); }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override { touches_.leave(other.gameObject()); }

    Sequence EnemyDead();
    void PauseEnemy();

  private:
    PlayerTouches touches_;
};

}  // namespace hl
