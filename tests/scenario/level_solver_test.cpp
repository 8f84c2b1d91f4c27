// The solver on small levels written for the case: it clears a level with a pit, a walker and coins, its
// route clears the level again through the game's own replay path, and its figures say what the route met;
// a level that cannot be cleared ends in "no route found" with how far the best try got.

#include "app/level_solver.h"

#include "scenario/scenario_fixture.h"

namespace hl::test {
namespace {

// Two rows of ground, `row2` standing on it, the flag at the end.
std::string Level(const std::string& legend, const std::string& row2, const std::string& ground, int flagAt) {
    return "world 1\nlevel 1\nstart 2,2\nlegend\n" + legend + "end\ngrid\n" + row2 + "\n" + ground + "\n" +
           ground + "\nend\nobjects\n  flag at " + std::to_string(flagAt) + ",2 pivot=bottom\nend\n";
}

SolveSettings Small() {
    SolveSettings s;
    s.assets = SourceDir() + "/assets";
    s.beamWidth = 4;  // the levels here are short and open: a narrow beam keeps the test quick
    return s;
}

TEST_F(Scenario, TheSolverClearsALevelWithAPitAndAWalkerAndItsRouteReplays) {
    //                           pit        walker    flag
    std::string ground = "########...###############";
    useLevels({{"1-1", Level("  o coin\n  e enemy_walker pivot=bottom\n", "....o.o.......o...e.......", ground, 24)}});
    const SolveResult r = SolveLevel(Small());
    ASSERT_TRUE(r.cleared) << r.message;
    const LevelMetrics& m = r.metrics;
    EXPECT_EQ(m.pits, 1);
    EXPECT_EQ(m.enemies, 1);
    EXPECT_GE(m.jumps, 1);
    EXPECT_EQ(m.coinsInLevel, 3);
    EXPECT_LE(m.coinsTaken, 3);
    EXPECT_GT(m.clockUsed, 0);
    EXPECT_GE(m.presses, m.jumps > 0 ? 1 : 0);
    EXPECT_GE(m.window, 1);
    EXPECT_LE(m.window, 2 * kWindowReach + 1);
    const std::string figures = FormatMetrics(m);
    EXPECT_NE(figures.find("hazards passed: 2 (1 pits, 1 enemies, 0 shots)"), std::string::npos) << figures;

    // The written route clears the level the way `--replay` plays it, from the loading screen on.
    GameEvents::setSink([this](const std::string& e) { events.push_back(e); });
    ResetRunState();
    KeyValueStore::shared().DeleteAll();
    user.Init();
    Random::seed(1);
    open(1, 1);
    input->play(r.route);
    ASSERT_TRUE(runUntil([&] { return saw("stage clear"); }, int(r.route.steps.back().frame) + 600))
        << "the route did not clear on replay:\n" << r.route.format();
    EXPECT_FALSE(saw("life lost"));
}

TEST_F(Scenario, ALevelThatCannotBeClearedEndsInNoRouteFoundWithHowFarItGot) {
    // A pit ten tiles wide: no jump crosses it, and every try ends in it.
    useLevels({{"1-1", Level("", "", "#########..........########", 25)}});
    SolveSettings s = Small();
    s.stepBacks = 1;
    const SolveResult r = SolveLevel(s);
    ASSERT_FALSE(r.cleared);
    EXPECT_TRUE(r.route.steps.empty());
    EXPECT_NE(r.message.find("no route found: every way on lost a life"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("of the flag's 8.16"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("fell out of the level"), std::string::npos) << r.message;
    // The best try jumped from the edge and came down in the pit, short of the far side at x 6.08.
    EXPECT_GT(r.bestX, 4.0f);
    EXPECT_LT(r.bestX, 6.08f);
}

TEST_F(Scenario, ALevelWithoutAFlagIsNotSearched) {
    useLevels({{"1-1", "world 1\nlevel 1\nstart 2,2\ngrid\n..........\n##########\nend\n"}});
    const SolveResult r = SolveLevel(Small());
    EXPECT_FALSE(r.cleared);
    // The level is refused as it is built, and the solver passes the reason on with where it was found.
    EXPECT_TRUE(r.message.starts_with("level 1-1 never started")) << r.message;
    EXPECT_NE(r.message.find("1-1.level:1:1: the level has no 'flag'"), std::string::npos) << r.message;
    EXPECT_EQ(r.tries, 0);
}

// The solver's own test levels (tests/scenario/levels) keep the routes it wrote for them: walkers on open
// ground and on a platform, and shooters whose shots fly at the runner's height.
class SolvedTestLevels : public Scenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(SolvedTestLevels, TheWrittenRouteClears) {
    const std::string dir = SourceDir() + "/tests/scenario/levels/" + GetParam();
    InputTimeline route;
    std::vector<std::string> bad;
    ASSERT_TRUE(InputTimeline::load(dir + "/1-1.run", route, bad));
    EXPECT_TRUE(bad.empty());
    LevelFiles::setFolder(dir);
    open(1, 1);
    input->play(route);
    ASSERT_TRUE(runUntil([&] { return saw("stage clear"); }, int(route.steps.back().frame) + 600));
    EXPECT_FALSE(saw("life lost"));
}

INSTANTIATE_TEST_SUITE_P(Levels, SolvedTestLevels, ::testing::Values("walkers", "shots"));

}  // namespace
}  // namespace hl::test
