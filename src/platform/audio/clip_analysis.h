#pragma once
// Level measurements used to set every clip's loudness when it is rendered, and by the tests that check it.

#include <cstddef>
#include <span>

namespace hl::analysis {

/// Largest absolute sample value.
float peak(std::span<const float> s);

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

}  // namespace hl::analysis
