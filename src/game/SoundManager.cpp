#include "game/SoundManager.h"

#include "frame/log.h"
#include "frame/world.h"
#include "state/run_state.h"

namespace hl {

void SoundManager::onCreate() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        world().destroy(gameObject());  // the first player of a scene takes over; a second one goes
    }
}

void SoundManager::RandomizeSfx(const ClipPtr& clip) {
    // The pitch comes from a generator of the sounds' own: what happens in a level must not depend on which
    // sounds were played before it (a level plays alike after others as on its own, replays chain).
    pitchSeed_ = pitchSeed_ * 1664525u + 1013904223u;
    const float pitch = lowPitchRange + (highPitchRange - lowPitchRange) * float(pitchSeed_ >> 8) / float(1u << 24);
    // The ring has ten slots whatever the list holds; a missing source is a fault of the scene, so the slot is
    // skipped with a log line instead of crashing.
    if (index < int(efxSource.size())) {
        if (AudioSource* src = efxSource[size_t(index)].get()) {
            src->setClip(clip);
            src->setPitch(pitch);
            src->setVolume(ManagerRunState::sfxVolume);
            src->Play();
        } else {
            Log::error("SoundManager on '" + gameObject().name() + "' has no audio source in slot " +
                       std::to_string(index));
        }
    } else {
        Log::error("SoundManager on '" + gameObject().name() + "' has only " + std::to_string(efxSource.size()) +
                   " audio sources; the scene must give it 10");
    }
    index = (index + 1) % kRing;
}

}  // namespace hl
