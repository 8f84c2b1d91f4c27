#pragma once
// The script of every pooled visual effect (hit, coin pickup, stomp, explosion, the player's puffs): when the
// pool hands the effect out it plays its animator's default clip from the first frame, and once `destroyTime`
// has passed it goes back to the pool by itself. It sounds `snd_effect` once per activation, and only when it
// comes on screen, so effects far off stay silent.

#include "frame/script.h"
#include "platform/audio/audio_system.h"
#include "platform/render/animator.h"

namespace hl {

class EffectControl final : public Script<EffectControl> {
  public:
    Ref<Animator> anim;
    /// Seconds the effect lives after each activation.
    float destroyTime = 0;
    /// Seconds since the activation.
    float d_time = 0;
    AudioClipRef snd_effect;
    /// The sound is still due in this activation.
    bool isFirst = true;

    static void describe(ClassBuilder<EffectControl>& c) {
        c.name("EffectControl");
        c.field("anim", &EffectControl::anim);
        c.field("destroyTime", &EffectControl::destroyTime);
        c.field("d_time", &EffectControl::d_time);
        c.field("snd_effect", &EffectControl::snd_effect);
        c.field("isFirst", &EffectControl::isFirst);
        c.method("EffectPlay", &EffectControl::EffectPlay);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onBecameVisible() override;
    Sequence EffectPlay();
};

}  // namespace hl
