// Running, braking, turning and the speed caps of the runner, and the foot casts.

#include <cmath>

#include "player_fixture.h"

namespace hl::test {

TEST_F(PlayerTest, HoldingRightAcceleratesByTheRunningForceUpToTheCap) {
    start();
    press("right");
    frames(1);
    // Mass 1 and no friction: one 0.02 s step of force 3.8.
    EXPECT_NEAR(rb->velocity().x, 3.8f * 0.02f, 1e-3f);
    EXPECT_FLOAT_EQ(player->f_speed, 3.8f);
    EXPECT_EQ(player->direction, 1);
    EXPECT_FLOAT_EQ(player->player_sprite->transform().localScale().x, 1.0f);
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        top = std::max(top, rb->velocity().x);
    }
    EXPECT_NEAR(rb->velocity().x, 2.0f, 0.08f);
    EXPECT_LE(top, 2.0f + 3.8f * 0.02f + 1e-4f);  // at most one step's force past the cap, cut next step
    EXPECT_FALSE(player->b_isJumping);
}

TEST_F(PlayerTest, WithNoControlHeldItBrakesThenStopsExactly) {
    start();
    rb->setVelocity({1.0f, 0});
    frames(1);
    EXPECT_FLOAT_EQ(player->f_speed, -3.8f * 0.3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f - 1.14f * 0.02f, 1e-3f);
    seconds(1.2f);
    EXPECT_EQ(rb->velocity().x, 0.0f);
    EXPECT_EQ(player->f_speed, 0.0f);

    rb->setVelocity({-0.5f, 0});
    frames(1);
    EXPECT_FLOAT_EQ(player->f_speed, 3.8f * 0.3f);
}

TEST_F(PlayerTest, ASpeedAboveTheCapFromOutsideIsCutAtTheNextStep) {
    start();
    rb->setVelocity({3.0f, 0});
    frames(1);
    // Capped to 2 first, then braked for one step.
    EXPECT_NEAR(rb->velocity().x, 2.0f - 1.14f * 0.02f, 1e-3f);
}

TEST_F(PlayerTest, TheLimitRuleLetsAPushBackTowardTheRangeThrough) {
    start();
    press("right");
    frames(1);
    rb->setVelocity({-2.5f, 0});  // flung left faster than the cap while right is held
    frames(1);
    EXPECT_NEAR(rb->velocity().x, -2.0f + 3.8f * 0.02f, 1e-3f);

    // At exactly the cap and pushing further out, nothing is added.
    rb->setVelocity({2.0f, 0});
    frames(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
}

TEST_F(PlayerTest, PressingLeftWhileRunningRightTurnsAndSkids) {
    start();
    press("right");
    seconds(1.0f);
    press("left");  // a new press of left lets go of right in the rules
    EXPECT_FALSE(player->isClickRight);
    frames(3);
    EXPECT_EQ(player->direction, -1);
    EXPECT_FLOAT_EQ(player->player_sprite->transform().localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(player->f_speed, -3.8f);
    EXPECT_GT(rb->velocity().x, 0.4f);
    EXPECT_EQ(clip(), "player_stopping");
    seconds(1.0f);
    EXPECT_LT(rb->velocity().x, -0.7f);
    EXPECT_EQ(clip(), "player_speedrun");
}

TEST_F(PlayerTest, ClipChoiceOnTheGround) {
    start();
    EXPECT_EQ(clip(), "player_stop");
    press("right");
    frames(3);  // slow: boost
    EXPECT_EQ(clip(), "player_boost");
    seconds(0.5f);  // above 0.7: speed run
    EXPECT_EQ(clip(), "player_speedrun");
}

TEST_F(PlayerTest, WalkingOffALedgeCountsAsAJumpAndTheAirForceIsSmaller) {
    ground->transform().setPosition({-4.5f, 0.16f});
    ground->size = {11, 0.32f};  // ends at x = 1
    start();
    press("right");
    bool left = false;
    for (int i = 0; i < 200 && !left; ++i) {
        frames(1);
        left = player->b_isJumping;
    }
    ASSERT_TRUE(left) << "the runner never left the ledge";
    EXPECT_GT(pos().x, 0.9f);
    frames(1);
    EXPECT_FLOAT_EQ(player->f_speed, 3.8f * 0.8f);
    EXPECT_FALSE(player->isOnceJump);
}

TEST_F(PlayerTest, GroundIsOnlyWhatTheMaskNamesAndNeverATriggerArea) {
    struct Case {
        const char* what;
        int layer;
        bool trigger;
        bool grounded;
    };
    const Case cases[] = {
        {"tiles", Layers::Tile, false, true},
        {"used boxes", Layers::UsedObject, false, true},
        {"an enemy", Layers::Enemy, false, false},
        {"a coin on a ground layer", Layers::Default, true, false},
    };
    start();
    ground->gameObject().setActive(false);
    for (const Case& c : cases) {
        BoxCollider2D& floor = staticBox("floor", {pos().x, 0.16f}, {2, 0.32f}, c.layer);
        floor.isTrigger = c.trigger;
        frames(1);
        EXPECT_EQ(player->grounded, c.grounded) << c.what;
        EXPECT_EQ(player->b_isJumping, !c.grounded) << c.what;  // no ground under the feet counts as a jump
        world.destroy(floor.gameObject());
        rb->setVelocity({0, 0});
        playerGo->transform().setPosition({pos().x, 0.32f, 0});
        player->b_isJumping = false;
    }
}

}  // namespace hl::test
