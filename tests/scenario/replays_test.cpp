// Every shipped level is cleared by its shipped replay, and the clear advances the saved record as the game
// promises: the next level, the coins taken, the lives, the play time.

#include <limits>

#include "scenario/scenario_fixture.h"

#include <algorithm>
#include <filesystem>

#include "game/scene_names.h"

namespace hl::test {
namespace {

class Replays : public Scenario, public ::testing::WithParamInterface<std::string> {};

TEST_P(Replays, TheLevelsReplayClearsItAndTheRecordMovesOn) {
    const std::string name = GetParam();
    const LevelId id = *ParseLevelName(name);
    const int level = id.level;
    InputTimeline timeline;
    std::vector<std::string> bad;
    ASSERT_TRUE(InputTimeline::load(SourceDir() + "/content/levels/" + name + ".run", timeline, bad))
        << name << " ships without a replay that clears it (heartleap --solve " << name << " writes one)";
    EXPECT_TRUE(bad.empty());
    user.SetCurrentMoney(5);
    user.SetTotalTime(100);

    // As `heartleap --headless --level 1-L --replay 1-L.run`: the loading screen first, frames from 1.
    open(id.world, level);
    input->play(timeline);
    // The last level ends in the all clear, which shows no clear panel: it goes on to the ending.
    const bool last = name == "8-10";
    const char* clear = last ? "all clear" : "stage clear";
    ASSERT_TRUE(runUntil([&] { return saw(clear); }, int(timeline.steps.back().frame) + 600))
        << name << ": the replay did not reach the flag";
    EXPECT_FALSE(saw("life lost"));
    const float levelTime = mgr()->currentTime;
    EXPECT_GT(levelTime, 20);
    EXPECT_LT(levelTime, 150);
    if (last) {  // the ending has its own tests; here only the record the all clear leaves behind
        EXPECT_EQ(user.LoadCurrentWorld(), 1);
        EXPECT_EQ(user.LoadCurrentLevel(), 1);
        EXPECT_FLOAT_EQ(user.LoadClearTime(), 100 + levelTime);
        return;
    }
    ASSERT_TRUE(runUntil([&] { return shown(mgr()->stageclearPanel); }, 120));
    EXPECT_EQ(user.LoadCurrentWorld(), level == kLevelsPerWorld ? id.world + 1 : id.world);
    EXPECT_EQ(user.LoadCurrentLevel(), level == kLevelsPerWorld ? 1 : level + 1);
    EXPECT_EQ(user.LoadCurrentMoney(), manager::currentMoney);
    EXPECT_GT(manager::totalMoney, 0) << "a replay that takes no coin shows little";
    EXPECT_EQ(user.LoadTotalMoney(), manager::totalMoney);
    EXPECT_EQ(user.LoadTotalLife(), 10 + (5 + manager::totalMoney) / 100);
    EXPECT_FLOAT_EQ(user.LoadTotalTime(), 100 + levelTime);
    EXPECT_EQ(text(mgr()->moneyLb2), std::to_string(manager::currentMoney));
}

TEST_F(Scenario, TotalsAtTheIntegerLimitStayThereThroughAClear) {
    InputTimeline timeline;
    std::vector<std::string> bad;
    ASSERT_TRUE(InputTimeline::load(SourceDir() + "/content/levels/1-1.run", timeline, bad));
    constexpr int kMax = std::numeric_limits<int>::max();
    user.SetCurrentMoney(99);  // the first coin earns a life
    user.SetTotalLife(kMax);
    user.SetTotalMoney(kMax - 1);
    open(1, 1);
    input->play(timeline);
    ASSERT_TRUE(runUntil([&] { return saw("stage clear"); }, int(timeline.steps.back().frame) + 600));
    EXPECT_GT(manager::totalMoney, 1);
    EXPECT_EQ(user.LoadTotalMoney(), kMax) << "the coin total wrapped";
    EXPECT_EQ(user.LoadTotalLife(), kMax) << "the lives wrapped";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Replays, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             std::string n = "Level" + p.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
}  // namespace hl::test
