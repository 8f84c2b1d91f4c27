// Every front-end screen drawn with the game's art. Set HEARTLEAP_SCREENSHOTS to a folder to keep the
// pictures; the test checks that each screen draws and that no sprite name is missing from the art.

#include <gtest/gtest.h>

#include <cstdlib>

#include "front_end_fixture.h"
#include "platform/art/art_library.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"

namespace hl::test {
namespace {

TEST_F(FrontEndTest, EveryScreenDrawsWithTheGamesArt) {
    static auto art =
        std::make_shared<const ArtLibrary>(ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets"));
    SpriteLibrary::use(art);
    const char* folder = std::getenv("HEARTLEAP_SCREENSHOTS");
    user.Init();
    user.SetFirstRun();
    user.SetClearTime(3725);
    struct Shot {
        const char* name;
        const char* scene;
        std::function<void()> then;
        float wait;
    };
    const Shot shots[] = {
        {"title", "mainmenu", nullptr, 1},
        {"menu", "gamemenuscene", nullptr, 1},
        {"options", "gamemenuscene", [this] { click("BottomUI/OptionsBtn"); }, 1},
        {"startover", "gamemenuscene",
         [this] {
             click("BottomUI/OptionsBtn");
             seconds(0.6f);
             click("OptionUI/InitialBtn");
         },
         1},
        {"shop", "gamemenuscene", [this] { click("BottomUI/InAppBtn"); }, 0.2f},
        {"purchase", "gamemenuscene",
         [this] {
             click("BottomUI/InAppBtn");
             click("InAppUI/Buy100");
         },
         0.2f},
        {"roulette", "gamemenuscene", [this] { click("BottomUI/BonusBtn"); }, 0.5f},
        {"ad", "gamemenuscene",
         [this] {
             seconds(1.2f);
             click("BottomUI/AdsBtn");
         },
         1},
        {"leaderboards", "gamemenuscene",
         [this] {
             seconds(0.1f);
             click("BottomUI/LeaderboardsBtn");
         },
         0.2f},
        {"gameover", "gameover", nullptr, 1.5f},
        {"credits", "credits", nullptr, 1},
        {"ending_record", "ending", [this] { seconds(32); }, 0},
        {"ending_last", "ending", [this] { seconds(52); }, 0},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        Log::clearCaptured();
        open(s.scene);
        if (s.then) s.then();
        seconds(s.wait);
        if (folder) {
            std::string error;
            EXPECT_TRUE(saveScreenshot(*world, std::string(folder) + "/" + s.name + ".png", &error)) << error;
        } else {
            EXPECT_FALSE(renderToImage(*world, {640, 360}).empty());
        }
        for (const auto& line : Log::captured()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace hl::test
