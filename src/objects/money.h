#pragma once
// Money: a coin. A player ("Player" or "UNDEAD") touching its trigger takes it: 1 coin into the run-wide
// count, the pickup effect from the pool, and the coin leaves the scene (back to its pool, or destroyed when
// it was placed in the level). Coins animate only while on screen. Nothing is taken while the stage is lost.

#include "frame/script.h"
#include "game/effect_control.h"
#include "platform/audio/audio_system.h"
#include "platform/render/animator.h"

namespace hl {

class Money final : public Script<Money> {
  public:
    Ref<EffectControl> exp;  ///< pickup effect template
    AudioClipRef snd_money;
    Ref<Animator> animator;  ///< the spinning animation, set by the template or scene

    static void describe(ClassBuilder<Money>& c) {
        c.name("Money");
        c.field("exp", &Money::exp);
        c.field("snd_money", &Money::snd_money);
        c.field("animator", &Money::animator);
    }

    void onCreate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace hl
