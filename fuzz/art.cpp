// Pixel art text: any text parses to sprites and clips plus file:line:column errors, and what parsed packs
// into atlas pages.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/art/art_source.h"
#include "platform/art/sprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<hl::ParseError> errors;
    hl::ArtSource source =
        hl::parseArtSource(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", errors);
    for (const auto& e : errors) (void)e.text();
    // Small pages, so that packing many sprites is exercised too.
    hl::SpriteAtlasBuilder builder(256);
    builder.add(std::move(source), errors);
    (void)builder.build(errors);
    return 0;
}
