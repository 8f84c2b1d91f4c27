// Heart break, death, fall-out, the stomp window and bounce, time-out and arrival.

#include "game/effect_control.h"
#include "game/object_pool.h"
#include "game/tags.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/ui/tweens.h"
#include "player_fixture.h"

namespace hl::test {

TEST_F(PlayerTest, AHitBreaksTheHeartAndTheNextOneKills) {
    start();
    UISprite* heart = player->heart_sprite.get();
    ASSERT_NE(heart, nullptr);
    SpriteRenderer* body = player->player_sprite.get();

    world.sendMessage(*playerGo, msg::PlayerDead, false);
    EXPECT_TRUE(player->isDamage);
    EXPECT_EQ(playerGo->tag(), tag::UNDEAD);
    EXPECT_EQ(heart->spriteName, "heart_break");
    EXPECT_TRUE(soundPlayed("snd_damage"));
    frames(4);  // the clip tick shows the sleep clip while isDamage lasts
    EXPECT_EQ(clip(), "player_sleep");

    // Blinking: the renderer is off and on in turns of 0.05 s (three 0.02 s frames here).
    int shown = 0, hidden = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        (body->enabled() ? shown : hidden)++;
    }
    EXPECT_GT(shown, 8);
    EXPECT_GT(hidden, 8);
    EXPECT_FALSE(player->isDamage);  // cleared after eleven blinks
    seconds(0.7f);
    EXPECT_EQ(player->heart_life, 1);  // still blinking 1.4 s after the hit
    EXPECT_EQ(playerGo->tag(), tag::UNDEAD);

    seconds(0.6f);  // thirty blinks of at least 0.05 s are over
    EXPECT_EQ(player->heart_life, 0);
    EXPECT_EQ(playerGo->tag(), tag::Player);
    EXPECT_EQ(heart->alpha(), 0.0f);
    EXPECT_TRUE(body->enabled());
    EXPECT_FALSE(player->crash);
    EXPECT_EQ(probe->gameOver, 0);

    world.sendMessage(*playerGo, msg::PlayerDead, false);
    EXPECT_TRUE(player->crash);
    EXPECT_EQ(ManagerRunState::state, ManagerRunState::STATE::LOST);
    EXPECT_EQ(probe->gameOver, 1);
    world.sendMessage(*playerGo, msg::PlayerDead, false);  // a second death is ignored
    frames(1);
    EXPECT_EQ(probe->gameOver, 1);
    EXPECT_EQ(probe->sendGameOver, 0);
}

TEST_F(PlayerTest, DeathStopsTheRunnerPopsItUpAndLetsItFallThroughTheLevel) {
    start();
    player->heart_life = 0;
    // Riding a carrier at the time of death: the carrier does not take the body along.
    GameObject& carrier = object("carrier", {0.48f, 0.2f});
    playerGo->transform().setParent(&carrier.transform());
    const float camX = camera->transform().position().x;

    world.sendMessage(*playerGo, msg::PlayerDead, false);
    EXPECT_EQ(playerGo->transform().parent(), nullptr);
    EXPECT_EQ(Physics2D::gravity().y, 0.0f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(player->boxColl->enabled());
    EXPECT_FALSE(playerGo->getComponent<CircleCollider2D>()->enabled());
    EXPECT_EQ(clip(), "player_sleep");
    EXPECT_TRUE(Tween::IsTweening(camera->gameObject()));  // the camera shakes

    seconds(0.3f);
    EXPECT_TRUE(rb->isKinematic());
    seconds(0.2f);  // past 0.4 s: dynamic again, popped up by the force (0, 70) with no gravity yet
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_GT(rb->velocity().y, 1.0f);
    EXPECT_EQ(Physics2D::gravity().y, 0.0f);
    seconds(0.2f);  // past 0.65 s
    EXPECT_EQ(Physics2D::gravity().y, -4.0f);
    seconds(3.0f);
    EXPECT_LT(pos().y, 0.0f);                                    // through the ground, no colliders left
    EXPECT_NEAR(camera->transform().position().x, camX, 0.05f);  // no follow after death
    EXPECT_EQ(probe->sendGameOver, 0);                           // the fall-out check does not run once dead
}

TEST_F(PlayerTest, ADeathSpawnsTheHitEffectThroughThePool) {
    start();
    ASSERT_TRUE(player->expHitPrefab);  // BuildPlayer gave it the game's hit effect
    player->heart_life = 0;
    const size_t before = world.objectCount();
    world.sendMessage(*playerGo, msg::PlayerDead, true);
    EXPECT_GT(world.objectCount(), before);
    EXPECT_FALSE(soundPlayed("snd_damage"));  // a bullet's hit is silent
}

TEST_F(PlayerTest, ABulletsHitBreaksTheHeartSilently) {
    start();
    world.sendMessage(*playerGo, msg::PlayerDead, true);
    EXPECT_TRUE(player->isDamage);
    EXPECT_EQ(playerGo->tag(), tag::UNDEAD);
    EXPECT_FALSE(soundPlayed("snd_damage"));
}

TEST_F(PlayerTest, FallingBelowZeroSendsTheGameOverOnce) {
    ground->gameObject().setActive(false);
    start();
    seconds(1.0f);
    ASSERT_LT(pos().y, 0.0f);
    EXPECT_EQ(probe->sendGameOver, 1);
    EXPECT_EQ(probe->gameOver, 0);
    EXPECT_EQ(ManagerRunState::state, ManagerRunState::STATE::LOST);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->velocity().x, 0.0f);
    seconds(0.5f);
    EXPECT_EQ(probe->sendGameOver, 1);  // LOST stops a second send
    EXPECT_EQ(player->heart_life, 1);   // the heart does not help against a fall
}

