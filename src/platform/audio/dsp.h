#pragma once
// Whole-buffer processing used after voices are rendered: effects (low-pass, echo, bit crush) and the
// clean-up every clip gets (DC removal, fades, trimming, level).

#include <cstddef>
#include <vector>

namespace hl::dsp {

/// Two-pole (two cascaded one-pole) low-pass at `cutoff` Hz.
void lowpass(std::vector<float>& s, float cutoff, int sampleRate);
/// Takes away what lies below `cutoff` (the low-pass's complement): a crunch without a thump under it.
void highpass(std::vector<float>& s, float cutoff, int sampleRate);

/// Feedback delay: repeats of the signal every `delay` seconds, each `feedback` times the last, mixed in
/// at `mix`. The buffer grows to hold the tail until it has died away (below -60 dB).
void echo(std::vector<float>& s, float delay, float feedback, float mix, int sampleRate);

/// Reduces resolution to `bits` and holds each value for sampleRate/`rate` samples: a lo-fi chip grit.
void crush(std::vector<float>& s, int bits, float rate, int sampleRate);

/// Removes any DC offset (a gentle 10 Hz high-pass). The looped form runs over the loop twice so that the
/// filter state at the loop point is the steady state and no step appears where the loop joins.
void removeDc(std::vector<float>& s, int sampleRate);
void removeDcLooped(std::vector<float>& s, int sampleRate);

/// Drops trailing samples quieter than `threshold` (linear) and fades the last `fadeSeconds` to zero.
void trimAndFadeOut(std::vector<float>& s, float threshold, float fadeSeconds, int sampleRate);

/// Adds everything past `loopLength` back onto the start (release and echo tails of the last notes ring
/// into the next pass, exactly as when the loop repeats) and cuts the buffer to `loopLength`.
void wrapTail(std::vector<float>& s, size_t loopLength);

void scale(std::vector<float>& s, float gain);

}  // namespace hl::dsp
