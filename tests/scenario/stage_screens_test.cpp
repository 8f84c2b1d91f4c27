// A level's own screens fit a desktop and a phone as the menus do (frontend/layout_check.h): the ready
// panel, the HUD in play and with a broken heart, the pause panel, the stage-clear panel and the in-level
// game-over panel, at 1280x720 and at 19.5:9 (2340x1080). Set HEARTLEAP_SCREENSHOTS to keep the pictures.

#include "scenario/scenario_fixture.h"

#include <cstdlib>
#include <functional>

#include "frontend/layout_check.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_sprite.h"
#include "platform/render/render_system.h"
#include "state/speed_run.h"

namespace hl::test {
namespace {

// A walker to break the heart on, the flag further on, and a pit past the flag.
std::string ScreensLevel() {
    std::string ground(60, '#');
    ground.replace(40, 6, "......");
    return "world 1\nlevel 1\nstart 3,2\ngrid\n" + std::string(60, '.') + "\n" + ground + "\n" + ground +
           "\nend\nobjects\n  enemy_walker at 9,2 pivot=bottom\n  flag at 20,2 pivot=bottom\nend\n";
}

TEST_F(Scenario, TheLevelsScreensFitADesktopAndAPhone) {
    const char* folder = std::getenv("HEARTLEAP_SCREENSHOTS");
    struct Shot {
        const char* name;
        std::function<void()> reach;
        bool fullPanel = false;  // the on-screen controls must not show over it
    };
    // A control shows when it is active, drawn and at least partly on the screen.
    const auto controlShows = [&](const Ref<GameObject>& go) {
        if (!go || !go->activeInHierarchy()) return false;
        const auto* pic = go->getComponent<UISprite>();
        Bounds r;
        return pic && pic->alpha() > 0 && pic->rect(r) && r.overlaps(UICanvas::view(world).world);
    };
    const Shot shots[] = {
        {"ready", [&] { ASSERT_TRUE(runUntil([&] { return mgr() && shown(mgr()->readyObj); }, 300)); }},
        {"hud",
         [&] {
             ASSERT_TRUE(runUntil([&] { return mgr() && mgr()->playing(); }, 600));
             frames(30);
         }},
        {"hud_heart_broken",
         [&] {
             ASSERT_TRUE(runUntil([&] { return mgr() && mgr()->playing(); }, 600));
             play({{1, true, "right"}});
             ASSERT_TRUE(runUntil([&] { return player()->heart_life == 0; }, 300)) << "the heart did not break";
             frames(5);
         }},
        {"pause",
         [&] {
             ASSERT_TRUE(runUntil([&] { return mgr() && mgr()->playing(); }, 600));
             play({{1, true, "pause"}, {2, false, "pause"}});
             frames(10);
             ASSERT_TRUE(shown(mgr()->pausePanel));
         },
         true},
        {"clear",
         [&] {
             ASSERT_TRUE(runUntil([&] { return mgr() && mgr()->playing(); }, 600));
             play({{1, true, "right"}});
             ASSERT_TRUE(runUntil([&] { return shown(mgr()->stageclearPanel); }, 900));
             frames(120);
         },
         true},
        {"gameover_panel",
         [&] {
             ASSERT_TRUE(runUntil([&] { return mgr() && mgr()->playing(); }, 600));
             playerObject()->transform().setPosition({10.0f, 1.2f, 0});  // past the flag, before the pit
             play({{1, true, "right"}});
             ASSERT_TRUE(runUntil([&] { return shown(mgr()->gameoverPanel); }, 900));
             frames(60);
         },
         true},
    };
    for (const PixelSize size : {PixelSize{1280, 720}, PixelSize{2340, 1080}}) {
        const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
        backend.setOutputSize(size);
        backend.attach(world);
        for (const Shot& s : shots) {
            SCOPED_TRACE(std::string(s.name) + " at " + tag);
            useLevels({{"1-1", ScreensLevel()}});
            // The speed-run timer in the HUD, and on the clear panel a split against a best and the mark of
            // a run with an assist (no countdown, which leaves the shots as they are).
            SpeedRunRecord speedRun;
            speedRun.SetTimerShown(true);
            speedRun.SetAssists({false, false, true});
            Splits best{};
            best[0] = 100;
            KeyValueStore::shared().SetString("ArcadeLocalBestSplits", EncodeSplits(best));
            world.time().timeScale = 1;  // the pause of the shot before
            open(1, 1);
            s.reach();
            for (const std::string& fault : LayoutFaults(world)) ADD_FAILURE() << fault;
            if (s.fullPanel) {
                for (const Ref<GameObject>& c : {mgr()->left_obj, mgr()->right_obj, mgr()->jump_obj, mgr()->pause_obj})
                    EXPECT_FALSE(controlShows(c)) << c->name() << " shows over the panel";
            }
            if (folder) {
                std::string error;
                EXPECT_TRUE(saveScreenshot(world, std::string(folder) + "/level_" + s.name + "_" + tag + ".png", &error))
                    << error;
            }
        }
    }
}

}  // namespace
}  // namespace hl::test
