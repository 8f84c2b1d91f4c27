#pragma once
// Object21: a pair of gates. A player who stands at one gate (within 0.5 units) is moved to the other at
// the next check, which comes every second while the pair is active; nobody moves once the stage is lost.
// Its two trigger areas (its first two trigger boxes) are fitted before the first frame, one round each
// gate, wherever the gates stand.

#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class Object21 final : public Script<Object21> {
  public:
    static constexpr float kReach = 0.5f;     ///< how near a gate the player must stand
    static constexpr float kDrop = 0.05f;     ///< the player arrives this far below the gate's pivot
    static constexpr float kInterval = 1.0f;  ///< seconds between two checks
    static constexpr float kAreaRise = 0.4f;  ///< the areas reach this much higher, for the player's body

    Ref<GameObject> player;  ///< the object "Player", found on creation
    Ref<GameObject> gate1, gate2;
    Ref<GameObject> gate1Transform, gate2Transform, playerTransform;  ///< found on creation
    bool isOpenGate1 = false;
    bool isOpenGate2 = false;
    AudioClipRef snd_gate;

    static void describe(ClassBuilder<Object21>& c);
    static void checkFields(const Object21& o, FieldProblems& out);

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void CheckGate();

  private:
    bool isPlayer(const GameObject& go) const;
    void moveTo(const GameObject& gate);
};

}  // namespace hl
