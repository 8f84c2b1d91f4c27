#pragma once
// The mixer's playing state and arithmetic, without any locking or device: sources (a clip played at a
// pitch and volume, looping or not) and one-shots, mixed into interleaved stereo, or advanced silently by a
// span of time. Mixer wraps it with the device's lock; tests and benchmarks may drive it directly.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/song_stream.h"

namespace hl {

struct SourceState {
    ClipPtr clip;
    float pitch = 1.0f;   ///< playback rate factor: 2 plays an octave up in half the time
    float volume = 1.0f;  ///< linear, 0..1
    bool loop = false;
    bool enabled = true;
    bool playing = false;
    bool paused = false;
    double position = 0;       ///< in clip samples (for music, since it started: a loop's passes add up)
    float heardVolume = 0.0f;  ///< the volume last mixed, ramped toward `volume` to avoid zipper noise
    std::unique_ptr<SongReader> music;  ///< the stream of a music clip, made when first mixed

    /// Seconds into the clip (into the current pass, for a looping song).
    double clipTime() const;
};

class MixerCore {
  public:
    using SourceId = uint32_t;

    SourceId addSource();
    void removeSource(SourceId id);
    /// nullptr for an unknown (removed) id.
    SourceState* source(SourceId id);
    const SourceState* source(SourceId id) const;

    void setClip(SourceId id, ClipPtr clip);
    void play(SourceId id);
    void pause(SourceId id);
    void unpause(SourceId id);
    void stop(SourceId id);
    void setEnabled(SourceId id, bool on);
    bool isPlaying(SourceId id) const;

    void playOneShot(ClipPtr clip, float volume, float pitch);
    size_t oneShotCount() const;

    /// Mixes `frames` stereo frames (interleaved L, R) at `outputRate` into `out`, overwriting it.
    void render(float* out, int frames, int outputRate);
    /// Moves every sound on by `seconds` without producing output: the headless clock.
    void advance(double seconds);

  private:
    struct Voice {
        ClipPtr clip;
        double position = 0;
        float pitch = 1.0f;
        float volume = 1.0f;
        // Sounds cut off while audible fade out over a few milliseconds instead of clicking.
        int fadeLeft = -1;  ///< frames of fade remaining; -1 for a one-shot that plays to its end
        int fadeTotal = 0;
        bool loop = false;
        std::unique_ptr<SongReader> music;
    };

    void cutOff(SourceState& s);
    bool step(double& position, double increment, double length, bool loop) const;

    std::unordered_map<SourceId, SourceState> sources_;
    std::vector<Voice> voices_;
    SourceId next_ = 1;
    std::vector<float> scratch_;
};

}  // namespace hl
