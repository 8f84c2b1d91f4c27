#pragma once
// What stage designers attach to platforms, conveyor belts and water currents so that they carry the player,
// push it sideways or lift it, and sound while it touches them. The player has no contact hooks of its own:
// this script senses the contact and acts on the player's body.
//
//   isParent     carrier: the player rides (is a child of) this object while touching it
//   isLeft       conveyor: pushes the player left (force 3) while it moves slower than 1.7
//   isRight      the same to the right (only when isLeft is off)
//   isWaterUp    up-current (trigger area): force 20 upward while the player rises slower than 1.5
//   isWaterDown  down-current: force 2 downward (only when isWaterUp is off)
//   snd_obj      optional source here that plays while the player touches it
//
// Give the object the tag "OBJECT" for its sound to stop when the stage is lost ("PauseObject").

#include "game/carrier.h"
#include "frame/script.h"

namespace hl {

class AudioSource;

class PlayerControl final : public Script<PlayerControl> {
  public:
    bool isLeft = false;
    bool isRight = false;
    bool isParent = false;
    bool isWaterUp = false;
    bool isWaterDown = false;
    /// Found on creation: the object "Player", its parent then, the player, this object.
    Ref<GameObject> player;
    Ref<GameObject> prevTransform;
    Ref<GameObject> playerTransform;
    Ref<GameObject> myTransform;
    Ref<AudioSource> snd_obj;

    static constexpr float kConveyorPush = 3, kConveyorTopSpeed = 1.7f;
    static constexpr float kLift = 20, kLiftTopSpeed = 1.5f, kSink = 2;

    static void describe(ClassBuilder<PlayerControl>& c);

    void onCreate() override;
    void onDisable() override;
    void onContactBegin(const Contact& c) override;
    void onContactStay(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void PauseObject();

  private:
    /// The player when `other` is it (tagged "Player" or "UNDEAD"), else nullptr.
    GameObject* playerIn(GameObject& other);
    void startSound();
    void stopSound();

    Carrier carry_{*this};
};

}  // namespace hl
