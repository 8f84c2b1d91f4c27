#pragma once
// How the game's scripts sound an effect: through the scene's sound-effects player (SoundManager, varied
// pitch, run-wide volume) or as a one-shot at a place. Callers test manager::isSound first where the rules
// say so; a few sounds of the rules play whatever the switch says, so the test is not made here.

#include "frame/math.h"
#include "platform/audio/audio_system.h"

namespace hl {

/// The clip a field names. A field set before the world had its audio (a template built early, a test) holds
/// only the name; it is looked up now.
ClipPtr ResolveClip(const AudioClipRef& ref);

/// Plays the clip on the scene's sound-effects player. No clip set, or no player in the scene: silence.
void PlayEffect(const AudioClipRef& clip);

/// One-shot at normal pitch and the given volume. The mixer has no panning, so the place is not heard.
void PlayClipAtPoint(const AudioClipRef& clip, Vec3 position, float volume);

}  // namespace hl

namespace hl {
/// A clip field filled in code (templates): the name, and the clip when the world already has its audio.
inline AudioClipRef ClipNamed(std::string name) {
    AudioSystem* audio = AudioSystem::current();
    return AudioClipRef{audio ? audio->clip(name) : nullptr, std::move(name)};
}
}  // namespace hl
