#pragma once
// Object22: a lever and its bridge. Running past the lever to the right raises the bridge by `bound` (or
// turns it toward `rotate_high_bound`); running past it to the left brings it back (toward
// `rotate_low_bound`). The bridge stops at either end, and its sound with it. "PauseObject" (tag "OBJECT")
// stops the bridge and its sound.
//
// `direction` -1 swaps the ends: in vertical mode the bridge then goes down by `bound` and back up.

#include "game/player_contact.h"
#include "game/messages.h"
#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class AudioSource;
class SpriteRenderer;

class Object22 final : public Script<Object22> {
  public:
    static constexpr const char* kHandleIdle = "stage8_switch0";
    static constexpr const char* kHandleLeft = "stage8_switch2";
    static constexpr const char* kHandleRight = "stage8_switch3";

    Ref<GameObject> switch_bong;        ///< the lever's handle
    Ref<SpriteRenderer> obj_sprite;     ///< the handle's sprite, found on creation
    Ref<GameObject> obj;                ///< the bridge
    Ref<GameObject> objTransform;       ///< found on creation
    bool isRight = false;
    bool isLeft = false;
    bool rotate_mode = false;           ///< the bridge turns instead of moving up and down
    int direction = 1;
    float obj_velocity = 0.5f;          ///< units (or degrees) per second
    float bound = 1;                    ///< vertical mode: how far the bridge travels from its start
    Vec2 ori_position;                  ///< the bridge's start
    float rotate_low_bound = 0;
    float rotate_high_bound = 50;
    float rotate_bound_number = 1;      ///< -1 for a range through angle 0
    AudioClipRef snd_switch;
    Ref<AudioSource> snd_bridge;
    bool isPaused = false;

    static void describe(ClassBuilder<Object22>& c);
    static void checkFields(const Object22& o, FieldProblems& out);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void onDisable() override { touches_.clear(); }
    void PauseObject();

  private:
    void moveVertically(float dt);
    void turn(float dt);
    void stopSound();
    float travelEnd_ = 0;  // vertical mode: the height the bridge goes to from its start
    PlayerTouches touches_;
};

}  // namespace hl
