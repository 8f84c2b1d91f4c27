#pragma once
// Object2: the lift. A single trip (moneyMoveMode, or started by the player landing on it) eases up or down
// to y_speed and is parked out of sight at y -3 once it leaves the band from -2 to 3; an endless lift
// (repeatMode) runs for ever, coming back in at the other end of the view (between -0.3 and 3). With
// enemyMode its trigger area (spikes underneath) kills a "Player". Tag "ENEMY": "PauseEnemy" stops it.

#include "objects/carrier_fields.h"

namespace hl {

class Object2 final : public Script<Object2>, public CarrierFields {
  public:
    float y_speed = 0;  ///< signed, units per second
    float y = 0;        ///< state: the current speed of a single trip
    bool activate = false;
    bool repeatMode = false;
    bool moneyMoveMode = false;
    bool enemyMode = false;
    AudioClipRef snd_obj;
    Ref<GameObject> spikes;  ///< shown when enemyMode

    /// How fast a single trip gathers speed, units per second per second (0.01 a frame at 60 a second).
    static constexpr float kEase = 0.6f;
    static constexpr float kTop = 3, kBottom = -0.3f;  // the endless lift's wrap-around
    static constexpr float kTripTop = 3, kTripBottom = -2, kParked = -3;

    static void describe(ClassBuilder<Object2>& c);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void onContactBegin(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void onTriggerEnter(Collider2D& other) override;
    void PauseEnemy();

  private:
    void jumpTo(float height);
    Carrier carry_{*this};
};

}  // namespace hl
