/*
 * Synthesises one voice: pitch, oscillator, optional low-pass, then envelope and volume. The
 * constructor clamps the parameters and works out what stays fixed; addTo carries the oscillator,
 * filter and sample counter from call to call. Time comes from that counter instead of being added
 * up, so the size of the pieces does not alter the samples.
 */
#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl {

namespace {

constexpr float kMinAttack = 0.001f;
constexpr float kMinRelease = 0.002f;

// Gives the share of the remaining distance a filter moves per sample: about 0.12 for 1000 Hz at
// 48000. The clamp keeps the cutoff below half the sample rate.
float onePoleCoefficient(float cutoff, int sampleRate) {
    const float c = std::clamp(cutoff, 10.0f, 0.45f * float(sampleRate));
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * c / float(sampleRate));
}

}  // namespace

double voiceLength(const VoiceParams& v) {
    return std::max(v.hold, 0.0f) + std::max(v.env.release, kMinRelease);
}

VoicePlayer::VoicePlayer(const VoiceParams& v, int sampleRate, const std::vector<float>* table)
    : rate_(sampleRate),
      osc_(v.wave, v.duty, table ? table : &v.table, v.seed),
      vibratoDepth_(v.vibratoDepth),
      vibratoDelay_(v.vibratoDelay),
      vibW_(2.0 * std::numbers::pi * v.vibratoRate),
      filtered_(v.lowpass > 0.0f),
      cut0_(v.lowpass),
      cut1_(v.lowpassEnd > 0.0f ? v.lowpassEnd : v.lowpass),
      invRate_(1.0f / float(sampleRate)),
      volume_(v.volume),
      a_(std::max(v.env.attack, kMinAttack)),
      d_(std::max(v.env.decay, 0.0f)),
      s_(std::clamp(v.env.sustain, 0.0f, 1.0f)),
      r_(std::max(v.env.release, kMinRelease)),
      hold_(std::max(v.hold, 0.0f)) {
    // Must follow the setting of a_, d_ and s_, which held reads. With a 0.1 s attack and a 0.05 s
    // hold, the release starts from 0.5.
    releaseLevel_ = held(hold_);
    count_ = size_t(std::ceil((hold_ + r_) * float(sampleRate)));
    f0_ = std::max(v.freqStart, 1.0f);
    const double f1 = std::max(v.freqEnd, 1.0f);
    // Kept above zero because addTo divides by it.
    slide_ = v.slideTime > 0.0f ? v.slideTime : std::max(v.hold, 0.001f);
    // Makes the slide even in pitch: from 440 to 220 Hz, the halfway point is 311 Hz. Equal ends
    // give 0, and addTo then skips the exponential.
    logRatio_ = std::log(f1 / f0_);
    lpA_ = filtered_ ? onePoleCoefficient(cut0_, sampleRate) : 1.0f;
}

// Envelope level at time t (seconds since note-on).
float VoicePlayer::envelopeAt(float t) const {
    if (t < hold_) return held(t);
    const float x = (t - hold_) / r_;
    if (x >= 1.0f) return 0.0f;
    const float k = 1.0f - x;
    return releaseLevel_ * k * k;
}

float VoicePlayer::held(float t) const {
    if (t < a_) {
        // A cut-short attack starts the release from where it got to.
        const float x = t / a_;
        return x * x * (3.0f - 2.0f * x);
    }
    t -= a_;
    // A decay of zero goes straight to the sustain level and avoids dividing by zero.
    if (d_ <= 0.0f || t >= d_) return s_;
    const float k = 1.0f - t / d_;
    return s_ + (1.0f - s_) * k * k;
}

bool VoicePlayer::addTo(float* out, size_t n) {
    const size_t end = std::min(count_, i_ + n);
    for (; i_ < end; ++i_, ++out) {
        const size_t i = i_;
        const float t = float(i) * invRate_;
        double f = f0_;
        if (logRatio_ != 0.0) f = f0_ * std::exp(logRatio_ * std::min(double(t) / slide_, 1.0));
        if (vibratoDepth_ > 0.0f && t > vibratoDelay_) {
            const double fadeIn = std::min((t - vibratoDelay_) / 0.15, 1.0);
            f *= std::exp2(vibratoDepth_ * fadeIn * std::sin(vibW_ * t) / 12.0);
        }
        float s = osc_.next(f / rate_);
        if (filtered_) {
            // The sweep updates its coefficient every 32 samples, counted from note-on and not
            // from the start of the call, so pieces of any size update at the same places.
            if (cut1_ != cut0_ && (i & 31) == 0)
                lpA_ = onePoleCoefficient(cut0_ + (cut1_ - cut0_) * float(i) / float(count_), rate_);
            // Two equal one-pole stages in series, for a steeper slope than one gives.
            z1_ += lpA_ * (s - z1_);
            z2_ += lpA_ * (z1_ - z2_);
            s = z2_;
        }
        *out += s * envelopeAt(t) * volume_;
    }
    return i_ < count_;
}

void renderVoice(const VoiceParams& v, int sampleRate, std::vector<float>& out, size_t offset) {
    VoicePlayer voice(v, sampleRate);
    const size_t begin = offset + size_t(std::lround(std::max(v.start, 0.0f) * float(sampleRate)));
    // Grows the buffer with silence only where the voice runs past its end; what is already there
    // is added to.
    if (out.size() < begin + voice.length()) out.resize(begin + voice.length(), 0.0f);
    voice.addTo(out.data() + begin, voice.length());
}

}  // namespace hl
