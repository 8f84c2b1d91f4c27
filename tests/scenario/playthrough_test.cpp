// The whole game as a player who knows every level plays it: 1-1 opened as the main menu opens it, every
// later level reached through the clear panel's NEXT clicked where it is drawn, each played along its shipped
// replay; the record advancing level by level and, after 8-10, the all clear saving the speed-run time and
// the ending shown.

#include "scenario/scenario_fixture.h"

#include "player_input.h"

namespace hl::test {
namespace {

// The level's replay, moved to start where this level's loading screen started (a replay counts its frames
// from a run whose loading screen is built before the first frame).
InputTimeline ReplayFrom(const std::string& name, uint64_t loadingFrame) {
    InputTimeline file, moved;
    std::vector<std::string> bad;
    if (!InputTimeline::load(SourceDir() + "/content/levels/" + name + ".run", file, bad)) return moved;
    for (const auto& s : file.steps) moved.add(s.frame + loadingFrame, s.press, s.control);
    return moved;
}

TEST_F(Scenario, ThePlaythroughChainsEveryLevelsReplayToTheEnding) {
    // The chain runs as far as the levels go on without a gap; all 80 make it end in the ending.
    std::vector<std::string> chain;
    for (const std::string& name : ShippedLevels()) {
        if (name != LevelSceneName(int(chain.size()) / kLevelsPerWorld + 1, int(chain.size()) % kLevelsPerWorld + 1))
            break;
        chain.push_back(name);
    }
    ASSERT_FALSE(chain.empty()) << "level 1-1 does not ship";
    const bool whole = chain.size() == size_t(kWorldCount * kLevelsPerWorld);

    open(1, 1);
    uint64_t loadingFrame = 0;
    float totalTime = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
        const std::string& name = chain[i];
        SCOPED_TRACE(name);
        const InputTimeline replay = ReplayFrom(name, loadingFrame);
        ASSERT_FALSE(replay.steps.empty()) << name << " has no replay";
        input->play(replay);
        // Each level ends in its stage clear; the last in the all clear, which has none.
        const int before = count("stage clear");
        ASSERT_TRUE(runUntil([&] { return count("stage clear") > before || saw("all clear"); },
                             int(replay.steps.back().frame - world.time().frameCount) + 600))
            << name << ": the replay did not reach the flag when played after the levels before it (frame "
            << world.time().frameCount << ", loading at " << loadingFrame << ", scene " << world.sceneName()
            << ", runner at x " << (playerObject() ? playerObject()->transform().position().x : -1.0f) << ")\n"
            << [&] {
                   std::string all;
                   for (size_t e = 0; e < events.size(); ++e)
                       all += "  " + std::to_string(eventFrames[e]) + " " + events[e] + "\n";
                   return all;
               }();
        ASSERT_EQ(world.sceneName(), name);
        EXPECT_FALSE(saw("life lost")) << name;
        totalTime += mgr()->currentTime;
        ASSERT_TRUE(runUntil([&] { return shown(mgr()->stageclearPanel) || saw("all clear"); }, 600));
        if (i + 1 == chain.size()) break;

        // The record already says the next level; NEXT on the clear panel goes there through the loading screen.
        const LevelId next = *ParseLevelName(chain[i + 1]);
        EXPECT_EQ(user.LoadCurrentWorld(), next.world);
        EXPECT_EQ(user.LoadCurrentLevel(), next.level);
        EXPECT_NEAR(user.LoadTotalTime(), totalTime, 0.01f * float(i + 1));
        ASSERT_TRUE(runUntil([&] { return mgr()->nextBtn && mgr()->nextBtn->gameObject().activeInHierarchy() && mgr()->nextBtn->available(); }, 300));
        ASSERT_TRUE(ClickOnScreen(world, backend, mgr()->nextBtn->gameObject(), [&] { frame(); }));
        ASSERT_TRUE(runUntil([&] { return world.sceneName() == scene::Loading; }, 120)) << "NEXT did not go on";
        loadingFrame = world.time().frameCount;
    }
    if (!whole) return;

    // After 8-10: the all clear keeps the whole game's time as the speed run, starts the record over at 1-1
    // and shows the ending.
    ASSERT_TRUE(saw("all clear"));
    EXPECT_NEAR(user.LoadClearTime(), totalTime, 0.8f);
    EXPECT_NEAR(user.LoadBestTime(), user.LoadClearTime(), 1e-3f);
    EXPECT_EQ(user.LoadCurrentWorld(), 1);
    EXPECT_EQ(user.LoadCurrentLevel(), 1);
    EXPECT_FLOAT_EQ(user.LoadTotalTime(), 0);
    ASSERT_TRUE(runUntil([&] { return world.sceneName() == scene::Ending; }, 900)) << "the ending never came";
}

}  // namespace
}  // namespace hl::test
