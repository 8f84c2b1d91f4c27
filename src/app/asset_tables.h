#pragma once
// The asset-name tables of the process (frame/asset_names.h), read from the assets folder by name only: the
// sound clips of assets/sounds and assets/music, and the sprite clips of assets/sprites. No window and no
// audio device is opened, so --check-levels reads the same tables as the game.

#include <filesystem>

namespace hl {

class ArtLibrary;
class AudioClips;

/// Reads the tables under `assetRoot` and puts them in use for every data file parsed after.
void UseAssetTables(const std::filesystem::path& assetRoot);
/// The same tables taken from libraries loaded already (the game's start: the sources are read once).
void UseAssetTables(const ArtLibrary& art, const AudioClips& clips);

}  // namespace hl
