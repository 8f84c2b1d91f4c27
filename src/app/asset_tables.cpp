/*
 * Both overloads collect sound and sprite clip names into a new AssetNames, one from the assets
 * folder and one from loaded libraries, and hand it to AssetNames::use only once it is full.
 */
#include "app/asset_tables.h"

#include <memory>

#include "frame/asset_names.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"

namespace hl {

void UseAssetTables(const std::filesystem::path& assetRoot) {
    auto names = std::make_shared<AssetNames>();
    for (std::string& n : AudioClips::namesIn(assetRoot)) names->sounds.insert(std::move(n));
    for (std::string& n : ArtLibrary::clipNamesIn(assetRoot.string())) names->spriteClips.insert(std::move(n));
    AssetNames::use(std::move(names));
}

void UseAssetTables(const ArtLibrary& art, const AudioClips& clips) {
    auto names = std::make_shared<AssetNames>();
    for (std::string& n : clips.names()) names->sounds.insert(std::move(n));
    // Copied rather than moved, because the library is const and keeps its own names.
    names->spriteClips.insert(art.clipNames().begin(), art.clipNames().end());
    AssetNames::use(std::move(names));
}

}  // namespace hl
