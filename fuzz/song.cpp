// Songs: any text gives a song or file:line:column errors, and a song that parses renders. Songs longer than a
// minute are not rendered here: a render costs time in proportion to its length, and length limits belong to
// the parser, which this target already covers.

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio/song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const hl::SongFile file =
        hl::parseSong(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.song", "fuzz");
    for (const auto& e : file.errors) (void)e.text();
    if (!file.errors.empty()) return 0;
    const double seconds = file.song.seconds();
    // A low rate keeps each render quick; the code paths are the same as at the game's rate.
    if (std::isfinite(seconds) && seconds >= 0 && seconds <= 60) (void)hl::renderSong(file.song, 4000);
    return 0;
}
