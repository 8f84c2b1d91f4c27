// The main menu's picture of the next level: the level's own picture where one was made, else its world's
// block.

#include <gtest/gtest.h>

#include "frame/log.h"
#include "frontend/gamemenu.h"
#include "platform/art/art_library.h"
#include "platform/render/sprite_library.h"

namespace hl {
namespace {

TEST(LevelPictures, ShippedLevelsHaveTheirOwnPictureOthersTheirWorldsBlock) {
    Log::setEcho(false);
    SpriteLibrary::use(
        std::make_shared<const ArtLibrary>(ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets")));
    for (int world = 1; world <= 8; ++world)
        for (int level = 1; level <= 10; ++level) {
            const std::string name = gamemenu::ScreenSpriteFor(world, level);
            EXPECT_EQ(name, "screenshot" + std::to_string(world) + "_" + std::to_string(level));
            EXPECT_EQ(SpriteLibrary::current().find(name).rect.w, 128) << name;
        }
    // A level with no picture of its own (a record pointing past the last level) shows its world's block.
    EXPECT_EQ(gamemenu::ScreenSpriteFor(5, 11), "world5_tile_block");
}

}  // namespace
}  // namespace hl
