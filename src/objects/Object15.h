#pragma once
// Object15: the rolling log. Whoever stands on it rolls it toward the side of its centre they stand on, at
// 0.5 units per second, no further than high_bound right or low_bound left of where it was placed; stepping
// off stops it at once. It rumbles while ridden. Tag "OBJECT": "PauseObject" stops it.

#include "objects/carrier_fields.h"
#include "platform/audio/audio_source.h"
#include "platform/render/animator.h"

namespace hl {

class Object15 final : public Script<Object15>, public CarrierFields {
  public:
    float speed = 0;  ///< state: the signed speed
    float high_bound = 0.5f, low_bound = 0.5f;
    Vec2 ori_position;  ///< state: where it was placed
    Ref<Animator> anim;
    Ref<AudioSource> snd_obj;  ///< the rolling sound

    static constexpr float kRoll = 0.5f;
    static constexpr const char* kIdleClip = "stage7_object15A";
    static constexpr const char* kRollClip = "stage7_object15B";

    static void describe(ClassBuilder<Object15>& c);
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void onContactBegin(const Contact& c) override;
    void onContactStay(const Contact& c) override;
    void onContactEnd(const Contact& c) override;
    void PauseObject();

  private:
    Carrier carry_{*this};
};

}  // namespace hl
