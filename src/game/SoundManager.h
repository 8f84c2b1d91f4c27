#pragma once
// The scene's sound-effects player. Every script plays a short effect with
// SoundManager::instance->RandomizeSfx(clip): the next of a ring of ten sources plays it with a slightly varied
// pitch, so ten effects can sound at once and repeats do not sound identical; the eleventh cuts off the oldest.
// Callers test manager::isSound first; the volume is the run-wide sfxVolume.

#include <vector>

#include "frame/script.h"
#include "platform/audio/audio_source.h"

namespace hl {

class SoundManager final : public Script<SoundManager> {
public:
    static constexpr int kRing = 10;

    std::vector<Ref<AudioSource>> efxSource = std::vector<Ref<AudioSource>>(kRing);
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    int index = 0;
    uint32_t pitchSeed_ = 0x2545F491u;  // the pitch generator's state (RandomizeSfx)

    /// The scene's player. Empty once the scene that held it is gone.
    static inline Ref<SoundManager> instance;

    static void describe(ClassBuilder<SoundManager>& c) {
        c.name("SoundManager");
        c.field("efxSource", &SoundManager::efxSource);
        c.field("lowPitchRange", &SoundManager::lowPitchRange);
        c.field("highPitchRange", &SoundManager::highPitchRange);
    }

    void onCreate() override;
    void RandomizeSfx(const ClipPtr& clip);
    void RandomizeSfx(const AudioClipRef& clip) { RandomizeSfx(clip.clip); }
};

}  // namespace hl
