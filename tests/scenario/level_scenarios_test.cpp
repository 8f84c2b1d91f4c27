// The road of a level as a player meets it: deaths, falls, the clock running out, stomps, the coin life, the
// pause, restarts and the end of a level, each in a small level written for the case, driven through the
// on-screen controls.

#include "scenario/scenario_fixture.h"

#include "player_input.h"

#include "platform/ui/button.h"
#include "platform/ui/ui_sprite.h"

namespace hl::test {
namespace {

// A level of flat ground `width` cells long, two rows deep, with `extra` rows of objects and options. Its
// flag (every level has one) stands behind the wall at the level's left end, where no run reaches it.
std::string FlatLevel(int level, const std::string& header, const std::string& legend,
                      const std::string& row2, const std::string& ground, const std::string& objects = "") {
    return "world 1\nlevel " + std::to_string(level) + "\n" + header + "legend\n" + legend + "end\ngrid\n" +
           row2 + "\n" + ground + "\n" + ground + "\nend\nobjects\n  flag at -6,2 pivot=bottom\n" + objects +
           "end\n";
}

const std::string kGround(60, '#');

TEST_F(Scenario, TheCameraNeverShowsPastTheLevelsEnds) {
    // The runner starts at the very left and runs into the wall at the right end: the view stays inside the
    // grid at both ends, and follows the runner in between.
    useLevels({{"1-1", FlatLevel(1, "start 1,2\n", "", std::string(60, '.'), kGround)}});
    startPlaying(1, 1);
    const Camera* cam = Camera::main(world);
    ASSERT_NE(cam, nullptr);
    const float levelEnd = 60 * kTileSize;
    EXPECT_NEAR(cam->viewBounds().xMin, 0.0f, 1e-4f) << "the start shows the void left of the level";
    play({{1, true, "right"}});
    float minLeft = 1e9f, maxRight = -1e9f;
    bool followed = false;
    for (int i = 0; i < 900; ++i) {
        frame();
        const Bounds v = cam->viewBounds();
        minLeft = std::min(minLeft, v.xMin);
        maxRight = std::max(maxRight, v.xMax);
        const float x = playerObject()->transform().position().x;
        if (x > 8 && x < 10) followed = followed || std::abs(cam->transform().position().x - (x + 0.4f)) < 0.3f;
    }
    EXPECT_GT(playerObject()->transform().position().x, levelEnd - 0.5f) << "the runner never reached the end";
    EXPECT_GE(minLeft, -1e-4f);
    EXPECT_LE(maxRight, levelEnd + 1e-4f);
    EXPECT_NEAR(maxRight, levelEnd, 0.05f);
    EXPECT_TRUE(followed) << "the camera did not follow the runner in the middle of the level";
}

TEST_F(Scenario, AWalkerBreaksTheHeartAndTheNextOneCostsALife) {
    useLevels({{"1-1", FlatLevel(1, "start 3,2\n", "  e enemy_walker pivot=bottom\n",
                                 std::string(10, '.') + "e" + std::string(25, '.') + "e", kGround)}});
    startPlaying(1, 1);
    play({{1, true, "right"}});
    ASSERT_TRUE(runUntil([&] { return playerObject()->tag() == "UNDEAD"; }, 900))
        << "the first walker never hit";
    // The heart on screen breaks, the runner blinks and is immune for 1.5 s: no life is lost yet.
    EXPECT_EQ(player()->heart_life, 1);
    ASSERT_NE(player()->heart_sprite.get(), nullptr);
    EXPECT_EQ(player()->heart_sprite->spriteName, "heart_break");  // the heart on the screen breaks
    EXPECT_FALSE(saw("life lost"));
    // Still blinking, the runner keeps running straight through the walker: nothing solid holds it back.
    const float hitAt = playerObject()->transform().position().x;
    ASSERT_TRUE(runUntil([&] { return playerObject()->tag() == "Player"; }, 200));
    EXPECT_GT(playerObject()->transform().position().x, hitAt + 1.0f) << "the walker pinned the blinking runner";
    EXPECT_EQ(player()->heart_life, 0);

    ASSERT_TRUE(runUntil([&] { return saw("life lost"); }, 1500))
        << "the second walker never killed; the runner is at " << playerObject()->transform().position().x
        << "; walkers at " << world.findWithTag("ENEMY").size() << "\n"
        << logText();
    EXPECT_TRUE(player()->crash);
    EXPECT_EQ(user.LoadTotalLife(), 9);
    // The panel waits until the runner's death leap has carried it out of the view.
    EXPECT_TRUE(runUntil([&] { return shown(mgr()->gameoverPanel); }, 600));
    EXPECT_LT(playerObject()->transform().position().y, 0.0f);
    EXPECT_EQ(count("life lost"), 1);
}

TEST_F(Scenario, FallingIntoAPitCostsALifeAndShowsTheGameOverPanel) {
    std::string ground = kGround;
    ground.replace(8, 6, "......");
    useLevels({{"1-1", FlatLevel(1, "start 3,2\n", "", std::string(60, '.'), ground)}});
    startPlaying(1, 1);
    play({{1, true, "right"}});
    ASSERT_TRUE(runUntil([&] { return saw("life lost"); }, 900));
    EXPECT_LT(playerObject()->transform().position().y, 0.0f);
    EXPECT_EQ(user.LoadTotalLife(), 9);
    EXPECT_TRUE(runUntil([&] { return shown(mgr()->gameoverPanel); }, 10));
    // The controls are gone with the panel up; the record keeps the level to play again.
    EXPECT_FALSE(shown(mgr()->left_obj));
    EXPECT_EQ(user.LoadCurrentLevel(), 1);

    // A second game over in the same level does nothing: no life, no second line, the panel stays. (The
    // fallen runner asks for one by itself too, once the stage has ended.)
    world.sendMessage(*world.find(objname::GameManager), msg::GameOver);
    world.sendMessage(*world.find(objname::GameManager), msg::SendGameOver);
    frames(400);
    EXPECT_EQ(user.LoadTotalLife(), 9);
    EXPECT_EQ(count("life lost"), 1);
    EXPECT_TRUE(shown(mgr()->gameoverPanel));
}

TEST_F(Scenario, TheClockRunsOutThenTheGameOverFollowsOnItsTimetable) {
    useLevels({{"1-1", FlatLevel(1, "time 3\nstart 3,2\n", "", std::string(60, '.'), kGround)}});
    startPlaying(1, 1);
    const double playStart = world.time().time;
    EXPECT_EQ(text(mgr()->timeLb2), "2");  // the first pass runs at once
    ASSERT_TRUE(runUntil([&] { return player()->isTimeout; }, 400));
    const double timedOut = world.time().time;
    EXPECT_NEAR(timedOut - playStart, 2.0, 0.05);  // two more passes of one second of game time
    EXPECT_EQ(text(mgr()->timeLb2), "0");
    ASSERT_TRUE(runUntil([&] { return saw("life lost"); }, 400));
    EXPECT_NEAR(world.time().time - timedOut, 2.0, 0.05);  // GameOver starts 2 s after the time-out
    const double over = world.time().time;
    frames(2);
    EXPECT_TRUE(shown(mgr()->gameoverPanel));  // on the next frame
    ASSERT_TRUE(runUntil([&] { return manager::state == manager::STATE::END; }, 400));
    EXPECT_NEAR(world.time().time - over, 3.0, 0.05);  // and 3 s later every sound stops
    EXPECT_EQ(user.LoadTotalLife(), 9);
}

TEST_F(Scenario, JumpingOntoAWalkerStompsItAndBouncesTheRunner) {
    useLevels({{"1-1", FlatLevel(1, "start 3,2\n", "  e enemy_walker pivot=bottom\n",
                                 std::string(9, '.') + "e", kGround)}});
    startPlaying(1, 1);
    GameObject* walker = world.find("enemy_walker");
    ASSERT_NE(walker, nullptr);
    // The walker comes at the runner, who jumps in place so as to come down on it.
    ASSERT_TRUE(runUntil(
        [&] { return walker->transform().position().x - playerObject()->transform().position().x < 0.55f; },
        900));
    play({{1, true, "jump"}, {60, false, "jump"}});
    float lowestVy = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            lowestVy = std::min(lowestVy, playerVelocity().y);
            return player()->isAttack;
        },
        300))
        << "no stomp";
    EXPECT_LT(lowestVy, -0.1f);           // it came down on the walker
    EXPECT_GT(playerVelocity().y, 1.5f);  // and is thrown up by the bounce
    EXPECT_EQ(player()->heart_life, 1);   // unharmed
    EXPECT_EQ(playerObject()->tag(), "Player");
    // The walker dies: it drops through the ground and is gone 3 s later.
    ASSERT_TRUE(runUntil([&] { return !walker->activeInHierarchy(); }, 300));
    EXPECT_FALSE(saw("life lost"));
}

