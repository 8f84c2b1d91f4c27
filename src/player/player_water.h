#pragma once
// The swimmer of the water levels, on the scene object "Player" in place of the runner.
//
// The same three controls: left and right swim (or walk on the sea floor), and the jump control swims up at a
// steady speed while it is held; each new press lets a bubble go. Released, the swimmer sinks slowly. It
// keeps the runner's structure (creation, set-up before the first frame, a physics step, a clip tick every
// 0.1 s, camera follow after each frame) and its answers to the stage manager and to hazards, without the
// stomp: an enemy's "Attack" finds no receiver here.
//
// The slow sinking comes from the body the level-data template gives it (light gravity, some drag), which the
// swim step's numbers are made for.
//
//   player_water.cpp          creation, set-up, controls, the physics step, clips, camera and layers
//   player_water_states.cpp   PlayerDead (heart break and death), time-out, arrival

#include <string_view>

#include "frame/script.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_types.h"
#include "state/user_data.h"

namespace hl {

class Animator;
class Camera;
class EffectControl;
class Rigidbody2D;
class SpriteRenderer;
class UISprite;

class PlayerWater final : public Script<PlayerWater> {
  public:
    // --- scene values and state, in the order the game's data lists them ---------------------------------
    /// The burst of a death; pooled.
    Ref<EffectControl> expHitPrefab;
    /// The bubble let go on each swim stroke; pooled.
    Ref<EffectControl> expJump;
    /// Set by Activate, cleared by UnActivate; no rule reads it.
    bool activate = false;
    /// The horizontal force chosen in the current physics step.
    float f_speed = 0;
    /// Swimming: off the sea floor.
    bool b_isJumping = false;
    /// Layers that count as the floor for the foot casts.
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
    /// The foot casts A and B run from the point named ...1 to the point named ...2.
    Ref<GameObject> lineA1, lineB1, lineA2, lineB2;
    /// The on-screen controls, each with an EventTrigger.
    Ref<GameObject> leftButton, rightButton, jumpButton;
    /// The two water layers: materials world2_2_bgA and world2_2_bgB.
    Ref<GameObject> bg1, bg2;
    float uv_x1 = 0, uv_x2 = 0;
    /// Never set: the swimmer has no stomp.
    bool isAttack = false;
    bool isFirstDead = true;
    UserData user;
    /// 1 while the heart is whole.
    int heart_life = 1;
    Ref<UISprite> heart_sprite;
    /// The first 0.55 s after the heart broke: the clip tick shows "player_sleep".
    bool isDamage = false;
    /// The swimming and walking force.
    float max_speed = 3.0f;
    /// The main camera's object, which follows the swimmer.
    Ref<GameObject> cameraTransform;
    /// What the foot casts found in the last physics step; no rule reads it (traces and tools do).
    bool grounded = false;

    static void describe(ClassBuilder<PlayerWater>& c);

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
    Sequence PlayerDead(bool bullet_mode);
    void TimeOutCharacter();
    void PlayerArrive();

    /// The clip tick, a repeating call every 0.1 s.
    void PlayerMove();

    static constexpr std::string_view kSwim = "player_swim", kStoppingSwim = "player_stopping_swim",
                                      kStop = "player_stop", kBoost = "player_boost",
                                      kTimeout = "player_timeout", kWinner = "player_winner",
                                      kSleep = "player_sleep";
    /// The materials of the two water layers, whatever the world.
    static constexpr const char* kLayerA = "world2_2_bgA";
    static constexpr const char* kLayerB = "world2_2_bgB";

    // --- what the shared rules (player_shared_rules.h) use ----------------------------------------------
    void playClip(std::string_view clip);
    void playSound(const AudioClipRef& clip) const;
    void setFacing(int dir);

  private:
    Rigidbody2D* body() const;
    Camera* camera() const;
    bool footCastsHit() const;
};

}  // namespace hl
