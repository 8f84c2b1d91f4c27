#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl {

namespace {

constexpr float kMinAttack = 0.001f;
constexpr float kMinRelease = 0.002f;

// Envelope level at time t (seconds since note-on) for a note released at `hold`.
class EnvelopeShaper {
  public:
    EnvelopeShaper(const Envelope& e, float hold)
        : a_(std::max(e.attack, kMinAttack)),
          d_(std::max(e.decay, 0.0f)),
          s_(std::clamp(e.sustain, 0.0f, 1.0f)),
          r_(std::max(e.release, kMinRelease)),
          hold_(std::max(hold, 0.0f)),
          releaseLevel_(held(hold_)) {}

    float at(float t) const {
        if (t < hold_) return held(t);
        const float x = (t - hold_) / r_;
        if (x >= 1.0f) return 0.0f;
        const float k = 1.0f - x;
        return releaseLevel_ * k * k;
    }
    float length() const { return hold_ + r_; }

  private:
    float held(float t) const {
        if (t < a_) {
            // A cut-short attack starts the release from where it got to.
            const float x = t / a_;
            return x * x * (3.0f - 2.0f * x);
        }
        t -= a_;
        if (d_ <= 0.0f || t >= d_) return s_;
        const float k = 1.0f - t / d_;
        return s_ + (1.0f - s_) * k * k;
    }
    float a_, d_, s_, r_, hold_, releaseLevel_;
};

float onePoleCoefficient(float cutoff, int sampleRate) {
    const float c = std::clamp(cutoff, 10.0f, 0.45f * float(sampleRate));
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * c / float(sampleRate));
}

}  // namespace

double voiceLength(const VoiceParams& v) {
    return std::max(v.hold, 0.0f) + std::max(v.env.release, kMinRelease);
}

void renderVoice(const VoiceParams& v, int sampleRate, std::vector<float>& out, size_t offset) {
    const EnvelopeShaper env(v.env, v.hold);
    const size_t begin = offset + size_t(std::lround(std::max(v.start, 0.0f) * float(sampleRate)));
    const size_t count = size_t(std::ceil(env.length() * float(sampleRate)));
    if (out.size() < begin + count) out.resize(begin + count, 0.0f);

    Oscillator osc(v.wave, v.duty, &v.table, v.seed);
    const double f0 = std::max(v.freqStart, 1.0f);
    const double f1 = std::max(v.freqEnd, 1.0f);
    const double slide = v.slideTime > 0.0f ? v.slideTime : std::max(v.hold, 0.001f);
    const double logRatio = std::log(f1 / f0);
    const bool filtered = v.lowpass > 0.0f;
    const float cut0 = v.lowpass;
    const float cut1 = v.lowpassEnd > 0.0f ? v.lowpassEnd : v.lowpass;
    float lpA = filtered ? onePoleCoefficient(cut0, sampleRate) : 1.0f;
    float z1 = 0.0f, z2 = 0.0f;
    const double vibW = 2.0 * std::numbers::pi * v.vibratoRate;
    const float invRate = 1.0f / float(sampleRate);

    for (size_t i = 0; i < count; ++i) {
        const float t = float(i) * invRate;
        double f = f0;
        if (logRatio != 0.0) f = f0 * std::exp(logRatio * std::min(double(t) / slide, 1.0));
        if (v.vibratoDepth > 0.0f && t > v.vibratoDelay) {
            const double fadeIn = std::min((t - v.vibratoDelay) / 0.15, 1.0);
            f *= std::exp2(v.vibratoDepth * fadeIn * std::sin(vibW * t) / 12.0);
        }
        float s = osc.next(f / sampleRate);
        if (filtered) {
            if (cut1 != cut0 && (i & 31) == 0)
                lpA = onePoleCoefficient(cut0 + (cut1 - cut0) * float(i) / float(count), sampleRate);
            z1 += lpA * (s - z1);
            z2 += lpA * (z1 - z2);
            s = z2;
        }
        out[begin + i] += s * env.at(t) * v.volume;
    }
}

}  // namespace hl
