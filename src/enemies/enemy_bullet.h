#pragma once
// EnemyBullet: the script of enemy projectiles. This is the straight shot: it flies level at `bullet_speed`
// (direction 1 toward negative x, like the enemies; `reverse_mode` the other way), kills the player on
// contact, bursts into `expLarge` on "TILE" walls and at the end of its life, and goes back to the pool. The
// other flight modes of the game's projectiles join this class as further flags.

#include <string>

#include "frame/script.h"
#include "game/effect_control.h"
#include "platform/audio/audio_system.h"
#include "platform/render/animator.h"

namespace hl {

class Rigidbody2D;

class EnemyBullet final : public Script<EnemyBullet> {
  public:
    // --- set by the template or the scene
    // --------------------------------------------------------------------
    /// Explosion spawned where the bullet bursts.
    Ref<EffectControl> expLarge;
    /// Horizontal speed, units per second.
    float bullet_speed = 3;
    /// Seconds of flight after the start delay before it bursts by itself.
    float destroy_time = 14;
    /// Clip played while flying.
    std::string bullet_name;
    /// Seconds before the first flight counts (first life only, see onFrame).
    float delay_time = 0;
    /// Sleeps (inactive) until a scene trigger wakes it.
    bool sleep_mode = false;
    /// Flies toward positive x.
    bool reverse_mode = false;
    /// Passes through "TILE" objects.
    bool isPassed = false;
    /// Clip played when a stomp kills it.
    std::string bullet_hit_name;
    /// A creature rather than a shot: no wall bursts, no explosion at the end of its life, its own contact
    /// sound.
    bool isEnemy = false;
    /// No explosion at the end of its life.
    bool noExpMode = false;
    /// Bursts on "TILE2" objects.
    bool tile2trigger_mode = false;
    /// Sounds `snd_bullet` when it comes into view.
    bool sound_mode = false;
    AudioClipRef snd_bullet;
    /// On "PauseBullet" it sinks out of the picture after 2 seconds.
    bool drop_mode = true;
    /// Contact sound of a creature.
    AudioClipRef snd_enemy;

    // --- state
    // -----------------------------------------------------------------------------------------------
    float ftime = 0;   ///< seconds flown
    float d_time = 0;  ///< seconds of start delay elapsed
    bool started = false;
    int bullet_direction = 1;
    float temp_bullet_speed = 0;
    bool isDead = false;
    bool isPaused = false;
    Ref<Animator> anim;

    static void describe(ClassBuilder<EnemyBullet>& c);

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onTriggerEnter(Collider2D& other) override;
    void onBecameVisible() override;
    void EnemyDead();
    void PauseBullet();
    Sequence DropBullet();

    /// Explosion here, then back to the pool.
    void Burst();

  private:
    Rigidbody2D* body() const;
};

}  // namespace hl
