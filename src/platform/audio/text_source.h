#pragma once
// What our two small sound formats (effects and songs) share beyond the game's one text reader: the names
// of its parts as these parsers use them, and the limits that keep a short file from asking for a huge
// amount of sound.

#include <cstddef>

#include "frame/text_reader.h"

namespace hl {

using SourceError = TextError;
using Token = Word;

/// An effect or song source larger than this is refused unread (ours are a few KB).
inline constexpr std::size_t kMaxSoundSourceBytes = std::size_t(1) << 20;

/// The most notes one song may hold once its repeats are unfolded: far above our longest (a few thousand),
/// far below what nested repeats could ask for (64 to the fifth power).
inline constexpr std::size_t kMaxSongNotes = 200000;
/// The most plays of patterns in a song's order, repeats included.
inline constexpr std::size_t kMaxSongPlays = 4096;
/// The longest one pattern may last, in beats.
inline constexpr double kMaxSongBeats = 16384;
/// The longest a song may last, its order played once, in seconds: a song is rendered whole when first
/// played, so its length is memory.
inline constexpr double kMaxSongSeconds = 600;
/// The longest an effect may sound, in seconds, voices, repeats and echo tail together.
inline constexpr float kMaxEffectSeconds = 60.0f;

}  // namespace hl
