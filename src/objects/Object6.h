#pragma once
// Object6: what turns about its pivot. A wheel keeps turning; with half_mode it is a pendulum swinging
// between 140 and 220 degrees; with stage8_fire2_mode a fire bar swinging through 0 between 95 and 265
// degrees, whose flames kill a "Player" (a blinking one passes). With player_ride_mode it carries the
// player, kept upright. Tag "ENEMY": "PauseEnemy" stops it (and its animation when isCat).

#include "game/effect_control.h"
#include "objects/carrier_fields.h"
#include "platform/render/animator.h"

namespace hl {

class Object6 final : public Script<Object6>, public CarrierFields {
  public:
    float rotate_velocity = 5;  ///< degrees per second
    int rotate_direction = 1;   ///< state: +1 counter-clockwise, -1 clockwise
    bool half_mode = false;
    bool stage8_fire2_mode = false;
    Ref<EffectControl> exp;  ///< fire bar: the burst on the player it kills
    bool player_ride_mode = false;
    bool isCat = false;
    Ref<Animator> anim;
    AudioClipRef snd_obj2;

    static void describe(ClassBuilder<Object6>& c);
    void onCreate() override;
    void onFrame() override;
    void onDisable() override;
    void onContactBegin(const Contact& c) override;
    void onContactStay(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void onTriggerEnter(Collider2D& other) override;
    void PauseEnemy();

    /// The turn, 0 to 360 degrees.
    float angle() const;

  private:
    Carrier carry_{*this};
};

}  // namespace hl
