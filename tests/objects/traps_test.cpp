// Traps: the swinging hazard, the crumbling row, the fire jet, the wooden platform that gives way, the
// bouncing ball and the vanishing platform.

#include "frame/random.h"
#include "game/messages.h"
#include "game/pause_broadcast.h"
#include "objects/object10.h"
#include "objects/object13.h"
#include "objects/object14.h"
#include "objects/object16.h"
#include "objects/object7.h"
#include "objects/object9.h"
#include "objects/stage_rules.h"
#include "objects/stage_objects_fixture.h"

namespace hl::test {
namespace {

// Drives one trap at a time in the headless stage, at 50 steps a second, and checks what it does
// to the player and to itself. A test puts a trap or its bare script into the world, places a
// player by position and tag, runs steps, and then reads the script's fields, the object's
// transform or layer, and the messages the world heard. The tag decides whether a hit kills:
// "Player" dies, "UNDEAD" is spared. Tests that loop over cases destroy their objects at the end
// of each round, so that the next case starts on an empty stage.
struct Traps : StageObjects {};

TEST_F(Traps, TheSwingingHazardSpeedsUpTowardItsLowPointAndCoastsThroughIt) {
    struct Case {
        float angle;
        float change;  // of v0 in one physics step
    };
    // Below 180 degrees the speed falls by one, above it rises by one, and at exactly 180 it
    // stays. Each case has a new object, so v0 read after one step is the change itself.
    for (const Case c : {Case{45, -1}, Case{300, 1}, Case{180, 0}, Case{90, -1}, Case{270, 1}}) {
        SCOPED_TRACE(c.angle);
        GameObject& go = world.createObject("hazard");
        go.transform().setLocalEulerZ(c.angle);
        auto& o = *go.addComponent<Object7>();
        step();
        EXPECT_FLOAT_EQ(o.v0, c.change);
        world.destroy(go);
    }
}

TEST_F(Traps, TheSwingingHazardKillsOnlyAPlayerThatIsNotBlinking) {
    for (const char* tag : {"Player", "UNDEAD"}) {
        SCOPED_TRACE(tag);
        // The ball passes the bottom of its swing, three tiles below the pivot, within a second.
        GameObject& hazard = *spawn(tmpl::swing_hazard, {0, 1.2f, 0});
        // A tile is 0.32 wide, so three tiles are 0.96 and the player waits at y = 0.24, where the
        // ball comes lowest.
        player({0, 1.2f - 0.96f});
        playerBody->gameObject().setTag(tag);
        bool passed = false;
        // At most 150 steps, or 3 seconds; the loop ends early once the swing is within 10 degrees
        // of straight down.
        for (int i = 0; i < 150 && !passed; ++i) {
            step();
            passed = std::abs(stage::Degrees360(hazard.transform().eulerZ()) - 180) < 10;
        }
        step(10);
        // Without this check the UNDEAD case would also pass if the ball had not yet come down to
        // the player.
        EXPECT_TRUE(passed);
        EXPECT_EQ(heard(), std::string(tag) == "Player" ? std::vector<std::string>{"PlayerDead(0)"}
                                                        : std::vector<std::string>{});
        world.destroy(playerBody->gameObject());
        world.destroy(hazard);
        step();
    }
}

TEST_F(Traps, TheFireJetBurnsAfterItsDelayThenEveryStoppingTimeAndKillsOnce) {
    auto& jet = spawnScript<Object10>(tmpl::fire_jet, {0, 0.16f, 0});
    // The first jet is due at 2 + 4 = 6 seconds, so the checks stand on both sides of it, at 5.9
    // and 6.1 seconds.
    jet.start_time = 2;
    jet.stoppingTime = 4;
    player({0, 0.5f});  // standing in the flame's way from the start
    seconds(5.9f);
    EXPECT_FALSE(jet.isFire);
    EXPECT_TRUE(heard().empty());  // between jets it is harmless
    seconds(0.2f);
    EXPECT_TRUE(jet.isFire);
    step(3);
    EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(1)"});
    EXPECT_TRUE(jet.isDead);
    EXPECT_EQ(activeNamed(tmpl::fx_explosion), 1);
    // Longer than the 4 seconds between jets, with the player still in place, so a second kill
    // would show up in the count.
    seconds(5);
    EXPECT_EQ(heard().size(), 1u);  // frozen after its kill
}

TEST_F(Traps, TheFireJetSparesABlinkingPlayerAndIsHarmlessOnceTheStageStops) {
    auto& jet = spawnScript<Object10>(tmpl::fire_jet, {0, 0.16f, 0});
    jet.stoppingTime = 1;
    player({0, 0.5f});
    playerBody->gameObject().setTag(tag::UNDEAD);
    seconds(1.2f);
    // The player must already stand in a burning flame here, or the silence checked next would
    // prove nothing.
    ASSERT_TRUE(jet.isFire);
    EXPECT_TRUE(heard().empty());
    // The tag changes and the broadcast goes out with no step between them, so the player is not
    // open to a kill while the jet is still live.
    playerBody->gameObject().setTag(tag::Player);
    PauseBroadcast(world);  // the game over's broadcast: "PauseEnemy"
    seconds(1.2f);
    EXPECT_TRUE(jet.isFire);  // it keeps burning
    EXPECT_TRUE(heard().empty());
}

TEST_F(Traps, TheWoodenPlatformGivesWayOnlyWhenLandedOn) {
    struct Case {
        const char* what;
        Vec2 at, velocity;
        bool gives;
    };
    for (const Case c : {Case{"landed on", {0, 1.2f}, {0, -2}, true}, Case{"from the side", {-0.55f, 0.92f}, {2, 0}, false},
                         Case{"from below", {0, 0.6f}, {0, 2}, false}}) {
        SCOPED_TRACE(c.what);
        GameObject& root = *spawn(tmpl::wood_platform, {0, 1, 0});
        auto& o = *root.getComponent<Object13>();
        step();
        player(c.at, c.velocity);
        // Ten steps are 0.2 seconds, in which a speed of 2 covers about 0.4 units, enough to reach
        // the platform in each case.
        step(10);
        // isFirst turns false at the landing that sets the platform off.
        EXPECT_EQ(!o.isFirst, c.gives);
        EXPECT_EQ(root.layer(), c.gives ? Layers::UsedObject : Layers::Tile);
        // The player goes before the longer wait, as one that came from the side or from below
        // could otherwise still land on top later.
        world.destroy(playerBody->gameObject());
        seconds(1.0f);
        EXPECT_EQ(y(root) < 0.95f, c.gives);  // falling by now
        seconds(2.6f);
        EXPECT_EQ(root.activeSelf(), !c.gives);
        world.destroy(root);
        step();
    }
}

TEST_F(Traps, TheBallTurnsAtWhatItsFirstProbeMeetsAndKillsOnlyAPlayer) {
    // A probe above and one to the right touch at once: only the vertical way turns.
    GameObject& wall = world.createObject("corner");
    wall.setLayer(Layers::Tile);
    wall.transform().setPosition({0.2f, 0.2f});
    // The box reaches from 0.05 to 0.35 on both axes, so its nearest corner lies up and to the
    // right of the ball at the origin.
    wall.addComponent<BoxCollider2D>()->size = {0.3f, 0.3f};
    auto& ball = spawnScript<Object14>(tmpl::bounce_ball, {0.0f, 0.0f, 0});
    step();
    EXPECT_EQ(ball.y_direction, -1);
    EXPECT_EQ(ball.x_direction, 1);
    world.destroy(wall);
    world.destroy(ball.gameObject());

    for (const char* tag : {"UNDEAD", "Player"}) {
        SCOPED_TRACE(tag);
        auto& b = spawnScript<Object14>(tmpl::bounce_ball, {-0.6f, 0.5f, 0});
        // The player is 0.6 to the right of the ball and 0.6 above it, which is the way the ball
        // sets out.
        player({0, 1.1f});
        playerBody->gameObject().setTag(tag);
        seconds(1);
        EXPECT_EQ(heard().size(), std::string(tag) == "Player" ? 1u : 0u);
        world.destroy(playerBody->gameObject());
        world.destroy(b.gameObject());
        step();
    }
}

TEST_F(Traps, TheBallBouncesBetweenFloorAndCeilingAndStopsAtTheGameOver) {
    ground();
    GameObject& ceiling = world.createObject("ceiling");
    ceiling.setLayer(Layers::Tile);
    ceiling.transform().setPosition({0, 1.5f});
    ceiling.addComponent<BoxCollider2D>()->size = {40, 0.2f};
    auto& ball = spawnScript<Object14>(tmpl::bounce_ball, {0, 0.5f, 0});
    // Both start outside the range the ball can reach, so the first step replaces them.
    float low = 9, high = -9;
    for (int i = 0; i < 200; ++i) {
        step();
        low = std::min(low, y(ball.gameObject()));
        high = std::max(high, y(ball.gameObject()));
    }
    EXPECT_NEAR(low, 0.13f, 0.04f);  // it turns where its probes meet floor and ceiling
    // The ceiling's underside is at 1.5 - 0.1 = 1.4, and the ball turns 0.13 short of it, at 1.27.
    EXPECT_NEAR(high, 1.4f - 0.13f, 0.04f);
    PauseBroadcast(world);
    const Vec3 at = ball.transform().position();
    step(20);
    EXPECT_EQ(ball.transform().position(), at);
}

TEST_F(Traps, TheVanishingPlatformIsAwayForOneSecondOfEachFourAndItsRiderFalls) {
    GameObject& root = *spawn(tmpl::vanish_platform, {0, 1, 0});
    auto& o = *root.getComponent<Object16>();
    step();
    player({0, 1.2f}, {}, true);
    seconds(1.5f);
    EXPECT_NEAR(y(playerBody->gameObject()), 1.15f, 0.03f);  // standing on it
    EXPECT_EQ(o.sprite->sprite, Object16::kWarning);
    seconds(0.6f);  // 2.1 s
    // The platform vanishes by being moved to another height, so its position tells whether it is
    // away.
    EXPECT_FLOAT_EQ(y(root), Object16::kAwayHeight);
    seconds(0.8f);  // 2.9 s
    // Checked just before the platform returns at 3 seconds, when the rider has had most of a
    // second to fall.
    EXPECT_LT(y(playerBody->gameObject()), 0.6f);
    seconds(0.2f);  // 3.1 s
    EXPECT_FLOAT_EQ(y(root), 1.0f);
    seconds(1.0f);  // 4.1 s: a new cycle
    EXPECT_EQ(o.sprite->sprite, Object16::kShown);
}

TEST_F(Traps, ARowWithNoPiecesCrumblesNothingAndSaysNothing) {
    GameObject& go = world.createObject("row");
    auto& o = *go.addComponent<Object9>();
    go.setActive(true);
    step();
    o.activate = true;
    framesAt(60, 300);
    // After 300 frames at 60 a second, or 5 seconds, the number is still -1: no piece was picked
    // from the empty row.
    EXPECT_EQ(o.random_number, -1);
}

}  // namespace
}  // namespace hl::test
