#pragma once
// 16-bit PCM WAV files of our clips, to listen to them outside the game (heartleap --export-audio DIR).

#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace hl {

class AudioClips;

/// Writes one clip as mono 16-bit WAV. False with `error` filled when the file cannot be written.
bool writeWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error);

/// Renders every clip of the library and writes each as DIR/<name>.wav (aliases are listed in the log, not
/// written twice). Creates DIR. Returns the number of files written; errors are logged, naming the file.
int exportClipsAsWav(AudioClips& clips, const std::filesystem::path& dir);

}  // namespace hl
