// Take-off, variable jump height, holding jump through a landing, presses in the air, taps between steps,
// and the fall cap.

#include <cmath>

#include "player_fixture.h"

namespace hl::test {
namespace {

/// Highest feet height reached from now until the runner is back on the ground.
float apex(PlayerTest& t, World& w, GameObject& player, Player& p, int maxFrames = 300) {
    float top = player.transform().position().y;
    bool airborne = false;
    for (int i = 0; i < maxFrames; ++i) {
        w.frames(1, 0.02f);
        top = std::max(top, player.transform().position().y);
        if (p.b_isJumping) airborne = true;
        if (airborne && !p.b_isJumping) break;
    }
    (void)t;
    return top;
}

}  // namespace

TEST_F(PlayerTest, JumpTakesOffAtThreeWithTheJumpSound) {
    start();
    press("jump");
    EXPECT_TRUE(player->isPressJump);
    frames(1);
    EXPECT_NEAR(rb->velocity().y, 3.0f - 4.0f * 0.02f, 1e-3f);  // set to 3, then one step of gravity
    EXPECT_FALSE(player->isPressJump);
    EXPECT_TRUE(soundPlayed("snd_jump"));
    frames(3);
    EXPECT_TRUE(player->b_isJumping);
    frames(8);
    EXPECT_EQ(clip(), "player_jump");
}

TEST_F(PlayerTest, ReleasingJumpEarlyGivesALowerJump) {
    start();
    const float floor = pos().y;
    press("jump");
    const float held = apex(*this, world, *playerGo, *player) - floor;
    release("jump");
    settle();

    press("jump");
    frames(5);
    release("jump");
    const float cut = apex(*this, world, *playerGo, *player) - floor;
    // Held: v^2 / 2g = 9 / 8 (the extra pull only works on the way down).
    EXPECT_NEAR(held, 1.125f, 0.1f);
    EXPECT_LT(cut, held * 0.6f);
}

TEST_F(PlayerTest, HoldingJumpThroughALandingDoesNotJumpAgain) {
    start();
    press("jump");
    apex(*this, world, *playerGo, *player);  // up and down, still held
    frames(2);
    EXPECT_TRUE(player->b_isJumping);
    EXPECT_TRUE(player->isOnceJump);
    EXPECT_EQ(clip(), "player_stop");  // ground clips while landed with jump held
    const float y = pos().y;
    frames(30);
    EXPECT_NEAR(pos().y, y, 0.01f);

    release("jump");
    frames(1);
    EXPECT_FALSE(player->b_isJumping);
    EXPECT_FALSE(player->isOnceJump);
    press("jump");
    frames(10);
    EXPECT_GT(pos().y, y + 0.2f);
}

TEST_F(PlayerTest, APressInTheAirStillHeldAtTouchDownTakesOffAtOnce) {
    start();
    press("jump");
    frames(2);
    release("jump");
    // Falling now; press again high above the ground: nothing happens in the air.
    while (rb->velocity().y > -0.5f) frames(1);
    press("jump");
    frames(1);
    EXPECT_LT(rb->velocity().y, 0.0f);
    EXPECT_TRUE(player->isPressJump);
    bool tookOff = false;
    for (int i = 0; i < 100 && !tookOff; ++i) {
        frames(1);
        tookOff = rb->velocity().y > 2.5f;
    }
    EXPECT_TRUE(tookOff);
}

TEST_F(PlayerTest, ATapBetweenTwoStepsDoesNotJump) {
    start();
    press("jump");
    release("jump");
    frames(5);
    EXPECT_FALSE(player->b_isJumping);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
}

TEST_F(PlayerTest, TheFallIsCappedAtTwoAndTheExtraPullActsOnlyInTheEarlyFall) {
    start();
    playerGo->transform().setPosition({0.48f, 3.0f, 0});
    frames(1);
    press("jump");  // held in the air: extra pull between -0.2 and -1.5 only
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lowest = std::min(lowest, rb->velocity().y);
    }
    // The cap holds the fall at 2 at the start of every step; one step of gravity may pass it.
    EXPECT_GE(lowest, -2.0f - 4.0f * 0.02f - 1e-3f);
    EXPECT_EQ(clip(), "player_jump_down");
}

}  // namespace hl::test
