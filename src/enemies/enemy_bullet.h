#pragma once
// EnemyBullet: the script of every enemy projectile, and of the small creatures that fly, hop or roll like
// one. Mode flags chosen per template pick how it moves; a few more pick what it does on contact. It kills
// the player on contact, bursts into `expLarge` on walls and at the end of its life, and goes back to the
// pool. Direction 1 flies toward negative x, like the enemies.
//
// A bullet moves in one of three ways, fixed by its mode:
//   - by its body's velocity, set when it is handed out (straight, vertical, diagonal) or every frame
//     (dynamite, orange);
//   - by a translation in world axes (dolphin, homing missile);
//   - by a translation in its own axes, which turn with its rotation and mirror with its heading (dog,
//     zigzag, parabola, super, missile, the random and dragon headings).
// Bullets of the last two kinds leave with no velocity of their own, so they do not fly twice as fast.
//
// The numbers the game states "per frame" (the weave, the arc, the dog's turn, the super climb, the dolphin's
// spin) are per frame of 60 per second of game time; a bullet scales them by its frame's length, so its path
// is the same at every frame rate and stands still while the game is paused.
//
// The code lives in two files: enemy_bullet.cpp (creation, hand-out, contact, messages) and
// enemy_bullet_flight.cpp (the motion of each frame).

#include <string>

#include "frame/asset_names.h"
#include "frame/script.h"
#include "game/effect_control.h"
#include "platform/audio/audio_system.h"
#include "platform/render/animator.h"

namespace hl {

class Rigidbody2D;

class EnemyBullet final : public Script<EnemyBullet> {
  public:
    // --- set by the template or the scene, in the order of the game's data -------------------------------
    /// Explosion spawned where the bullet bursts.
    Ref<EffectControl> expLarge;
    /// The two fragments a missile splits into.
    Ref<EnemyBullet> bullet1;
    Ref<EnemyBullet> bullet2;
    /// Flies straight and splits into `bullet1` and `bullet2` after 1 s.
    bool missile_mode = false;
    /// Tilted by minus a whole number of degrees drawn from [s_random, e_random).
    bool random_mode = false;
    int s_random = 0;
    int e_random = 0;
    /// Flies vertically by its body's velocity.
    bool vertical_mode = false;
    /// Flies diagonally by its body's velocity.
    bool cross_mode = false;
    /// Horizontal speed, units per second.
    float bullet_speed = 3;
    /// Vertical speed of a diagonal bullet; starting vertical speed of an arc (units per second).
    float cross_speed = 3;
    /// Weaves up and down: the weaving speed changes by `zigzag_speed` per frame within ±`zigzag_distance`.
    bool zigzag_mode = false;
    float zigzag_distance = 0;
    float zigzag_speed = 0;
    /// Seconds of flight after the start delay before it bursts by itself.
    float destroy_time = 14;
    /// Flies in an arc: the vertical speed falls by `parabola_angle` per frame down to -`parabola_speed`.
    bool parabola_mode = false;
    float parabola_angle = 0.1f;
    float parabola_speed = 0;
    /// Clip played while flying.
    ClipName bullet_name;
    /// Seconds before the first flight counts (first life only, see onFrame).
    float delay_time = 0;
    /// Runs out at `dog_speed`, slows by 0.015 per frame, turns and comes back at up to `dog_speed`.
    bool dog_mode = false;
    float dog_speed = 0;
    /// Sleeps (inactive) until a scene trigger wakes it.
    bool sleep_mode = false;
    /// Diagonal bullet tilted by -45 / 45 degrees.
    bool isLeftSideWeapon = false;
    bool isRightSideWeapon = false;
    /// Flies with a vertical speed that starts at -2 and grows by `super_velocity` per frame.
    bool super_mode = false;
    float super_velocity = 0.02f;
    /// Flies toward positive x.
    bool reverse_mode = false;
    /// Passes through "TILE" objects.
    bool isPassed = false;
    /// Leaves with no horizontal speed (a creature gets its speed back).
    bool boostMode = false;
    /// Clip played when a stomp kills it.
    ClipName bullet_hit_name;
    /// Moves by its body's velocity and bursts on touching another "BULLET".
    bool dinamait_mode = false;
    /// Tilted at random by -15, -30 or 0 degrees.
    bool random_cross_mode = false;
    /// Tilted at random by 40, 50 or 60 degrees.
    bool random_cross_mode2 = false;
    /// A creature rather than a shot: no wall bursts, no explosion at the end of its life, its own contact
    /// sound, its speed restored each time it is handed out.
    bool isEnemy = false;
    /// No explosion at the end of its life.
    bool noExpMode = false;
    /// Homes on the player.
    bool lead_missile_mode = false;
    /// Jumps in an arc, spinning by `dolphine_angle` degrees per frame.
    bool dolphine_mode = false;
    float dolphine_angle = 0.8f;
    /// Diagonal bullet tilted by 30 degrees (-30 when reversed).
    bool cross_gun_mode = false;
    /// Rolls by its body's velocity and hops off "TILE" ground.
    bool orange_mode = false;
    /// Tilted by 30 degrees (-30 when reversed).
    bool dragon_mode = false;
    /// Bursts on "TILE2" objects.
    bool tile2trigger_mode = false;
    /// Sounds `snd_bullet` when it comes into view.
    bool sound_mode = false;
    AudioClipRef snd_bullet;
    /// On "PauseBullet" it sinks out of the picture after 2 seconds.
    bool drop_mode = true;
    /// Contact sound of a creature.
    AudioClipRef snd_enemy;