TEST_F(Scenario, NinetyEightCoinsAndACoinBoxGiveALife) {
    user.SetCurrentMoney(98);
    useLevels({{"1-1", FlatLevel(1, "start 3,2\n", "", "", kGround, "  box_coin at 3,5\n")}});
    startPlaying(1, 1);
    EXPECT_EQ(text(mgr()->moneyLb2), "98");
    play({{1, true, "jump"}, {40, false, "jump"}});
    ASSERT_TRUE(runUntil([&] { return saw("extra life"); }, 300)) << "the box never paid";
    EXPECT_EQ(text(mgr()->moneyLb2), "0");
    EXPECT_TRUE(shown(mgr()->lifeObj));     // the extra-life popup
    EXPECT_EQ(user.LoadTotalLife(), 11);    // saved at once by the coin watcher
    EXPECT_EQ(text(mgr()->lifeLb2), "10");  // the loading panel's count stays as it was
}

TEST_F(Scenario, PauseFreezesTheClockAndTheRunnerAndResumeGoesOnAtTheLevelsPace) {
    useLevels({{"1-1", FlatLevel(1, "start 3,2\n", "", "", std::string(200, '#'))}});
    startPlaying(1, 1);
    play({{1, true, "right"}, {90, true, "pause"}, {91, false, "pause"}});
    frames(95);
    ASSERT_FLOAT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(shown(mgr()->pausePanel));
    const std::string clock = text(mgr()->timeLb2);
    const float x = playerObject()->transform().position().x;
    frames(180);  // three seconds of real time with right still held
    EXPECT_EQ(text(mgr()->timeLb2), clock);
    EXPECT_FLOAT_EQ(playerObject()->transform().position().x, x);

    mgr()->resumeBtn->onClick.fire(world);
    frame();
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.85f);
    EXPECT_FALSE(shown(mgr()->pausePanel));
    frames(150);
    EXPECT_NE(text(mgr()->timeLb2), clock);
    EXPECT_GT(playerObject()->transform().position().x, x + 0.5f);
}

