#include "platform/audio/clip_analysis.h"

#include <algorithm>
#include <cmath>

namespace hl::analysis {

float peak(std::span<const float> s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

float toDb(float linear) {
    return linear > 1e-10f ? 20.0f * std::log10(linear) : -200.0f;
}
float fromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float shortTermLoudnessDb(std::span<const float> s, int sampleRate) {
    const size_t window = std::max<size_t>(1, size_t(sampleRate) / 20);
    const size_t hop = std::max<size_t>(1, window / 5);
    if (s.size() <= window) {
        double sum = 0.0;
        for (float x : s) sum += double(x) * x;
        return toDb(float(std::sqrt(sum / double(std::max<size_t>(1, window)))));
    }
    // Running sum of squares over the window, sampled every hop.
    double best = 0.0, sum = 0.0;
    for (size_t i = 0; i < window; ++i) sum += double(s[i]) * s[i];
    best = sum;
    for (size_t start = 0; start + window < s.size(); ++start) {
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

}  // namespace hl::analysis