    // --- state --------------------------------------------------------------------------------------------
    float m_time = 0;         ///< seconds flown as a missile
    float ftime = 0;          ///< seconds flown
    float random_number = 0;  ///< the last draw from [s_random, e_random)
    float z_speed = 0;        ///< current weaving speed
    int zNum = 1;             ///< weaving sense, 1 or -1
    float p_speed = 0;        ///< current vertical speed of an arc
    Ref<Animator> anim;
    float d_time = 0;  ///< seconds of start delay elapsed
    bool started = false;
    float d_speed = 0;               ///< current run speed of a dog
    float super_first_velocity = 0;  ///< current vertical speed of a super bullet
    int bullet_direction = 1;
    float temp_bullet_speed = 0;  ///< `bullet_speed` as the scene set it
    bool isDead = false;
    Ref<GameObject> player;
    Vec2 dir;             ///< homing vector
    float angle = 0;      ///< homing angle, degrees
    bool isLead = false;  ///< still homing
    bool isPaused = false;

    /// A frame of the rate the game's per-frame numbers are stated for.
    static constexpr float kReferenceFrame = 1.0f / 60.0f;

    static void describe(ClassBuilder<EnemyBullet>& c);

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onTriggerEnter(Collider2D& other) override;
    void onContactBegin(const Contact& contact) override;
    void onBecameVisible() override;
    void EnemyDead();
    void PauseBullet();
    Sequence DropBullet();

    /// Explosion here, then back to the pool.
    void Burst();

  private:
    Rigidbody2D* body() const;
    void setHeading();
    /// Moves by the first mode flag that moves it; false when the bullet has left (split, burst).
    bool fly(float dt);
    bool home(float dt);
    /// Points `dir` and the missile from `me` at just above the player at `them`.
    void aimAt(Vec3 me, Vec3 them);
    /// A translation along its own axes (turned by its rotation, mirrored with a mirrored heading).
    void moveOwn(Vec2 d);
    /// Turns about its own out-of-screen axis; a mirrored bullet turns the other way on the screen.
    void rotateOwn(float degrees);
    void mirror();
    bool mirrored() const;
    void spawnAtMe(const Ref<EffectControl>& fx) const;
    void spawnAtMe(const Ref<EnemyBullet>& fragment) const;
};

}  // namespace hl
