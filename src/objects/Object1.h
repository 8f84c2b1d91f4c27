#pragma once
// Object1: the swinging platform. It eases back and forth along one axis (up and down, or with
// vertical_mode off left and right) between low_bound below/left and high_bound above/right of where it
// starts, turning with a short ease at each end, and carries the player standing on (or touching) it.
// Tag "ENEMY": the game over's "PauseEnemy" stops it.

#include "objects/carrier_fields.h"

namespace hl {

class Object1 final : public Script<Object1>, public CarrierFields {
  public:
    bool vertical_mode = true;
    float x_speed = 0.5f, y_speed = 0.5f;       ///< top speed, units per second
    float x_speed2 = 0, y_speed2 = 0;           ///< state: the current signed speed
    float high_bound = 0.2f, low_bound = 0.2f;  ///< reach from the start; absolute from the first frame on
    int direction = 1;                          ///< state: +1 toward the high bound, -1 toward the low one
    bool delay_mode = false;
    float delay_time = 0, d_time = 0;
    AudioClipRef snd_obj;

    /// How fast the speed turns round, units per second per second (0.07 a frame at 60 frames a second).
    static constexpr float kEase = 4.2f;

    static void describe(ClassBuilder<Object1>& c);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void onContactBegin(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void PauseEnemy();

  private:
    Carrier carry_{*this};
};

}  // namespace hl
