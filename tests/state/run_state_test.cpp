/*
 * Checks the run's static fields: what a reset puts back and how paid coins add up to a life. The
 * fields are shared by the whole process, so the fixture resets them before and after each test.
 */
#include "state/run_state.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The stage scripts reach the fields through inheritance, as these stand-ins do.
struct manager : ManagerRunState {};
struct loading : LoadingRunState {};

class RunStateTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetRunState(); }
    void TearDown() override { ResetRunState(); }
};

TEST_F(RunStateTest, ResetRestoresTheValuesOfProcessStart) {
    manager::state = manager::STATE::LOST;
    manager::currentMoney = 42;
    manager::totalMoney = 7;
    manager::sfxVolume = 0.7f;
    manager::increaseLife = manager::increaseMoney = true;
    manager::isSound = manager::isMusic = false;
    StageData::worldStage = 8;
    StageData::level = 10;
    StageData::sound_volumn = StageData::music_volumn = 1.0f;
    loading::str = "3-4";

    // Every field above was set to something other than its starting value, so a field the reset
    // forgets shows up below.
    ResetRunState();
    EXPECT_EQ(manager::state, manager::STATE::INGAME);
    EXPECT_EQ(static_cast<int>(manager::state), 1);
    EXPECT_EQ(manager::currentMoney, 0);
    EXPECT_EQ(manager::totalMoney, 0);
    EXPECT_EQ(manager::sfxVolume, 0.0f);
    EXPECT_FALSE(manager::increaseLife);
    EXPECT_FALSE(manager::increaseMoney);
    EXPECT_TRUE(manager::isSound);
    EXPECT_TRUE(manager::isMusic);
    EXPECT_EQ(StageData::worldStage, 1);
    EXPECT_EQ(StageData::level, 1);
    EXPECT_EQ(StageData::sound_volumn, 0.0f);
    EXPECT_EQ(StageData::music_volumn, 0.0f);
    EXPECT_EQ(loading::str, "");
}

// A hundred coins make a life and the rest carries over: 99 + 2 leaves 1 and sets the flag, while
// 50 + 2 leaves 52 and does not.
TEST_F(RunStateTest, CoinsTowardTheNextLife) {
    struct Case {
        int before, paid, after;
        bool life;
    };
    for (const Case& c : {Case{0, 1, 1, false}, Case{50, 2, 52, false}, Case{99, 1, 0, true},
                          Case{98, 2, 0, true}, Case{99, 2, 1, true}}) {
        // Needed in each round, since increaseLife stays set once a case has earned a life and
        // would spoil a later one.
        ResetRunState();
        manager::currentMoney = c.before;
        manager::totalMoney = 10;
        manager::PayCoins(c.paid);
        EXPECT_EQ(manager::currentMoney, c.after) << c.before << " + " << c.paid;
        EXPECT_EQ(manager::increaseLife, c.life) << c.before << " + " << c.paid;
        EXPECT_TRUE(manager::increaseMoney);
        EXPECT_EQ(manager::totalMoney, 10 + c.paid) << "the level's coin total keeps counting past a life";
    }
}

TEST_F(RunStateTest, AnEarnedLifeStaysFlaggedUntilTheWatcherCountsIt) {
    manager::currentMoney = 99;
    manager::PayCoins(1);
    manager::increaseMoney = false;
    // This payment goes from 0 to 1 and earns no life, so it must leave the earlier flag alone. It
    // does raise increaseMoney again, which was cleared by hand above.
    manager::PayCoins(1);
    EXPECT_TRUE(manager::increaseLife);
    EXPECT_TRUE(manager::increaseMoney);
    EXPECT_EQ(manager::currentMoney, 1);
}

}  // namespace
}  // namespace hl
