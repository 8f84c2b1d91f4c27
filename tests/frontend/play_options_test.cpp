// The options' page of the speed-run timer and the assists, used as a player uses it: opened from the
// options with a tap, its switches tapped, left with the back key; what it saves, and what it shows again.

#include <gtest/gtest.h>

#include "front_end_fixture.h"
#include "frontend/menu_layout.h"
#include "platform/ui/toggle.h"
#include "state/speed_run.h"
#include "state/temp_folder.h"

namespace hl::test {
namespace {

TEST_F(FrontEndTest, TheTimerAndAssistsPageSavesEachSwitchAndShowsItAgainAfterARestart) {
    TempFolder folder;
    KeyValueStore::shared().open(folder.path());
    user.Init();
    user.SetFirstRun();
    open("gamemenuscene");
    tap("BottomUI/OptionsBtn");
    seconds(0.6f);
    tap("OptionUI/PlayOptionsBtn");
    seconds(0.6f);
    EXPECT_NEAR(find("PlayOptionsUI")->transform().position().y, -0.1f * kMenuUnit, 1e-3f);
    EXPECT_NEAR(find("OptionUI")->transform().position().y, 2 * kMenuUnit, 1e-3f);

    tap("PlayOptionsUI/TimerToggle");
    tap("PlayOptionsUI/HeartsToggle");
    tap("PlayOptionsUI/NoCountdownToggle");
    tap("PlayOptionsUI/NoCountdownToggle");  // on and off again
    const SpeedRunRecord record;
    EXPECT_TRUE(record.TimerShown());
    const Assists a = record.LoadAssists();
    EXPECT_FALSE(a.slowerGame);
    EXPECT_TRUE(a.extraHearts);
    EXPECT_FALSE(a.noCountdown);

    key(Key::Escape);  // back to the options
    seconds(0.6f);
    EXPECT_NEAR(find("OptionUI")->transform().position().y, -0.1f * kMenuUnit, 1e-3f);

    world.reset();
    KeyValueStore::shared().close();
    KeyValueStore::shared().open(folder.path());
    world = std::make_unique<World>();
    AddSubsystems(*world);
    open("gamemenuscene");
    EXPECT_TRUE(get<Toggle>("PlayOptionsUI/TimerToggle")->value);
    EXPECT_FALSE(get<Toggle>("PlayOptionsUI/SlowerToggle")->value);
    EXPECT_TRUE(get<Toggle>("PlayOptionsUI/HeartsToggle")->value);
    EXPECT_FALSE(get<Toggle>("PlayOptionsUI/NoCountdownToggle")->value);
}

TEST_F(FrontEndTest, TheMenuMarksARunPlayedWithAnAssistUntilItIsStartedOver) {
    user.Init();
    user.SetFirstRun();
    SpeedRunRecord record;
    Assists hearts;
    hearts.extraHearts = true;
    record.BeginLevel(0, hearts);
    user.SetTotalTime(42);
    open("gamemenuscene");
    ASSERT_TRUE(find("MainUI/RunAssistMark"));
    tap("BottomUI/OptionsBtn");
    seconds(0.6f);
    tap("OptionUI/InitialBtn");
    seconds(0.6f);
    tap("InitialUI/YesBtn");
    EXPECT_FALSE(find("MainUI/RunAssistMark"));
    EXPECT_FALSE(record.LoadAssists().any());
}

}  // namespace
}  // namespace hl::test
