// A clear is final: what reaches the runner after the flag (a walker, a shot, a pit) costs nothing.

#include "scenario/scenario_fixture.h"

namespace hl::test {
namespace {

// Flat ground with the flag at column 8 and two walkers coming from the right to meet the runner past it:
// enough to break the heart and then kill, were they let.
std::string FlagThenWalkerLevel() {
    return "world 1\nlevel 1\nstart 3,2\n"
           "grid\n" +
           std::string(40, '.') + "\n" + std::string(40, '#') + "\n" + std::string(40, '#') +
           "\nend\n"
           "objects\n"
           "  flag at 8,2 pivot=bottom\n"
           "  enemy_walker at 13,2 pivot=bottom\n"
           "  enemy_walker at 21,2 pivot=bottom\n"
           "end\n";
}

TEST_F(Scenario, AHazardReachingTheRunnerAfterTheFlagCostsNothing) {
    for (const int lives : {10, 1}) {
        SCOPED_TRACE(lives);
        events.clear();
        useLevels({{"1-1", FlagThenWalkerLevel()}});
        user.SetTotalLife(lives);
        user.SetTotalTime(100);
        startPlaying(1, 1);
        play({{1, true, "right"}, {40, false, "right"}});
        ASSERT_TRUE(runUntil([&] { return saw("stage clear"); }, 900)) << logText();
        // The runner walks on slowly through the goal, straight into both walkers.
        const std::vector<GameObject*> walkers = world.findWithTag("ENEMY");
        ASSERT_EQ(walkers.size(), 2u);
        ASSERT_TRUE(runUntil(
            [&] {
                for (GameObject* w : walkers)
                    if (w->transform().position().x > playerObject()->transform().position().x) return false;
                return true;
            },
            1200))
            << "the walkers never met the runner";
        frames(300);
        EXPECT_EQ(player()->heart_life, 1);
        EXPECT_EQ(count("stage clear"), 1);
        EXPECT_FALSE(saw("life lost"));
        EXPECT_FALSE(saw("game over"));
        EXPECT_FALSE(player()->crash);
        EXPECT_TRUE(shown(mgr()->stageclearPanel));
        EXPECT_FALSE(shown(mgr()->gameoverPanel));
        // The record: the next level, the lives as they were, the level's time counted once.
        EXPECT_EQ(user.LoadTotalLife(), lives);
        EXPECT_EQ(user.LoadCurrentLevel(), 2);
        EXPECT_NEAR(user.LoadTotalTime(), 100 + mgr()->currentTime, 0.01f);
        EXPECT_EQ(world.sceneName(), "1-1");
    }
}

}  // namespace
}  // namespace hl::test
