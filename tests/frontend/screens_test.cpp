// Every front-end screen drawn with the game's art, and laid out so that it fits: at a desktop's 1280x720
// and at a phone's 19.5:9 (2340x1080) no word or icon sticks out of its button or panel, no icon runs into
// its button's word and nothing a player reads or presses is cut off by the screen's edge. Set
// HEARTLEAP_SCREENSHOTS to a folder to keep the pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "front_end_fixture.h"
#include "layout_check.h"
#include "platform/art/art_library.h"
#include "platform/render/render_system.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "stage/speed_run_text.h"
#include "state/speed_run.h"

namespace hl::test {
namespace {

class ScreensTest : public FrontEndTest {
  protected:
    struct Shot {
        const char* name;
        const char* scene;
        std::function<void()> then;
        float wait;
    };

    ScreensTest() {
        static auto art =
            std::make_shared<const ArtLibrary>(ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets"));
        SpriteLibrary::use(art);
        user.Init();
        user.SetFirstRun();
        user.SetClearTime(3725);
        // Two all-clears behind it, the last made with an assist, and the timer on: the ending shows its
        // splits and the mark.
        SpeedRunRecord speedRun;
        speedRun.SetTimerShown(true);
        for (const bool assisted : {false, true}) {
            speedRun.BeginLevel(0, Assists{false, assisted, false});
            for (int w = 1; w <= 8; ++w)
                for (int l = 1; l <= 10; ++l) {
                    speedRun.AddLevelTime(assisted && w % 2 ? 44.5f : 46.25f);
                    speedRun.RecordSplit(w, l);
                }
            speedRun.RecordAllClear(!assisted);
        }
    }

    // The game-over screen's sleeping runner and its TITLE button, on the screen, do not overlap.
    bool SleeperClearOfTheButton() {
        GameObject* sleeper = find("Sleeper");
        GameObject* exit = find("GameOverUI/ExitBtn");
        const Camera* cam = Camera::main(*world);
        if (!sleeper || !exit || !cam) return false;
        Bounds s, b;
        if (!sleeper->getComponent<SpriteRenderer>()->worldBounds(s) || !UIWidget::on(*exit)->rect(b)) return false;
        const Vec2 s0 = cam->WorldToScreenPoint({s.xMin, s.yMax}), s1 = cam->WorldToScreenPoint({s.xMax, s.yMin});
        const Vec2 b0 = UICanvas::worldToScreen(*world, {b.xMin, b.yMax});
        const Vec2 b1 = UICanvas::worldToScreen(*world, {b.xMax, b.yMin});
        return s1.x <= b0.x || b1.x <= s0.x || s1.y <= b0.y || b1.y <= s0.y;
    }

    std::vector<Shot> shots() {
        return {
            {"title", "mainmenu", nullptr, 1},
            {"quit", "mainmenu", [this] { key(Key::Escape); }, 0.6f},
            {"menu", "gamemenuscene", nullptr, 1},
            {"options", "gamemenuscene", [this] { click("BottomUI/OptionsBtn"); }, 1},
            {"play_options", "gamemenuscene",
             [this] {
                 click("BottomUI/OptionsBtn");
                 seconds(0.6f);
                 click("OptionUI/PlayOptionsBtn");
             },
             1},
            {"startover", "gamemenuscene",
             [this] {
                 click("BottomUI/OptionsBtn");
                 seconds(0.6f);
                 click("OptionUI/InitialBtn");
             },
             1},
            {"controls", "gamemenuscene",
             [this] {
                 click("BottomUI/OptionsBtn");
                 seconds(0.6f);
                 click("OptionUI/ControlsBtn");
             },
             1},
            {"touch_layout", "gamemenuscene",
             [this] {
                 click("BottomUI/OptionsBtn");
                 seconds(0.6f);
                 click("OptionUI/ControlsBtn");
                 seconds(0.6f);
                 click("LayoutBtn");
             },
             0.2f},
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
            {"ending_splits", "ending", [this] { seconds(29); }, 0},
            {"ending_last", "ending", [this] { seconds(52); }, 0},
        };
    }
};

TEST_F(ScreensTest, EveryScreenDrawsWithTheGamesArt) {
    for (const Shot& s : shots()) {
        SCOPED_TRACE(s.name);
        Log::clearCaptured();
        open(s.scene);
        if (s.then) s.then();
        seconds(s.wait);
        EXPECT_FALSE(renderToImage(*world, {640, 360}).empty());
        for (const auto& line : Log::captured()) {
            EXPECT_EQ(line.find("missing"), std::string::npos) << line;
            EXPECT_EQ(line.find("no receiver"), std::string::npos) << line;  // a clip's event nobody hears
        }
    }
}

TEST_F(ScreensTest, TheEndingShowsTheFinalSplitsOfEachWorldAgainstTheBestAndTheAssistMark) {
    open("ending");
    seconds(29);  // the speed-run record
    ASSERT_TRUE(find("EndingSplits/Table")) << "the splits do not show with the record";
    EXPECT_TRUE(find("EndingSplits/AssistMark"));
    // The assisted run gained 17.5 s in each odd world over the best, which it is compared with.
    const struct {
        const char* world;
        const char* split;
        const char* diff;
        Color color;
    } rows[] = {{"1", "7:25.00", "-17.50", kSplitAhead}, {"2", "15:07.50", "-17.50", kSplitAhead},
                {"3", "22:32.50", "-35.00", kSplitAhead}, {"8", "1:00:30.00", "-1:10.00", kSplitAhead}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.world);
        EXPECT_EQ(find("EndingSplits/Table/Split" + std::string(r.world))->getComponent<Label>()->getText(), r.split);
        Label* diff = find("EndingSplits/Table/Diff" + std::string(r.world))->getComponent<Label>();
        EXPECT_EQ(diff->getText(), r.diff);
        EXPECT_EQ(diff->color, r.color);
    }
    seconds(4);  // on to the thanks: the table has gone with the record
    EXPECT_FALSE(find("EndingSplits/Table"));
}

TEST_F(ScreensTest, EveryScreenFitsADesktopAndAPhone) {
    const char* folder = std::getenv("HEARTLEAP_SCREENSHOTS");
    for (const PixelSize size : {PixelSize{1280, 720}, PixelSize{2340, 1080}}) {
        const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
        backend.setOutputSize(size);
        backend.attach(*world);
        for (const Shot& s : shots()) {
            SCOPED_TRACE(std::string(s.name) + " at " + tag);
            open(s.scene);
            if (s.then) s.then();
            seconds(s.wait);
            for (const std::string& fault : LayoutFaults(*world)) ADD_FAILURE() << fault;
            if (std::string(s.name) == "gameover") { EXPECT_TRUE(SleeperClearOfTheButton()) << "the TITLE button hides the runner"; }
            if (folder) {
                std::string error;
                EXPECT_TRUE(saveScreenshot(*world, std::string(folder) + "/" + s.name + "_" + tag + ".png", &error))
                    << error;
            }
        }
    }
}

}  // namespace
}  // namespace hl::test
