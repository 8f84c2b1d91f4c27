#pragma once
// Enemy8, the ball keeper: stands and kicks its ball up (2 units per second) each time the ball drops back
// into its reach. A falling player kills it from any side (no height test) and bounces 2; a player who is
// not falling is killed. The ball is harmful on its own and goes back to its start whenever the keeper is
// activated again.

#include <string>

#include "frame/script.h"
#include "game/effect_control.h"
#include "game/player_contact.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collider2d.h"

namespace hl {

class Animator;

class Enemy8 final : public Script<Enemy8> {
  public:
    Ref<GameObject> ball;  ///< a body with a circle collider
    Ref<EffectControl> expDead;
    Ref<EffectControl> expDead2;
    AudioClipRef snd_hit;
    AudioClipRef snd_ball;  ///< the kick

    Vec3 ballPos;  ///< the ball's start
    Ref<Animator> anim;
    bool isFirst = true;
    bool isDead = false;
    bool isSoundOn = false;  ///< true while it is seen
    float boxHeight = 0;

    static constexpr std::string_view kHitClip = "stage2_ballpenguin_hit";

    static void describe(ClassBuilder<Enemy8>& c);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override { touches_.clear(); }
    void onBecameVisible() override { isSoundOn = true; }
    void onBecameInvisible() override { isSoundOn = false; }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override { touches_.leave(other.gameObject()); }

    Sequence EnemyDead();
    void PauseEnemy();

  private:
    PlayerTouches touches_;
};

}  // namespace hl
