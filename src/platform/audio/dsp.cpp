/*
 * Processes whole mono buffers in place, one effect per function, with filter state that starts
 * from silence on each call. echo() lengthens the buffer, while trimAndFadeOut() and wrapTail()
 * set its final length, so the order in which they are applied matters.
 */
#include "platform/audio/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl::dsp {

void lowpass(std::vector<float>& s, float cutoff, int sampleRate) {
    const float c = std::clamp(cutoff, 10.0f, 0.45f * float(sampleRate));
    // The share of the remaining distance covered per sample: about 0.13 for 1000 Hz at 44100 Hz.
    const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * c / float(sampleRate));
    float z1 = 0.0f, z2 = 0.0f;
    for (float& x : s) {
        z1 += a * (x - z1);
        z2 += a * (z1 - z2);
        x = z2;
    }
}

void highpass(std::vector<float>& s, float cutoff, int sampleRate) {
    // What the two-pole low-pass keeps, taken away: a gentle slope below the cutoff.
    std::vector<float> low = s;
    lowpass(low, cutoff, sampleRate);
    for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

namespace {

size_t delaySamples(float delay, int sampleRate) {
    // At least 1 ms, or 44 samples at 44100 Hz, and never zero, since echo() would then feed a
    // sample from itself.
    return std::max<size_t>(1, size_t(std::lround(std::max(delay, 0.001f) * float(sampleRate))));
}

}  // namespace

void echo(std::vector<float>& s, float delay, float feedback, float mix, int sampleRate) {
    if (mix <= 0.0f || s.empty()) return;
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    const size_t d = delaySamples(delay, sampleRate);
    // Enough repeats for the tail to fall below -60 dB.
    const int repeats = feedback > 0.0f ? int(std::ceil(std::log(0.001f / mix) / std::log(feedback))) + 1 : 1;
    const size_t dry = s.size();
    std::vector<float> wet(dry + d * size_t(std::clamp(repeats, 1, 64)), 0.0f);
    for (size_t i = 0; i < wet.size(); ++i) {
        float in = i < dry ? s[i] : 0.0f;
        if (i >= d) in += feedback * wet[i - d];
        wet[i] = in;
    }
    s.resize(wet.size(), 0.0f);
    // wet[i] holds the input plus its repeats; the audible echo is the repeats only, delayed by one step.
    for (size_t i = s.size(); i-- > 0;) {
        const float echoed = i >= d ? wet[i - d] : 0.0f;
        // A single 1 with mix and feedback at 0.5 comes back as 0.5 after d samples, 0.25 after 2d
        // and 0.125 after 3d.
        s[i] = (i < dry ? s[i] : 0.0f) + mix * echoed;
    }
}

void crush(std::vector<float>& s, int bits, float rate, int sampleRate) {
    bits = std::clamp(bits, 2, 16);
    // Four bits give steps of 1/8, so 0.3 becomes round(2.4) / 8 = 0.25.
    const float levels = float(1 << (bits - 1));
    const float step = rate > 0.0f ? std::max(1.0f, float(sampleRate) / rate) : 1.0f;
    float held = 0.0f, counter = step;
    for (float& x : s) {
        if (counter >= step) {
            // Subtracting instead of resetting carries the fraction over: at 44100 Hz and a rate
            // of 8000 the step is 5.51, so values are held for 5 or 6 samples and the average
            // comes out right.
            counter -= step;
            held = std::round(x * levels) / levels;
        }
        counter += 1.0f;
        x = held;
    }
}

namespace {

// Passes changes and lets a constant die away: once the input stops moving, the output shrinks by
// r per sample, about 0.9986 at 44100 Hz.
struct DcBlocker {
    float r;
    float x1 = 0.0f, y1 = 0.0f;
    explicit DcBlocker(int sampleRate)
        : r(1.0f - 2.0f * std::numbers::pi_v<float> * 10.0f / float(sampleRate)) {}
    float operator()(float x) {
        const float y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};

}  // namespace

void removeDc(std::vector<float>& s, int sampleRate) {
    DcBlocker f(sampleRate);
    for (float& x : s) x = f(x);
}

void removeDcLooped(std::vector<float>& s, int sampleRate) {
    DcBlocker f(sampleRate);
    // Only the filter's state matters here; the output is dropped and the buffer stays as it was.
    // The buffer must be exactly one loop long.
    for (float x : s) f(x);
    // After one pass the filter holds the state it has whenever the loop comes round again.
    for (float& x : s) x = f(x);
}

void trimAndFadeOut(std::vector<float>& s, float threshold, float fadeSeconds, int sampleRate) {
    size_t end = s.size();
    while (end > 0 && std::abs(s[end - 1]) < threshold) --end;
    // Trimming comes before the fade, so that the fade ends on the last sample kept. A wholly
    // quiet clip becomes empty.
    s.resize(end);
    const size_t fade = std::min(s.size(), size_t(fadeSeconds * float(sampleRate)));
    for (size_t i = 0; i < fade; ++i) {
        const float k = float(i) / float(fade);
        // Counts back from the end, where the gain is 0; a fade of 4 samples gives 0, 0.0625, 0.25
        // and 0.5625 going backwards.
        s[s.size() - 1 - i] *= k * k;
    }
}

void wrapTail(std::vector<float>& s, size_t loopLength) {
    // An empty loop has no place to wrap to, and the modulo below would divide by zero.
    if (loopLength == 0) {
        s.clear();
        return;
    }
    // A tail longer than the loop wraps more than once: with a length of 4, samples 4 and 8 both
    // land on 0. A buffer shorter than the loop is padded with silence.
    for (size_t i = loopLength; i < s.size(); ++i) s[i % loopLength] += s[i];
    s.resize(loopLength, 0.0f);
}

void scale(std::vector<float>& s, float gain) {
    for (float& x : s) x *= gain;
}

}  // namespace hl::dsp
