// The water levels: which player a level gets, and the swimmer as a player meets it through the on-screen
// controls: the steady rise and the slow sink, its speeds on the sea floor and in the water, its bubbles,
// and its death.

#include <cstdio>
#include <fstream>

#include "app/player_trace.h"
#include "enemies/shot_templates.h"
#include "platform/physics/physics2d.h"
#include "player/player_water.h"
#include "scenario/scenario_fixture.h"

namespace hl::test {
namespace {

// A level of flat sea floor two rows deep, the swimmer starting on it at cell 3. Its flag (every level has
// one) stands behind the wall at the level's left end, where no swim reaches it.
std::string SeaLevel(int world, int level, const std::string& header, const std::string& objects = "") {
    return "world " + std::to_string(world) + "\nlevel " + std::to_string(level) + "\n" + header +
           "start 3,2\ngrid\n" + std::string(80, '#') + "\n" + std::string(80, '#') +
           "\nend\nobjects\n  flag at -6,2 pivot=bottom\n" + objects + "end\n";
}

struct Swimmer : Scenario {
    PlayerWater* swimmer() const {
        GameObject* p = playerObject();
        return p ? p->getComponent<PlayerWater>() : nullptr;
    }
    void startSwimming(const std::string& header = "water true\n", const std::string& objects = "") {
        useLevels({{"1-1", SeaLevel(1, 1, header, objects)}});
        startPlaying(1, 1);
        ASSERT_NE(swimmer(), nullptr) << "the water level has no swimmer";
        frames(30);  // settled on the sea floor
    }
    float y() const { return playerObject()->transform().position().y; }
    int bubbles() const {
        int n = 0;
        for (GameObject* go : world.allObjects())
            n += go->name() == "PlayerBubble" && go->activeInHierarchy();
        return n;
    }
};

TEST_F(Swimmer, TheLevelFileSaysWhoPlaysIt) {
    struct Case {
        int world, level;
        const char* header;
        bool swims;
    };
    for (const Case& c : {Case{1, 1, "water true\n", true}, Case{2, 4, "", true},
                          Case{2, 8, "water false\n", false}, Case{1, 2, "", false}}) {
        useLevels({{std::to_string(c.world) + "-" + std::to_string(c.level),
                    SeaLevel(c.world, c.level, c.header)}});
        startPlaying(c.world, c.level);
        EXPECT_EQ(swimmer() != nullptr, c.swims) << c.world << "-" << c.level << " " << c.header;
        EXPECT_EQ(playerObject()->getComponent<Player>() != nullptr, !c.swims);
        if (c.swims) {
            // The swimmer's frame has the two water layers only.
            ASSERT_NE(swimmer()->bg1.get(), nullptr);
            EXPECT_EQ(world.find("bgC"), nullptr);
        }
    }
}

TEST_F(Swimmer, HoldingJumpRisesSteadilyAndLettingGoSinksSlowly) {
    startSwimming();
    const float floor = y();
    play({{1, true, "jump"}, {60, false, "jump"}});
    // The rule sets 1.2 each step; the water's drag and pull take a little of it within the step.
    frames(3);
    EXPECT_NEAR(playerVelocity().y, 1.2f, 0.05f) << "from the sea floor at once";
    frames(50);
    EXPECT_NEAR(playerVelocity().y, 1.2f, 0.05f);
    EXPECT_GT(y(), floor + 0.6f);
    EXPECT_TRUE(swimmer()->b_isJumping);
    const float top = y();
    frames(120);  // let go: it sinks, never faster than about 1 unit/s
    EXPECT_LT(y(), top - 0.3f);
    EXPECT_LT(playerVelocity().y, -0.5f);
    EXPECT_GT(playerVelocity().y, -1.1f);
    ASSERT_TRUE(runUntil([&] { return !swimmer()->b_isJumping; }, 300)) << "it never came back down";
    EXPECT_NEAR(y(), floor, 0.03f);
}

TEST_F(Swimmer, WalkingOnTheFloorStopsAtHalfAUnitSwimmingAtOne) {
    startSwimming();
    play({{1, true, "right"}});
    frames(120);
    EXPECT_FALSE(swimmer()->b_isJumping);
    EXPECT_NEAR(playerVelocity().x, 0.5f, 0.08f);
    play({{1, true, "jump"}});
    frames(120);
    EXPECT_TRUE(swimmer()->b_isJumping);
    EXPECT_NEAR(playerVelocity().x, 1.0f, 0.1f);
    // Released, it drifts to a stop five times more gently than a runner brakes.
    play({{1, false, "right"}, {1, false, "jump"}});
    frames(30);
    EXPECT_GT(playerVelocity().x, 0.3f);
}

TEST_F(Swimmer, LeftWinsWhileBothDirectionsAreHeld) {
    startSwimming();
    play({{1, true, "left"}, {20, true, "right"}, {80, false, "left"}});
    frames(70);
    EXPECT_EQ(swimmer()->direction, -1);
    EXPECT_LT(playerVelocity().x, 0);
    frames(60);
    EXPECT_EQ(swimmer()->direction, 1);
}

TEST_F(Swimmer, EachNewStrokeLetsABubbleGoEvenWithSoundEffectsOff) {
    user.SetSound(0);
    startSwimming();
    ASSERT_FALSE(manager::isSound);
    play({{1, true, "jump"}, {20, false, "jump"}, {30, true, "jump"}, {50, false, "jump"}});
    frames(15);
    EXPECT_EQ(bubbles(), 1) << "a held control is one stroke";
    frames(30);
    EXPECT_EQ(bubbles(), 2);
    // The bubble rises from where the stroke began.
    GameObject* b = nullptr;
    for (GameObject* go : world.allObjects())
        if (go->name() == "PlayerBubble" && go->activeInHierarchy()) b = go;
    ASSERT_NE(b, nullptr);
    const float by = b->transform().position().y;
    frames(20);
    EXPECT_GT(b->transform().position().y, by + 0.1f);
}

TEST_F(Swimmer, TwoShotsKillItAndAHeldSwimDoesNotLiftTheBody) {
    // Two shots come along the sea floor, the first after the ready panel, the second once the heart's
    // blinking is over.
    startSwimming("water true\n", "  bullet at 30,2 destroy_time=12\n  bullet at 44,2 destroy_time=12\n");
    ASSERT_TRUE(runUntil([&] { return playerObject()->tag() == "UNDEAD"; }, 300)) << "the first shot missed";
    ASSERT_TRUE(runUntil([&] { return playerObject()->tag() == "Player"; }, 300));
    ASSERT_TRUE(runUntil([&] { return swimmer()->crash; }, 400)) << "the second shot never killed";
    // The stage hides the controls at the death, which lets a held one go; a binding that still swims
    // (anything that calls the handler by name) must not lift the dead body either.
    EXPECT_FALSE(swimmer()->isClickJump);
    world.sendMessage(*playerObject(), "OnPressJump");
    frames(60);  // the death's pause and its little leap
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_LT(playerVelocity().y, 1.1f) << "the held control lifts the dead body, frame " << i;
    }
    ASSERT_TRUE(runUntil([&] { return y() < 0; }, 600)) << "the dead swimmer never fell out of the view";
    ASSERT_TRUE(runUntil([&] { return saw("life lost"); }, 600));
    EXPECT_EQ(user.LoadTotalLife(), 9);
    // The death's own heavier fall is its body's: the world's gravity is as the level set it.
    EXPECT_EQ(Physics2D::gravity().y, Player::kGravity.y);
}

TEST_F(Swimmer, TheTraceFollowsTheSwimmer) {
    const std::string path = ::testing::TempDir() + "hl_swimmer_trace.csv";
    std::string error;
    world.addSubsystem(std::make_unique<PlayerTrace>(path, error));
    ASSERT_TRUE(error.empty()) << error;
    startSwimming();
    play({{1, true, "jump"}, {30, false, "jump"}});
    frames(20);
    std::fflush(nullptr);  // the trace writes through a buffered file
    std::ifstream in(path);
    std::string line, last;
    int swimming = 0;
    while (std::getline(in, line)) {
        last = line;
        // b_isJumping (swimming) is the 8th column, isClickJump the 13th.
        int comma = 0;
        size_t i = 0;
        for (; i < line.size() && comma < 7; ++i) comma += line[i] == ',';
        swimming += line.compare(i, 2, "1,") == 0;
    }
    EXPECT_GT(swimming, 5);
    EXPECT_NE(last.find(",Player,"), std::string::npos);
}

}  // namespace
}  // namespace hl::test
