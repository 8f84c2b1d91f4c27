/*
 * Turns a clip field into a playable clip and sounds it through the scene's SoundManager or
 * directly on the mixer, staying silent when either is absent.
 */
#include "game/sound_effects.h"

#include "game/SoundManager.h"

namespace hl {

ClipPtr ResolveClip(const AudioClipRef& ref) {
    // A clip already held wins; the name is looked up only without one.
    if (ref.clip) return ref.clip;
    if (ref.name.empty() || ref.name == "none") return nullptr;
    AudioSystem* audio = AudioSystem::current();
    return audio ? audio->clip(ref.name) : nullptr;
}

void PlayEffect(const AudioClipRef& clip) {
    ClipPtr c = ResolveClip(clip);
    if (!c) return;
    if (SoundManager* player = SoundManager::instance.get()) player->RandomizeSfx(c);
}

void PlayClipAtPoint(const AudioClipRef& clip, Vec3 /*position*/, float volume) {
    ClipPtr c = ResolveClip(clip);
    AudioSystem* audio = AudioSystem::current();
    if (c && audio) audio->mixer().playOneShot(c, volume);
}

}  // namespace hl
