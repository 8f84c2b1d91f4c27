#pragma once
// Level measurements used to set every clip's loudness when it is rendered, and by the tests that check it;
// spectra for the tests that check that effects a player must tell apart sound apart.

#include <cstddef>
#include <span>
#include <vector>

namespace hl::analysis {

/// Largest absolute sample value.
float peak(std::span<const float> s);

/// Root-mean-square level over the whole clip (0 for an empty one).
float rms(std::span<const float> s);

/// Converts a linear level to dBFS (-200 for silence).
float toDb(float linear);
float fromDb(float db);

/// Perceived level of a short sound: the loudest root-mean-square over 50 ms windows, in dBFS. A long quiet
/// tail does not make an effect count as softer than it sounds.
float shortTermLoudnessDb(std::span<const float> s, int sampleRate);

/// Mean of the DC component over the whole clip.
float mean(std::span<const float> s);

/// Mean absolute difference between neighbouring samples: the clip's typical sample-to-sample change.
float meanStep(std::span<const float> s);

/// Largest absolute difference between neighbouring samples.
float maxStep(std::span<const float> s);

/// The clip's average spectrum in `bands` bands spaced evenly in pitch from 60 Hz to 12 kHz: the magnitude
/// in each, over Hann-windowed frames of 1024 samples.
std::vector<float> bandSpectrum(std::span<const float> s, int sampleRate, int bands = 32);

/// How alike two spectra are: the cosine of the angle between them, 1 for the same shape, 0 for nothing in
/// common.
float spectrumLikeness(const std::vector<float>& a, const std::vector<float>& b);

}  // namespace hl::analysis