TEST_F(Scenario, APauseKeyDuringTheReadyPanelOpensTheLevelPaused) {
    // Nothing on the ready panel can be pressed; Escape or P there used to be lost and the level ran on.
    struct Case {
        std::vector<Key> keys;
        bool paused;
    };
    for (const Case& c : {Case{{Key::Escape}, true}, Case{{Key::P}, true}, Case{{Key::Escape, Key::P}, false}}) {
        SCOPED_TRACE(c.keys.size());
        useLevels({{"1-1", FlatLevel(1, "start 3,2\n", "", "", kGround)}});
        open(1, 1);
        ASSERT_TRUE(runUntil([&] { return mgr() && shown(mgr()->loadingPanel); }, 120));
        frames(60);
        for (Key k : c.keys) PressKey(world, backend, k, [&] { frame(); });
        EXPECT_EQ(shown(mgr()->pauseSoonObj), c.paused) << "the panel does not say what the key did";
        EXPECT_FALSE(shown(mgr()->pausePanel));
        ASSERT_TRUE(runUntil([&] { return mgr()->playing(); }, 300));
        frame();
        EXPECT_EQ(shown(mgr()->pausePanel), c.paused);
        EXPECT_EQ(world.time().timeScale, c.paused ? 0.0f : 0.85f);
        if (c.paused) {
            // The same key goes on from there.
            PressKey(world, backend, Key::Escape, [&] { frame(); });
            EXPECT_FALSE(shown(mgr()->pausePanel));
            EXPECT_FLOAT_EQ(world.time().timeScale, 0.85f);
        }
    }
}

