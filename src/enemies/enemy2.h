#pragma once
// enemy2: glides back and forth between two bounds on one axis, speeding up toward the bound ahead and
// slowing past it, so it eases round at each end. A falling player stomps it (bounce 2.5, no height test);
// every other touch kills the player. An undead one is never stomped: every touch kills, falling or not.
//
// Modes: `train_mode` makes it a carrier that the player rides (it has a solid top and no trigger), and
// `stage8_tank_mode` is the tank, which has no animator of its own.
//
// The body is kinematic while it glides (the script moves it in the physics step); the death makes it fall
// like the walker.

#include <string>

#include "frame/script.h"
#include "game/carrier.h"
#include "game/effect_control.h"
#include "game/player_contact.h"
#include "platform/audio/audio_system.h"

namespace hl {

class Animator;
class AudioSource;

class enemy2 final : public Script<enemy2> {
  public:
    // --- set by the template or the scene -------------------------------------------------------------
    bool vertical_mode = false;  ///< true: glides on y, else on x
    float y_speed = 0.5f;        ///< top vertical speed, units per second
    float x_speed = 0.5f;        ///< top horizontal speed, units per second
    float high_bound = 0.2f;     ///< distance above (or right of) the start; the absolute bound once started
    float low_bound = 0.2f;      ///< distance below (or left of) the start; the absolute bound once started
    int direction = 1;           ///< 1 speeds up toward the high bound, -1 toward the low one
    std::string enemy_hitName;   ///< death clip
    bool train_mode = false;     ///< carries the player standing on it
    bool isUndead = false;       ///< never stomped: every touch kills the player
    Ref<EffectControl> expDead;
    Ref<EffectControl> expDead2;
    AudioClipRef snd_hit;
    int enemy_life = 0;             ///< extra stomps survived
    bool stage8_tank_mode = false;  ///< no animator: the tank's picture is a still one
    Ref<AudioSource> snd_train;     ///< plays while the player rides

    // --- state ----------------------------------------------------------------------------------------
    float x_speed2 = 0;  ///< current speeds
    float y_speed2 = 0;
    bool isDead = false;
    Ref<Animator> anim;
    Ref<GameObject> player;
    Ref<GameObject> prevTransform;  ///< the player's parent before it boarded
    float boxHeight = 0;
    bool isFirst = true;
    bool isPaused = false;

    /// Speed gained (or lost) per second toward the bound ahead: tuned as 0.07 a frame at 60 frames a
    /// second. The glide runs in the physics step, whose fixed length makes its path the same at any frame
    /// rate (a bound is tested once a step, so a per-frame glide would turn at other places).
    static constexpr float kAcceleration = 0.07f * 60;

    static void describe(ClassBuilder<enemy2>& c);

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onDisable() override;
    void onContactBegin(const Contact& c) override;
    void onContactStay(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;

    Sequence EnemyDead();
    void PauseEnemy();

  private:
    PlayerTouches touches_;
    Carrier carry_{*this};  // train_mode: the stage's one carrying rule
};

}  // namespace hl
