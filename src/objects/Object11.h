#pragma once
// Object11: the sinking boat. It sinks at 0.5 units per second while the player rides it and, once the
// player is more than 0.5 above it, rises back to where it floated and stays there. It answers
// "PauseObject" (tag "OBJECT") like every other moving object.

#include "objects/carrier_fields.h"

namespace hl {

class Object11 final : public Script<Object11>, public CarrierFields {
  public:
    int isDown = 0;        ///< state: 0 afloat, 1 sinking, 2 rising back
    float s_position = 0;  ///< state: the height it floats at, taken before the first frame
    AudioClipRef snd_ship;

    static constexpr float kSpeed = 0.5f, kClearance = 0.5f;

    static void describe(ClassBuilder<Object11>& c);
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
