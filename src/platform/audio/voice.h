#pragma once
// One synthesiser voice: an oscillator shaped by an ADSR envelope, with a pitch slide, vibrato and an
// optional low-pass sweep. Effects and music notes are both rendered as voices.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/oscillator.h"

namespace hl {

struct Envelope {
    float attack = 0.004f;  ///< seconds from silence to full level; at least 1 ms is used, to avoid clicks
    float decay = 0.08f;    ///< seconds from full level down to the sustain level
    float sustain = 0.7f;   ///< level held while the note is held, 0..1
    float release = 0.06f;  ///< seconds from the level at note-off to silence; at least 2 ms is used
};

struct VoiceParams {
    Wave wave = Wave::Square;
    float duty = 0.5f;          ///< square only: fraction of the cycle that is high
    std::vector<float> table;   ///< Table only: one cycle of a short wavetable
    float freqStart = 440.0f;   ///< Hz; for noise, the rate at which new random values are drawn
    float freqEnd = 440.0f;     ///< Hz reached at the end of the slide
    float slideTime = 0.0f;     ///< seconds of the (exponential) slide; 0 slides over the whole hold
    float vibratoDepth = 0.0f;  ///< semitones
    float vibratoRate = 6.0f;   ///< Hz
    float vibratoDelay = 0.0f;  ///< seconds before the vibrato fades in (so short notes stay straight)
    Envelope env;
    float hold = 0.1f;        ///< seconds from note-on to note-off (the release follows)
    float volume = 1.0f;      ///< linear gain
    float lowpass = 0.0f;     ///< Hz at the start; 0 leaves the voice unfiltered
    float lowpassEnd = 0.0f;  ///< Hz at the end of the voice; 0 keeps the start cutoff
    float start = 0.0f;       ///< seconds of delay before the note begins (within an effect)
    uint32_t seed = 1;        ///< noise seed: the same parameters always render the same samples
};

/// Seconds from note-on until the voice is silent (hold plus release).
double voiceLength(const VoiceParams& v);

/// Adds the voice into `out` starting at sample `offset` (plus the voice's own start delay), growing `out`
/// as needed.
void renderVoice(const VoiceParams& v, int sampleRate, std::vector<float>& out, size_t offset = 0);

/// One voice played a piece at a time, from note-on (its start delay not included) to silence: music
/// adds its notes into each block the device asks for. Rendering a voice in pieces gives exactly the
/// samples renderVoice gives at once.
class VoicePlayer {
  public:
    /// The oscillator reads its wavetable from `table` (by default `v.table`), which must outlive the player;
    /// a song's notes share their instrument's.
    VoicePlayer(const VoiceParams& v, int sampleRate, const std::vector<float>* table = nullptr);

    /// Adds the next `n` samples (or fewer, where the voice ends) into `out`. False once it is silent.
    bool addTo(float* out, size_t n);
    size_t remaining() const { return count_ - i_; }
    /// Samples from note-on to silence.
    size_t length() const { return count_; }

  private:
    float envelopeAt(float t) const;
    float held(float t) const;

    int rate_;
    size_t count_ = 0;
    size_t i_ = 0;
    Oscillator osc_;
    double f0_, slide_, logRatio_;
    float vibratoDepth_, vibratoDelay_;
    double vibW_;
    bool filtered_;
    float cut0_, cut1_, lpA_, z1_ = 0.0f, z2_ = 0.0f;
    float invRate_, volume_;
    float a_, d_, s_, r_, hold_, releaseLevel_;
};

}  // namespace hl
