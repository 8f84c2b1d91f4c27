#pragma once
// MovingMoney: slides a coin sideways, turning back at "TILE2" markers. The coin logic stays with Money on
// the same object; the object needs a kinematic Rigidbody2D so that its trigger meets the static markers.

#include "frame/script.h"

namespace hl {

class MovingMoney final : public Script<MovingMoney> {
  public:
    float money_speed = 0.5f;  ///< units per second
    int direction = 1;         ///< +1 toward positive x, -1 back

    static void describe(ClassBuilder<MovingMoney>& c) {
        c.name("MovingMoney");
        c.field("money_speed", &MovingMoney::money_speed);
        c.field("direction", &MovingMoney::direction);
    }

    void onFrame() override;
    void onTriggerEnter(Collider2D& other) override;
};

/// clearMoney: a coin decoration that sinks (2 units per second of physics time) until it is level with the
/// main camera, then switches itself off.
class clearMoney final : public Script<clearMoney> {
  public:
    static void describe(ClassBuilder<clearMoney>& c) { c.name("clearMoney"); }

    void onCreate() override;
    void onPhysicsStep() override;

  private:
    Ref<GameObject> cameraObject_;
};

}  // namespace hl
