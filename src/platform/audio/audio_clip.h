#pragma once
// A sound: mono float samples at a fixed rate, or, for music, a score the mixer synthesises while it plays
// (song_stream.h). Clips are immutable once made and shared by pointer between the library, the mixer's
// sources and its audio thread.

#include <memory>
#include <string>
#include <vector>

namespace hl {

struct SongScore;

/// The rate every clip of ours is rendered at, and the mixer's preferred device rate.
inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
    std::string name;
    int sampleRate = kAudioSampleRate;
    /// Mono, nominally within -1..1 (our renderer keeps peaks at or below -1 dBFS).
    std::vector<float> samples;
    /// A hint for whoever plays it: the clip was made to repeat seamlessly (music, engine hums).
    bool loop = false;
    /// Music: made while it plays, so `samples` stays empty; `scoreFrames` is the score's length.
    std::shared_ptr<const SongScore> score;
    size_t scoreFrames = 0;

    /// Samples before the clip ends (or repeats).
    size_t frames() const { return score ? scoreFrames : samples.size(); }
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
    bool empty() const { return frames() == 0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hl
