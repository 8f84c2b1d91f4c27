/*
 * Drives a pooled effect through one activation: onEnable rewinds the animator and starts
 * EffectPlay, which adds up frame time to destroyTime and recycles the object, while onDisable
 * makes the sound due again.
 */
#include "game/effect_control.h"

#include "frame/game_object.h"
#include "frame/world.h"
#include "game/object_pool.h"
#include "game/sound_effects.h"
#include "state/run_state.h"

namespace hl {

void EffectControl::onCreate() {
    anim = gameObject().getComponent<Animator>();
}

void EffectControl::onEnable() {
    if (Animator* a = anim.get()) {
        a->Stop();
        a->ResetToFirstFrame();
    }
    startSequence("EffectPlay");
}

void EffectControl::onDisable() {
    isFirst = true;
    stopSequence("EffectPlay");
}

void EffectControl::onBecameVisible() {
    if (ManagerRunState::isSound && ResolveClip(snd_effect) && isFirst) {
        PlayEffect(snd_effect);
        isFirst = false;
    }
}

Sequence EffectControl::EffectPlay() {
    d_time = 0;
    if (Animator* a = anim.get()) a->Play();
    // With destroyTime at 0 or below the loop is skipped and the effect is recycled without
    // waiting a frame.
    while (d_time < destroyTime) {
        d_time += world().time().deltaTime;
        co_await nextFrame();
    }
    // Recycling deactivates the effect, which ends this sequence; nothing may follow it.
    ObjectPoolExtensions::Recycle(*this);
}

}  // namespace hl