TEST_F(Scenario, RestartingFromThePauseCostsNoLife) {
    useLevels({{"1-1", FlatLevel(1, "start 3,2\n", "", "", kGround)}});
    startPlaying(1, 1);
    play({{10, true, "pause"}, {11, false, "pause"}});
    frames(15);
    ASSERT_TRUE(shown(mgr()->pausePanel));
    mgr()->restartBtn1->onClick.fire(world);
    ASSERT_TRUE(runUntil([&] { return count("scene loaded: 1-1") == 2; }, 300));
    ASSERT_TRUE(runUntil([&] { return mgr() && mgr()->playing(); }, 600));
    EXPECT_EQ(user.LoadTotalLife(), 10);
    EXPECT_EQ(text(mgr()->lifeLb2), "10");
    EXPECT_FALSE(saw("life lost"));
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.85f);
}

TEST_F(Scenario, ALevelThatDoesNotParseSaysSoOnScreenCostsNothingAndLeadsToTheMenu) {
    useLevels({{"1-1", "world 1\nlevel 1\ngrid\n#?#\nend\n"}});
    open(1, 1);
    ASSERT_TRUE(runUntil([&] { return world.find("LevelUnavailable") != nullptr; }, 200));
    EXPECT_TRUE(Log::contains("1-1.level:4:2: '?' is neither a tile"));
    EXPECT_EQ(text(world.find("LevelUnavailable/Title")->getComponent<Label>()), "LEVEL 1-1 CANNOT BE OPENED");
    EXPECT_NE(text(world.find("LevelUnavailable/Reason")->getComponent<Label>()).find("1-1.LEVEL:4:2"),
              std::string::npos);
    frames(120);
    EXPECT_FALSE(saw("level started"));
    EXPECT_EQ(user.LoadTotalLife(), 10);
    world.subsystem<InputSystem>()->press("back", 3);  // Escape, the pad's B, or a click on MENU
    frame();
    world.subsystem<InputSystem>()->release(3);
    ASSERT_TRUE(runUntil([&] { return world.sceneName() == "gamemenuscene"; }, 200));
}

// `--level 1-3` on a fresh save folder, then the game started normally: the title's first-start set-up must
// not run again over the record the level run wrote.
TEST_F(Scenario, ALevelStartedOnAFreshRecordKeepsItsProgressAtTheNextNormalStart) {
    KeyValueStore::shared().DeleteAll();
    Options o;
    o.level = "1-3";
    OpenFirstScene(world, o);
    ASSERT_TRUE(runUntil([&] { return saw("level started: 1-3"); }, 400));
    user.SetTotalLife(7);  // what the run made of the record

    world.loadSceneNow("mainmenu");
    frames(2);
    EXPECT_EQ(user.LoadCurrentWorld(), 1);
    EXPECT_EQ(user.LoadCurrentLevel(), 3);
    EXPECT_EQ(user.LoadTotalLife(), 7);
    EXPECT_EQ(user.LoadFirstRun(), 1);
}

}  // namespace
}  // namespace hl::test
