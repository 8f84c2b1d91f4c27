#pragma once
// Enemy: the configurable walking enemy, and the contract every enemy keeps with the player.
//
// It kills the player on contact unless the player lands on it from above: then the player bounces ("Attack")
// and the enemy loses one of its extra lives or dies (spins, drops through the ground, vanishes after 3 s).
// Mode flags chosen per template make it turn at "TILE2" markers, fire through the pool on its fire clip's
// animation event, jump, face the player, run, or stand still. Direction 1 walks toward negative x.
//
// The enemy's object carries a dynamic Rigidbody2D and a trigger BoxCollider2D (the contact area; its height
// sets the stomp line); the solid collider that stands on the ground belongs on a child, so that the enemy
// hears "TILE2" and the player through one collider only.

#include <string>

#include "enemies/enemy_bullet.h"
#include "frame/asset_names.h"
#include "frame/script.h"
#include "game/effect_control.h"
#include "game/player_contact.h"
#include "platform/audio/audio_system.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {

class Rigidbody2D;

class Enemy final : public Script<Enemy> {
  public:
    // --- set by the template or the scene (declaration order of the game's data)
    // -----------------------------
    Ref<EnemyBullet> enemy_bullet;           ///< fired facing direction 1; first of a two- or three-way shot
    Ref<EnemyBullet> enemy_bullet_reverse;   ///< fired facing direction -1
    Ref<EnemyBullet> enemy_bullet_reverse2;  ///< second of a two- or three-way shot facing -1
    Ref<EnemyBullet> enemy_bullet_reverse3;  ///< third of a three-way shot facing -1
    Ref<EnemyBullet> enemy_bullet2;          ///< second of a two- or three-way shot facing 1
    Ref<EnemyBullet> enemy_bullet3;          ///< third of a three-way shot facing 1
    Ref<EffectControl> exp_bullet;           ///< explosion of a mine enemy
    AudioClipRef snd_bullet;                 ///< firing sound
    ClipName enemy_name;                     ///< walking and idling clip
    ClipName enemy_fireName;                 ///< firing clip (the run of a run robot)
    ClipName enemy_hitName;                  ///< death clip
    float jump_delay = 0;                    ///< seconds between jumps
    bool jump_activate = false;
    float jump_height = 0;  ///< the jump's vertical speed is jump_height minus gravity y
    int enemy_direction = 1;
    float enemy_speed = 0;
    bool bullet_activate = false;
    float bullet_delay = 0;  ///< walking seconds between two shots
    bool twoDirection_mode = false;
    bool threeDirection_mode = false;
    bool thief_mode = false;
    Ref<GameObject> thief_money;  ///< dropped on death, inactive until then
    bool boostMode = false;
    float boostSpeed = 0;
    float position_x = -0.1f;  ///< muzzle offset
    float position_y = 0;
    bool reverse_mode = true;  ///< turns at "TILE2"; the sprite mirrors with the direction
    bool mine_mode = false;    ///< explodes and vanishes when it kills the player
    bool not_move_mode = false;
    bool runrobot_mode = false;
    bool fire_mode = false;  ///< fires ahead of the player; inactive until a scene trigger wakes it
    float fire_distance = 2.5f;
    bool player_fire_mode = false;
    float sprite_scale_x = 1;
    float sprite_scale_y = 1;
    bool fighter_mode = false;
    bool player_looking_mode = false;
    bool isUndead = false;  ///< stomps bounce the player but never hurt it
    Ref<EffectControl> expDead;
    Ref<EffectControl> expDead2;
    AudioClipRef snd_hit;
    int enemy_life = 0;  ///< extra stomps survived
    bool playerDead_mode = false;
    bool isReverseDirection = false;
    bool isPolligonCollider = false;
    bool isPaused = false;
    bool isDeadRotation = true;

    // --- state
    // -----------------------------------------------------------------------------------------------
    float b_time = 0;
    bool isDead = false;
    bool b_isJumping = false;
    float f_time = 0;
    Ref<Animator> anim;
    Ref<SpriteRenderer> enemy_sprite;
    float speed = 0;
    bool isReverse = false;
    Ref<GameObject> player;
    Vec3 bullet_position;
    float boxHeight = 0;
    bool isFirst = true;
    bool isSoundOn = false;

    static void describe(ClassBuilder<Enemy>& c);

    void onCreate() override;
    void onDisable() override;
    void onBecameVisible() override { isSoundOn = true; }
    void onBecameInvisible() override { isSoundOn = false; }
    void onPhysicsStep() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;

    Sequence EnemyDead();
    void PauseEnemy();
    /// Spawn-time reset for a copy the pool hands out again (a spawner's enemies): alive, whole, walking at
    /// its speed with its extra lives, as its creation left it. Nothing else revives an enemy.
    void Respawn();
    /// Receiver of the animator's events: the fire clip's event lets the bullets go.
    void AnimationEventHandler();
    void BulletPlay();
    void FireBullet();
    void FireBullet2();
    void FireBullet3();

  private:
    Rigidbody2D* body() const;
    /// The player for the modes that watch it; looked up again while missing (a scene whose player is made
    /// after its enemies).
    GameObject* watchedPlayer();
    void playIfNot(const std::string& clip);
    void moveAt(float v);
    void setSpriteScale(float x, float y);
    void spawnBullet(const Ref<EnemyBullet>& prefab, const char* field, Vec3 at);
    void stomped(GameObject& playerObject, Rigidbody2D* playerBody);

    PlayerTouches touches_;
    // What a death changes, as the creation hook found it (for Respawn).
    struct SpawnState {
        float enemy_speed = 0, drag = 0, gravityScale = 1;
        int enemy_life = 0, enemy_direction = 1;
    } spawnState_;
    bool resetShotOnComplete_ = false;  // the shot timer restarts when the fire clip completes
};

}  // namespace hl
