/*
 * Builds a clip's WAV file as one string in memory and writes it in a single call.
 * exportClipsAsWav makes the folder, then takes each clip name, renders the clip and passes it to
 * writeWav. A clip that fails is logged and skipped, so the count returned covers the successes
 * only. The header and the samples go through the same two append helpers, so the order of the
 * calls is the layout of the file.
 */
#include "platform/audio/wav_export.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "frame/log.h"
#include "platform/audio/audio_clips.h"

namespace hl {

namespace {

void put16(std::string& b, uint16_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}
void put32(std::string& b, uint32_t v) {
    // Low byte first, as RIFF wants, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

bool writeWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    // The RIFF size leaves out its own 8-byte start: 100 samples give 200 data bytes, 236 here and
    // a file of 244.
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, uint32_t(clip.sampleRate));
    // Bytes per second: one channel of 2-byte samples.
    put32(b, uint32_t(clip.sampleRate) * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (float x : clip.samples) {
        // Clamping comes first so that the result fits int16_t: 1.5 becomes 32767 and -1 becomes
        // -32767.
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        put16(b, uint16_t(int16_t(v)));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(b.data(), std::streamsize(b.size()));
    if (!out) {
        error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

int exportClipsAsWav(AudioClips& clips, const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::error(dir.string() + ": cannot create the folder (" + ec.message() + ")");
        return 0;
    }
    int written = 0;
    for (const std::string& name : clips.clipNames()) {
        std::string error;
        const std::filesystem::path file = dir / (name + ".wav");
        if (!writeWav(*clips.rendered(name), file, error)) {
            Log::error(error);
            continue;
        }
        ++written;
        std::string line = "wrote " + file.string();
        const auto aliases = clips.aliasesOf(name);
        if (!aliases.empty()) {
            line += " (also named";
            for (const auto& a : aliases) line += " " + a;
            line += ")";
        }
        Log::line(line);
    }
    return written;
}

}  // namespace hl
