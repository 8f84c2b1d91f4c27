// Every shipped level is cleared by its shipped replay, and the clear advances the saved record as the game
// promises: the next level, the coins taken, the lives, the play time.

#include "scenario/scenario_fixture.h"

namespace hl::test {
namespace {

class Replays : public Scenario, public ::testing::WithParamInterface<int> {};

TEST_P(Replays, TheLevelsReplayClearsItAndTheRecordMovesOn) {
    const int level = GetParam();
    const std::string name = "1-" + std::to_string(level);
    InputTimeline timeline;
    std::vector<std::string> bad;
    ASSERT_TRUE(InputTimeline::load(SourceDir() + "/content/levels/" + name + ".run", timeline, bad));
    EXPECT_TRUE(bad.empty());
    user.SetCurrentMoney(5);
    user.SetTotalTime(100);

    // As `heartleap --headless --level 1-L --replay 1-L.run`: the loading screen first, frames from 1.
    open(1, level);
    input->play(timeline);
    ASSERT_TRUE(runUntil([&] { return saw("stage clear"); }, int(timeline.steps.back().frame) + 600))
        << name << ": the replay did not reach the flag";
    EXPECT_FALSE(saw("life lost"));
    const float levelTime = mgr()->currentTime;
    EXPECT_GT(levelTime, 20);
    EXPECT_LT(levelTime, 150);
    ASSERT_TRUE(runUntil([&] { return shown(mgr()->stageclearPanel); }, 120));

    EXPECT_EQ(user.LoadCurrentWorld(), 1);
    EXPECT_EQ(user.LoadCurrentLevel(), level + 1);
    EXPECT_EQ(user.LoadCurrentMoney(), manager::currentMoney);
    EXPECT_GT(manager::totalMoney, 0) << "a replay that takes no coin shows little";
    EXPECT_EQ(user.LoadTotalMoney(), manager::totalMoney);
    EXPECT_EQ(user.LoadTotalLife(), 10 + (5 + manager::totalMoney) / 100);
    EXPECT_FLOAT_EQ(user.LoadTotalTime(), 100 + levelTime);
    EXPECT_EQ(text(mgr()->moneyLb2), std::to_string(manager::currentMoney));
}

INSTANTIATE_TEST_SUITE_P(WorldOne, Replays, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Level1_" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace hl::test
