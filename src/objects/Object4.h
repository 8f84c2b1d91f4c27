#pragma once
// Object4: the platform on a rectangular track, 2 w_distance wide and 2 h_distance high around where it is
// placed. With direction 1 it starts at the bottom-left corner and goes right, up, left and down
// (counter-clockwise); with -1 it starts bottom right and goes clockwise. It waits delayTime first.
// It answers "PauseObject" (tag "OBJECT") like every other moving object.

#include "objects/carrier_fields.h"

namespace hl {

class Object4 final : public Script<Object4>, public CarrierFields {
  public:
    float w_distance = 0, h_distance = 0;        ///< half width and half height of the track
    float m_x = 0, m_x1 = 0, m_y = 0, m_y1 = 0;  ///< state: left, right, bottom, top
    int step = 0;                                ///< state: the side being travelled, 0 to 3
    float speed = 0;                             ///< units per second
    int direction = 1;
    bool isDelay = true;
    float delayTime = 0, d_time = 0;
    AudioClipRef snd_obj;

    static void describe(ClassBuilder<Object4>& c);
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
