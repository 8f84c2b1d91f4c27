/*
 * Turns a per-sample frequency into a waveform by stepping one phase through the range 0 to 1. The
 * constructor settles the wave, duty and random state; next() computes a value from the current
 * phase and only then advances it, so the first sample belongs to phase 0. Noise shares that
 * phase, using its wrap to time new random draws.
 */
#include "platform/audio/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl {

namespace {

// Two-sample polynomial step correction around a discontinuity at phase 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Keeps the table's address, not a copy, so the vector must outlive the oscillator.
Oscillator::Oscillator(Wave wave, float duty, const std::vector<float>* table, uint32_t seed)
    : wave_(wave), duty_(std::clamp(duty, 0.05f, 0.95f)), table_(table), rng_(seed ? seed : 0x9e3779b9u) {
    if (wave_ == Wave::Table && (!table_ || table_->empty())) wave_ = Wave::Triangle;
    noiseValue_ = nextNoise();
}

// Xorshift keeps a non-zero state non-zero but would stay at zero forever, hence the constructor's
// replacement for seed 0.
float Oscillator::nextNoise() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 23) * 2.0f - 1.0f;
}

float Oscillator::next(double dt) {
    dt = std::clamp(dt, 0.0, wave_ == Wave::Noise ? 1.0 : 0.5);
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Square: {
            v = (t < duty_ ? 1.0 : -1.0);
            v += polyBlep(t, dt);
            // Shifts the phase so that the falling edge lands on 0, where polyBlep expects a step:
            // duty 0.25 and t 0.25 give 1.0, wrapped to 0.
            double t2 = t + 1.0 - duty_;
            if (t2 >= 1.0) t2 -= 1.0;
            v -= polyBlep(t2, dt);
            v -= 2.0 * duty_ - 1.0;  // zero mean
            break;
        }
        case Wave::Saw:
            v = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Wave::Triangle:
            v = 4.0 * std::abs(t - 0.5) - 1.0;
            break;
        case Wave::Sine:
            v = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Wave::Noise:
            v = noiseValue_;
            break;
        case Wave::Table: {
            const auto& tab = *table_;
            const double pos = t * double(tab.size());
            const size_t i = size_t(pos) % tab.size();
            const double frac = pos - std::floor(pos);
            v = tab[i] + (tab[(i + 1) % tab.size()] - tab[i]) * frac;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        if (wave_ == Wave::Noise) noiseValue_ = nextNoise();
    }
    return float(v);
}

}  // namespace hl
