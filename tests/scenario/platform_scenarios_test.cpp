// Riding the moving platforms as a player does: landing on one, being carried, walking off it or across
// onto the next, and the pause holding every one of them still. Driven through the on-screen controls.

#include "scenario/scenario_fixture.h"

namespace hl::test {
namespace {

// Flat ground 40 cells long with `objects` placed on it; the runner starts in `start`. Its flag stands behind
// the wall at the left end, where no run reaches it.
std::string GroundLevel(const std::string& start, const std::string& objects, int pitFrom = -1,
                        int pitTo = -1) {
    std::string ground(40, '#');
    if (pitFrom >= 0) ground.replace(size_t(pitFrom), size_t(pitTo - pitFrom), size_t(pitTo - pitFrom), '.');
    return "world 1\nlevel 1\nstart " + start + "\ngrid\n" + std::string(40, '.') + "\n" + ground + "\n" +
           ground + "\nend\nobjects\n  flag at -6,2 pivot=bottom\n" + objects + "end\n";
}

GameObject* ParentOf(const GameObject* go) {
    Transform* p = go ? go->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

struct PlatformScenario : Scenario {
    /// Opens the level and notes where the level's frame keeps the runner before anything carries it.
    void startOnPlatforms(int w, int l) {
        open(w, l);
        ASSERT_TRUE(runUntil([&] { return playerObject() != nullptr; }, 120));
        home = ParentOf(playerObject());
        ASSERT_TRUE(runUntil([&] { return mgr() && mgr()->playing(); }, 600));
    }
    GameObject* home = nullptr;
};

TEST_F(PlatformScenario, TheRunnerRidesEachCarrierItLandsOnAndLeavesItByWalkingOff) {
    struct Case {
        const char* templ;
        const char* placed;  // one line of the objects list
    };
    const std::vector<Case> cases = {
        {"platform_swing", "  platform_swing at 4,3 vertical_mode=false high_bound=0.3 low_bound=0.3\n"},
        {"platform_track",
         "  platform_track at 5,3.5 w_distance=0.3 h_distance=0.15 speed=0.4 isDelay=false\n"},
        {"platform_roller", "  platform_roller at 4,3\n"},
        {"pressure_plate", "  pressure_plate at 4,2 pivot=bottom obj=door\n"},
        {"platform_slide", "  platform_slide at 4,3 x_speed=0.3 x_distance=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        events.clear();
        useLevels({{"1-1", GroundLevel("4,5", std::string(c.placed) + "  moving_wall at 20,3 name=door\n")}});
        startOnPlatforms(1, 1);
        GameObject* carrier = world.find(c.templ);
        ASSERT_NE(carrier, nullptr);
        ASSERT_TRUE(runUntil([&] { return ParentOf(playerObject()) == carrier; }, 120)) << "never carried";
        frames(60);
        EXPECT_EQ(ParentOf(playerObject()), carrier) << "dropped while standing still on it";
        play({{1, true, "right"}, {90, false, "right"}});
        frames(100);
        EXPECT_EQ(ParentOf(playerObject()), home) << "still held after walking off";
        EXPECT_EQ(playerObject()->transform().eulerZ(), 0.0f);
        EXPECT_GT(playerObject()->transform().position().x, carrier->transform().position().x + 0.4f);
        EXPECT_FALSE(saw("life lost"));
    }
}

TEST_F(PlatformScenario, RunningFromOneCarrierOntoTheNextKeepsTheRide) {
    // Two platforms over a pit, end to end; the runner starts on the first and runs across both.
    useLevels({{"1-1", GroundLevel("3,5",
                                   "  platform_swing at 3,3 x_speed=0 name=first\n"
                                   "  platform_track at 5,3 speed=0 name=second\n",
                                   1, 8)}});
    startOnPlatforms(1, 1);
    GameObject* first = world.find("first");
    GameObject* second = world.find("second");
    ASSERT_TRUE(runUntil([&] { return ParentOf(playerObject()) == first; }, 120));
    play({{1, true, "right"}});
    ASSERT_TRUE(runUntil([&] { return ParentOf(playerObject()) == second; }, 120))
        << "the second never took over";
    // The first platform's contact ends after the second took the runner: the ride goes on.
    frames(6);
    EXPECT_EQ(ParentOf(playerObject()), second);
    ASSERT_TRUE(runUntil([&] { return playerObject()->transform().position().x > 8 * 0.32f + 0.2f; }, 200));
    frames(10);
    EXPECT_EQ(ParentOf(playerObject()), home);
    EXPECT_FALSE(saw("life lost"));
}

TEST_F(Scenario, ThePauseHoldsEveryPlatformOfTheFamilyStill) {
    LevelFiles::setFolder(SourceDir() + "/tests/scenario/levels");
    startPlaying(3, 1);
    frames(90);
    std::vector<std::pair<GameObject*, Vec3>> moving;
    for (const char* name :
         {"platform_swing", "platform_track", "platform_wheel", "platform_pendulum", "firebar"}) {
        GameObject* go = world.find(name);
        ASSERT_NE(go, nullptr) << name;
        const Vec3 p = go->transform().position();
        moving.emplace_back(go, Vec3{p.x, p.y, go->transform().eulerZ()});
    }
    play({{1, true, "pause"}, {2, false, "pause"}});
    frames(3);
    ASSERT_TRUE(shown(mgr()->pausePanel));
    for (auto& [go, at] : moving) {
        const Vec3 p = go->transform().position();
        at = {p.x, p.y, go->transform().eulerZ()};
    }
    frames(120);
    for (const auto& [go, at] : moving) {
        SCOPED_TRACE(go->name());
        EXPECT_EQ(go->transform().position().x, at.x);
        EXPECT_EQ(go->transform().position().y, at.y);
        EXPECT_EQ(go->transform().eulerZ(), at.z);
    }
}

}  // namespace
}  // namespace hl::test