TEST_F(PlayerTest, TheStompWindowLastsATenthOfASecondAndIgnoresHits) {
    start();
    rb->setVelocity({1.0f, 2.5f});  // the enemy sets the bounce itself
    world.sendMessage(*playerGo, msg::Attack);
    EXPECT_TRUE(player->isAttack);
    frames(1);
    // A stomp step never brakes and never jumps: vx stays with no control held.
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
    world.sendMessage(*playerGo, msg::PlayerDead, false);
    EXPECT_EQ(player->heart_life, 1);
    EXPECT_FALSE(player->isDamage);
    EXPECT_TRUE(Tween::IsTweening(*player->parentCamera));  // the rig shakes during the window

    press("left");  // steering in the window: the air force
    frames(1);
    EXPECT_FLOAT_EQ(player->f_speed, -3.8f * 0.8f);
    EXPECT_EQ(player->direction, -1);
    frames(3);
    EXPECT_TRUE(player->isAttack);  // five steps: 0.1 s, not above it
    frames(1);
    EXPECT_FALSE(player->isAttack);  // the sixth ends the window
    EXPECT_EQ(player->attack_time, 0.0f);

    world.sendMessage(*playerGo, msg::Attack);
    world.sendMessage(*playerGo, msg::CancelAttack);
    EXPECT_FALSE(player->isAttack);
}

TEST_F(PlayerTest, PlayerBoundAddsOneStepOfExtraPullHalfASecondAfterTheStomp) {
    start();
    playerGo->transform().setPosition({0.48f, 2.5f, 0});
    press("jump");  // held while rising: no extra pull of the jump rules
    player->isPressJump = false;
    player->b_isJumping = true;
    rb->setVelocity({0, 3.0f});
    world.sendMessage(*playerGo, msg::Attack);
    int bounceFrame = -1;
    for (int i = 0; i < 32; ++i) {  // vy stays above -0.2, out of the jump rules' reach
        const float before = rb->velocity().y;
        frames(1);
        const float change = rb->velocity().y - before;
        if (change < -0.2f) {
            EXPECT_EQ(bounceFrame, -1) << "a second pull at frame " << i;
            bounceFrame = i;
            EXPECT_NEAR(change, -0.08f - 0.16f, 1e-3f);  // gravity's step plus g x 0.04
        } else {
            EXPECT_NEAR(change, -0.08f, 1e-3f) << "frame " << i;
        }
    }
    EXPECT_NEAR(bounceFrame * kStep, 0.5f, 0.03f);
}

TEST_F(PlayerTest, AttackAfterDeathDoesNothing) {
    start();
    player->heart_life = 0;
    world.sendMessage(*playerGo, msg::PlayerDead, false);
    world.sendMessage(*playerGo, msg::Attack);
    EXPECT_FALSE(player->isAttack);
}

TEST_F(PlayerTest, TimeOutHoldsTheRunnerStillAndImmune) {
    start();
    press("right");
    seconds(0.5f);
    world.sendMessage(*playerGo, msg::TimeOutCharacter);
    EXPECT_TRUE(player->isTimeout);
    EXPECT_EQ(playerGo->tag(), tag::UNDEAD);
    EXPECT_TRUE(rb->isKinematic());
    frames(3);
    EXPECT_EQ(clip(), "player_timeout");
    rb->setVelocity({1.5f, 1.0f});  // pushed by someone else
    const Vec3 pushedAt = pos();
    frames(3);  // a clip tick in between puts it at rest again
    EXPECT_EQ(rb->velocity().x, 0.0f);
    EXPECT_LT((pos() - pushedAt).x, 1.5f * 0.06f + 1e-3f);
    const float camX = camera->transform().position().x;
    seconds(1.0f);
    EXPECT_EQ(camera->transform().position().x, camX);
}

TEST_F(PlayerTest, ArrivalWalksSlowlyRightThroughTheGoal) {
    start();
    press("left");
    seconds(0.3f);
    release("left");
    world.sendMessage(*playerGo, msg::PlayerArrive);
    frames(3);
    // Set to 0.5 every 0.05 s; the braking of the steps between takes a little off.
    EXPECT_NEAR(rb->velocity().x, 0.5f, 1.14f * 0.06f);
    EXPECT_FLOAT_EQ(player->player_sprite->transform().localScale().x, 1.0f);
    EXPECT_EQ(clip(), "player_winner");
    const float x = pos().x, camX = camera->transform().position().x;
    seconds(1.0f);
    EXPECT_NEAR(pos().x - x, 0.48f, 0.05f);
    EXPECT_EQ(camera->transform().position().x, camX);
}

}  // namespace hl::test
