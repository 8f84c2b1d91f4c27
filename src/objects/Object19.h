#pragma once
// Object19: the sliding platform. Landed on from above (not bumped from below), it slides x_distance at
// x_speed (signed) and then drops for good, with a whoosh as it goes. It answers "PauseObject" (tag
// "OBJECT") like every other moving object.

#include "objects/carrier_fields.h"

namespace hl {

class Object19 final : public Script<Object19>, public CarrierFields {
  public:
    float x_speed = 0;     ///< signed, units per second
    float x_distance = 0;  ///< length of the slide
    float ori_x = 0;       ///< state: where it was placed
    bool activate = false, isDrop = false, isWind = false;
    AudioClipRef snd_obj, snd_obj2;  ///< the landing and the drop, through the sound-effects player

    /// The drop: the physics step's length each frame of 60 a second, made a speed.
    static constexpr float kDropSpeed = 1.2f;
    /// Far below the view it has fallen for good: it switches off instead of falling for ever.
    static constexpr float kGoneBelow = -5;

    static void describe(ClassBuilder<Object19>& c);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void onContactBegin(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void PauseObject();

  private:
    Carrier carry_{*this};
};

}  // namespace hl
