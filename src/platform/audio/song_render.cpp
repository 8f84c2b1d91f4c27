#include <algorithm>
#include <cmath>

#include "platform/audio/clip_analysis.h"
#include "platform/audio/song.h"
#include "platform/audio/song_stream.h"

namespace hl {

namespace {

constexpr float kPeakCeilingDb = -1.2f;

// A whole clip at `gain`: a jingle from its first note to its end; a loop as any pass after the first
// sounds, the previous pass's tails and echoes over its start, so the clip repeats without a seam.
std::vector<float> renderWhole(const Song& song, float gain, int sampleRate) {
    const auto score = makeScore(song, gain, sampleRate);
    std::vector<float> samples(size_t(score->length()));
    SongStream stream(score, score->loop ? score->passLength : 0);
    stream.render(samples.data(), samples.size());
    return samples;
}

float gainFor(const Song& song, const std::vector<float>& atUnity) {
    const float rms = analysis::rms(atUnity);
    const float pk = analysis::peak(atUnity);
    if (pk <= 0.0f) return 1.0f;
    const float gain = analysis::fromDb(song.level) / std::max(rms, 1e-6f);
    return std::min(gain, analysis::fromDb(kPeakCeilingDb) / pk);
}

}  // namespace

float measureSongGain(const Song& song, int sampleRate) {
    return gainFor(song, renderWhole(song, 1.0f, sampleRate));
}

AudioClip renderSong(const Song& song, int sampleRate) {
    AudioClip clip;
    clip.name = song.name;
    clip.sampleRate = sampleRate;
    clip.loop = song.loop;
    if (song.gain > 0) {
        clip.samples = renderWhole(song, song.gain, sampleRate);
    } else {
        // Scaling afterwards gives the very samples a stream at the measured gain gives.
        clip.samples = renderWhole(song, 1.0f, sampleRate);
        const float gain = gainFor(song, clip.samples);
        for (float& x : clip.samples) x *= gain;
    }
    return clip;
}

}  // namespace hl
