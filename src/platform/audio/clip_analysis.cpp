/*
 * Measures sample buffers without changing them: levels, steps between samples and a coarse
 * spectrum. Sums are kept in double so that long clips do not lose small contributions. Except for
 * the decibel functions, which put silence at -200, the measures return zero for empty input.
 */
#include "platform/audio/clip_analysis.h"

#include <algorithm>
#include <cmath>

namespace hl::analysis {

float peak(std::span<const float> s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

float rms(std::span<const float> s) {
    if (s.empty()) return 0.0f;
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return float(std::sqrt(sum / double(s.size())));
}

float toDb(float linear) {
    // The floor meets the formula, since 20 * log10(1e-10) is -200, and it keeps log10 away from
    // zero. fromDb() turns -200 back into 1e-10, not into 0.
    return linear > 1e-10f ? 20.0f * std::log10(linear) : -200.0f;
}
float fromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float shortTermLoudnessDb(std::span<const float> s, int sampleRate) {
    // At 44100 Hz the window is 2205 samples and the hop 441.
    const size_t window = std::max<size_t>(1, size_t(sampleRate) / 20);
    const size_t hop = std::max<size_t>(1, window / 5);
    if (s.size() <= window) {
        double sum = 0.0;
        for (float x : s) sum += double(x) * x;
        // Divides by the full window, not the clip's length, so a very short sound counts as
        // softer: 441 samples at a constant 0.5 give sqrt(0.25 * 441 / 2205) = 0.224, about -13 dB
        // instead of -6.
        return toDb(float(std::sqrt(sum / double(std::max<size_t>(1, window)))));
    }
    // Running sum of squares over the window, sampled every hop.
    double best = 0.0, sum = 0.0;
    for (size_t i = 0; i < window; ++i) sum += double(s[i]) * s[i];
    best = sum;
    for (size_t start = 0; start + window < s.size(); ++start) {
        // Adds the sample that enters and takes away the one that leaves, so the cost does not
        // depend on the window's length.
        sum += double(s[start + window]) * s[start + window] - double(s[start]) * s[start];
        if (start % hop == 0) best = std::max(best, sum);
    }
    return toDb(float(std::sqrt(std::max(best, 0.0) / double(window))));
}

float mean(std::span<const float> s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (float x : s) sum += x;
    return float(sum / double(s.size()));
}

float meanStep(std::span<const float> s) {
    // Also guards the division: size() - 1 is zero for one sample and wraps round for none.
    if (s.size() < 2) return 0.0f;
    double sum = 0.0;
    for (size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return float(sum / double(s.size() - 1));
}

float maxStep(std::span<const float> s) {
    float m = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

std::vector<float> bandSpectrum(std::span<const float> s, int sampleRate, int bands) {
    constexpr size_t kFrame = 1024;
    constexpr double kPi = 3.14159265358979323846;
    constexpr int kPerBand = 3;  // Goertzel probes per band, spread across it
    // Capped below half the sample rate, above which a probe would alias; at 22050 Hz the top is
    // 9922.5 Hz.
    const double lo = 60.0, hi = std::min(12000.0, sampleRate * 0.45);
    std::vector<double> power(size_t(std::max(bands, 1)), 0.0);
    std::vector<float> window(kFrame);
    for (size_t i = 0; i < kFrame; ++i) window[i] = float(0.5 - 0.5 * std::cos(2 * kPi * double(i) / (kFrame - 1)));
    // Frames overlap by half, so a sound faded out by the window's edge in one frame is near the
    // middle of another.
    for (size_t start = 0; start < s.size(); start += kFrame / 2) {
        const size_t n = std::min(kFrame, s.size() - start);
        for (int b = 0; b < bands; ++b)
            for (int k = 0; k < kPerBand; ++k) {
                // Equal steps in the exponent are equal steps in pitch. With 32 bands up to 12 kHz
                // each band is 200^(1/32) = 1.18 times the one before, and the middle probe of
                // band 0 is at about 65 Hz.
                const double f = lo * std::pow(hi / lo, (b + (k + 0.5) / kPerBand) / bands);
                const double coeff = 2 * std::cos(2 * kPi * f / sampleRate);
                double q1 = 0, q2 = 0;
                for (size_t i = 0; i < n; ++i) {
                    const double q0 = coeff * q1 - q2 + double(s[start + i]) * window[i];
                    q2 = q1;
                    q1 = q0;
                }
                // The squared magnitude from the last two filter states. It is summed over probes
                // and frames without dividing, so longer clips give larger values.
                power[size_t(b)] += q1 * q1 + q2 * q2 - coeff * q1 * q2;
            }
    }
    std::vector<float> out;
    // Rounding can leave a tiny negative power, whose square root would be NaN.
    for (double p : power) out.push_back(float(std::sqrt(std::max(p, 0.0))));
    return out;
}

// Overall scale cancels out, so {1, 0} against {3, 0} gives 1, while {1, 1} against {1, 0} gives
// 0.71. Bands beyond the shorter list are ignored, and a silent spectrum gives 0 instead of
// dividing by zero.
float spectrumLikeness(const std::vector<float>& a, const std::vector<float>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    return aa > 0 && bb > 0 ? float(ab / std::sqrt(aa * bb)) : 0.0f;
}

}  // namespace hl::analysis
