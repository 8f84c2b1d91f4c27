#pragma once
// The runner on every land level, on the scene object "Player".
//
// The on-screen controls only set flags; the physics step turns them into forces and velocity changes, a
// repeating call ("PlayerMove", every 0.05 s) chooses the sprite clip and makes dust, and after each frame
// the camera follows and the three background layers scroll. Death, heart break, the stomp bounce, the
// time-out and the arrival at the goal interrupt that model through named messages.
//
// The code lives in one file per concern around this class:
//   player.cpp          creation, set-up before the first frame, control handlers, small messages
//   player_step.cpp     the physics step (caps, foot casts, jump state, running, braking, jumping)
//   player_clips.cpp    the clip tick, the fall-out check and the dust puffs
//   player_states.cpp   PlayerDead (heart break and death), PlayerBound, time-out, arrival
//   player_camera.cpp   camera follow, background scroll and the stomp shake

#include <cmath>
#include <string_view>

#include "frame/script.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_types.h"
#include "state/user_data.h"

namespace hl {

class Animator;
class BoxCollider2D;
class EffectControl;
class Camera;
class PlayerHide;
class Rigidbody2D;
class SpriteRenderer;
class UISprite;

namespace msg {
// Received by the player only; no script sends it, scene bindings may.
inline constexpr std::string_view CancelAttack = "CancelAttack";
}  // namespace msg

class Player final : public Script<Player> {
  public:
    // --- scene values and state, in the order the game's data lists them ---------------------------------
    /// The dust puff spawned behind the running player.
    Ref<PlayerHide> expBoostPrefab;
    /// The burst of a death; pooled.
    Ref<EffectControl> expHitPrefab;
    /// Set by Activate, cleared by UnActivate; no rule reads it.
    bool activate = false;
    /// The horizontal force chosen in the current physics step.
    float f_speed = 0;
    /// Airborne, or landed while the jump control is still held from the last jump.
    bool b_isJumping = false;
    /// Layers that count as ground for the foot casts.
    LayerMask layerMask;
    /// Dead: movement, clip choice and camera follow stop.
    bool crash = false;
    bool isTimeout = false;
    bool isArrive = false;
    AudioClipRef snd_jump;
    AudioClipRef snd_damage;
    Ref<Animator> anim;
    /// Its scale shows the facing: (±1, 1, 1).
    Ref<SpriteRenderer> player_sprite;
    bool isClickLeft = false;
    bool isClickRight = false;
    bool isClickJump = false;
    /// 1 faces right, -1 left.
    int direction = 1;
    /// The foot casts A, B and C run from the point named ...1 to the point named ...2.
    Ref<GameObject> lineA1, lineB1, lineA2, lineB2, lineC1, lineC2;
    /// The on-screen controls, each with an EventTrigger.
    Ref<GameObject> leftButton, rightButton, jumpButton;
    /// Background layers with a renderer: materials world<N>_bgA, _bgB, _bgC.
    Ref<GameObject> bg1, bg2, bg3;
    float uv_x1 = 0, uv_x2 = 0, uv_x3 = 0;
    /// The stomp window: about 0.1 s after a bounce off an enemy.
    bool isAttack = false;
    bool isFirstDead = true;
    float attack_time = 0;
    /// Landed while the jump control is still held from the last jump.
    bool isOnceJump = false;
    UserData user;
    /// Shaken during the stomp window.
    Ref<GameObject> parentCamera;
    /// 1 while the heart is whole.
    int heart_life = 1;
    Ref<UISprite> heart_sprite;
    /// The first 0.55 s after the heart broke: the clip tick shows "player_sleep".
    bool isDamage = false;
    /// The jump control was pressed since the last take-off.
    bool isPressJump = false;
    Ref<Camera> playerCamera;
    Ref<BoxCollider2D> boxColl;
    /// What the foot casts found in the last physics step; no rule reads it (traces and tools do).
    bool grounded = false;

    /// The running force and the horizontal speed cap (world units per second), shared by every runner.
    static inline float max_speed = 3.8f;
    static inline float limit_speed = 2.0f;

    static void describe(ClassBuilder<Player>& c);

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void afterFrame() override;

    // --- control handlers --------------------------------------------------------------------------------
    void OnPressLeft();
    void OnReleaseLeft();
    void OnPressRight();
    void OnReleaseRight();
    void OnDragLeft();
    void OnDragRight();
    void OnDragOutLeft();
    void OnDragOutRight();
    void OnPressJump();
    void OnReleaseJump();

    // --- named messages ----------------------------------------------------------------------------------
    void UnActivate();
    void Activate();
    void Attack();
    void CancelAttack();
    Sequence PlayerDead(bool bullet_mode);
    Sequence PlayerBound();
    void TimeOutCharacter();
    void PlayerArrive();

    /// The clip tick, a repeating call every 0.05 s.
    void PlayerMove();

    /// Targets for scene bindings; they do nothing.
    void BoostAnim() {}
    void RunAnim() {}
    void StopAnim() {}
    void JumpAnim() {}
    void TimeoutAnim() {}
    void SleepAnim() {}
    void FlashAnim() {}
    void StoppingAnim() {}

    /// Clip names the rules play.
    static constexpr std::string_view kTimeout = "player_timeout", kWinner = "player_winner",
                                      kSleep = "player_sleep", kStopping = "player_stopping",
                                      kBoost = "player_boost", kSpeedrun = "player_speedrun",
                                      kStop = "player_stop", kJump = "player_jump",
                                      kJumpDown = "player_jump_down";
    /// The global gravity every jump and air number is stated for.
    static constexpr Vec2 kGravity{0, -4};

    // --- what the shared rules (player_shared_rules.h) use ----------------------------------------------
    void playClip(std::string_view clip);
    void playSound(const AudioClipRef& clip) const;
    void setFacing(int dir);

  private:
    Rigidbody2D* body() const;
    bool footCastsHit() const;
    /// Adds (f_speed, 0) unless the body is at the cap and the force would push it further out.
    void addLimitedForce(Rigidbody2D& rb);
    void spawnDust();
    void bindControls();
    void scrollBackgrounds(float dt);
};

/// rem(a): the remainder of a divided by 1, with the sign of a.
inline float rem1(float a) {
    return std::fmod(a, 1.0f);
}

}  // namespace hl
