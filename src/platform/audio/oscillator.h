#pragma once
// Band-limited chip-style oscillators. Square and saw use polyBLEP corrections so that high notes do not
// fold back into harsh aliasing; the square is made zero-mean for any duty so that narrow pulses add no DC
// offset (which would thump when the envelope opens).

#include <cstdint>
#include <vector>

namespace hl {

enum class Wave { Square, Triangle, Saw, Sine, Noise, Table };

class Oscillator {
  public:
    Oscillator(Wave wave, float duty, const std::vector<float>* table, uint32_t seed);

    /// Next sample for a frequency in cycles per sample (Hz / sample rate).
    float next(double freqPerSample);

  private:
    Wave wave_;
    float duty_;
    const std::vector<float>* table_;
    double phase_ = 0.0;
    uint32_t rng_;
    float noiseValue_ = 0.0f;
    float nextNoise();
};

}  // namespace hl
