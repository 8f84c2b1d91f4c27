/*
 * Turns contact and trigger callbacks into sound. The trigger handlers update `touches_` before
 * they look at the effects switch, so the count of colliders inside stays right even if the switch
 * changes meanwhile.
 */
#include "objects/sound_emitters.h"

#include "frame/contact.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "platform/physics/collider2d.h"
#include "state/run_state.h"

namespace hl {

void SoundObj::onContactBegin(const Contact& contact) {
    if (contact.gameObject && IsPlayerOrUndead(*contact.gameObject) && ManagerRunState::isSound)
        PlayEffect(snd_obj);
}

void SoundLoopObj::onTriggerEnter(Collider2D& other) {
    if (!IsPlayerOrUndead(other.gameObject()) || !touches_.enter(other.gameObject())) return;
    if (!ManagerRunState::isSound) return;
    if (AudioSource* src = snd_obj.get()) {
        // The volume is read when the loop starts; a later change of the setting is picked up at
        // the next entry.
        src->setVolume(ManagerRunState::sfxVolume);
        src->Play();
    }
}

void SoundLoopObj::onTriggerLeave(Collider2D& other) {
    if (!touches_.leave(other.gameObject())) return;
    if (!IsPlayerOrUndead(other.gameObject()) || !ManagerRunState::isSound) return;
    if (AudioSource* src = snd_obj.get()) src->Stop();
}

void SoundLoopObj::PauseEnemy() {
    if (auto* src = gameObject().getComponent<AudioSource>()) src->setEnabled(false);
}

void SoundRotationObj::onTriggerEnter(Collider2D& other) {
    if (!IsPlayerOrUndead(other.gameObject()) || !touches_.enter(other.gameObject())) return;
    if (!ManagerRunState::isSound) return;
    Log::line("player");
    // The name must match the one describe() registers for the method.
    startSequence("LoopSound");
}

void SoundRotationObj::onTriggerLeave(Collider2D& other) {
    if (!touches_.leave(other.gameObject())) return;
    if (!IsPlayerOrUndead(other.gameObject()) || !ManagerRunState::isSound) return;
    stopSequence("LoopSound");
    temp_count = 0;
}

void SoundRotationObj::PauseEnemy() {
    stopSequence("LoopSound");
}

// Runs until it is stopped by name. The wait comes first, so entering is silent: with
// `delay_count` 3 the sound plays in the third cycle, after about 0.3 s plus the frames between
// cycles. A value of 1 or less plays in every cycle.
Sequence SoundRotationObj::LoopSound() {
    for (;;) {
        Log::line("couroutine");
        co_await wait(0.1f);
        ++temp_count;
        if (temp_count >= delay_count) {
            if (ManagerRunState::isSound)
                PlayClipAtPoint(snd_obj, transform().position(), ManagerRunState::sfxVolume);
            temp_count = 0;
        }
        co_await nextFrame();
    }
}

}  // namespace hl
