#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/asset_tables.h"
#include "frame/asset_names.h"
#include "frame/log.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"

namespace hl {
namespace {

// The game takes its name tables from the libraries it loads; --check-levels reads the folder by name only.
// Both must refuse and accept the same names, or a level the check passes fails in the game.
AssetNames TablesReadByName(const std::filesystem::path& root) {
    UseAssetTables(root);
    return *AssetNames::current();
}

AssetNames TablesOfLoadedLibraries(const std::filesystem::path& root) {
    const ArtLibrary art = ArtLibrary::load(root.string());
    const AudioClips clips(root);
    UseAssetTables(art, clips);
    return *AssetNames::current();
}

TEST(AssetTables, TheGamesLoadedLibrariesGiveTheTablesTheCheckReads) {
    Log::setEcho(false);
    const auto fixture =
        std::filesystem::temp_directory_path() / ("hl_asset_tables_" + std::to_string(::getpid()));
    std::filesystem::create_directories(fixture / "sprites");
    std::filesystem::create_directories(fixture / "font");
    {
        // A clip in the font is no clip of the game's; a name two files take counts once; a sprite with a
        // rate is a clip of its own.
        std::ofstream(fixture / "font" / "glyphs.txt")
            << "palette p\nK 000000\nsprite blink palette=p fps=4\nframe\nK\n";
        std::ofstream(fixture / "sprites" / "a.txt")
            << "palette p\nK 000000\nsprite run palette=p fps=8\nframe\nK\n\nframe\nK\n\n"
               "clip hop fps=10 mode=once frames=run.1,run.0\n";
        std::ofstream(fixture / "sprites" / "b.txt")
            << "palette p\nK 000000\nsprite run palette=p fps=4\nframe\nK\n";
    }
    for (const std::filesystem::path& root :
         {std::filesystem::path(HEARTLEAP_SOURCE_DIR) / "assets", fixture}) {
        SCOPED_TRACE(root.string());
        const AssetNames byName = TablesReadByName(root), loaded = TablesOfLoadedLibraries(root);
        EXPECT_EQ(loaded.sounds, byName.sounds);
        EXPECT_EQ(loaded.spriteClips, byName.spriteClips);
        EXPECT_FALSE(loaded.spriteClips.empty());
    }
    EXPECT_EQ(TablesOfLoadedLibraries(fixture).spriteClips,
              (std::set<std::string, std::less<>>{"hop", "run"}));
    AssetNames::use(nullptr);
    std::filesystem::remove_all(fixture);
}

}  // namespace
}  // namespace hl
