// Carriers, conveyors, currents and their sounds: PlayerControl on the objects the runner touches.

#include <cmath>

#include "game/tags.h"
#include "player/player_control.h"
#include "player_fixture.h"

namespace hl::test {

class PlayerControlTest : public PlayerTest {
  protected:
    /// A solid kinematic block whose top is at y = top, with a PlayerControl.
    PlayerControl& block(const std::string& name, float x, float top, float width = 1.0f) {
        GameObject& go = object(name, {x, top - 0.08f});
        go.setLayer(Layers::Tile);
        go.addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        go.addComponent<BoxCollider2D>()->size = {width, 0.16f};
        return *go.addComponent<PlayerControl>();
    }
    /// A trigger area around the runner's start.
    PlayerControl& current(float x) {
        GameObject& go = object("current", {x, 1.5f});
        auto* box = go.addComponent<BoxCollider2D>();
        box->size = {1, 3};
        box->isTrigger = true;
        return *go.addComponent<PlayerControl>();
    }
    /// A looping, audible source on `go`.
    AudioSource& loopingSource(GameObject& go) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "snd_platform";
        clip->samples.assign(kAudioSampleRate, 0.1f);
        auto* src = go.addComponent<AudioSource>();
        src->setClip(clip);
        src->setLoop(true);
        return *src;
    }
    /// Drops the runner from just above onto whatever is below `x`.
    void dropAt(float x, float y) {
        playerGo->transform().setPosition({x, y, 0});
        rb->setVelocity({0, 0});
        seconds(0.6f);
    }
};

TEST_F(PlayerControlTest, ACarrierTakesTheRiderAlongAndLetsGoUpright) {
    start();
    GameObject* root =
        playerGo->transform().parent() ? &playerGo->transform().parent()->gameObject() : nullptr;
    PlayerControl& lift = block("lift", 3.0f, 1.0f);
    lift.isParent = true;
    EXPECT_EQ(lift.prevTransform.get(), root);
    dropAt(3.0f, 1.2f);
    ASSERT_EQ(playerGo->transform().parent(), &lift.transform());

    // The lift moves and turns: the rider goes with it.
    const Vec3 before = pos();
    for (int i = 0; i < 20; ++i) {
        lift.transform().translate({0.01f, 0.005f, 0});
        frames(1);
    }
    EXPECT_NEAR(pos().x - before.x, 0.2f, 0.02f);
    EXPECT_NEAR(pos().y - before.y, 0.1f, 0.02f);
    lift.transform().setEulerZ(10);
    frames(1);
    EXPECT_NEAR(playerGo->transform().eulerZ(), 10.0f, 1e-3f);

    press("jump");
    seconds(0.3f);
    EXPECT_EQ(playerGo->transform().parent(), root ? &root->transform() : nullptr);
    EXPECT_NEAR(playerGo->transform().eulerZ(), 0.0f, 1e-3f);
}

TEST_F(PlayerControlTest, StandingOnTwoCarriersLeavingOneKeepsTheOtherHold) {
    start();
    PlayerControl& a = block("a", 2.5f, 0.8f);
    PlayerControl& b = block("b", 4.5f, 0.8f, 3.0f);  // adjacent, wide enough to brake on
    a.isParent = b.isParent = true;
    dropAt(2.1f, 1.0f);
    ASSERT_EQ(playerGo->transform().parent(), &a.transform());
    // Walk across the seam onto b: b takes the rider while a still touches it.
    press("right");
    for (int i = 0; i < 200 && playerGo->transform().parent() != &b.transform(); ++i) frames(1);
    ASSERT_EQ(playerGo->transform().parent(), &b.transform())
        << playerGo->transform().parent()->gameObject().name();
    release("right");
    seconds(2.0f);  // braked to a stop on b, away from a
    EXPECT_GT(pos().x, 3.1f);
    EXPECT_EQ(playerGo->transform().parent(), &b.transform());
}

TEST_F(PlayerControlTest, ConveyorsPushUpToTheirTopSpeedAndLeftWins) {
    struct Case {
        bool left, right;
        float sign;
    };
    start();
    for (const Case c : {Case{true, false, -1}, Case{false, true, 1}, Case{true, true, -1}}) {
        PlayerControl& belt = block("belt", 0.48f, 0.5f, 12.0f);
        belt.isLeft = c.left;
        belt.isRight = c.right;
        dropAt(0.48f, 0.6f);
        seconds(2.0f);
        // Pushed while slower than 1.7; the runner's own braking pulls back from there.
        EXPECT_NEAR(rb->velocity().x * c.sign, 1.65f, 0.1f) << c.left << c.right;
        world.destroy(belt.gameObject());
        dropAt(0.48f, 0.4f);
    }
}

TEST_F(PlayerControlTest, CurrentsLiftToAHoverOrPullDown) {
    start();
    PlayerControl& up = current(pos().x);
    up.isWaterUp = true;
    up.isWaterDown = true;  // the lift wins
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        top = std::max(top, rb->velocity().y);
    }
    EXPECT_GT(pos().y, 0.5f);
    // Both of the runner's colliders are inside, so each step brings two pushes of 20 while it rises
    // slower than 1.5, and none above: it cannot be flung.
    EXPECT_LT(top, 1.5f + 2 * 20 * 0.02f + 0.01f);
    const float y = pos().y;
    seconds(0.5f);
    EXPECT_NEAR((pos().y - y) / 0.5f, 1.5f, 0.3f);

    world.destroy(up.gameObject());
    settle();
    PlayerControl& down = current(pos().x);
    down.isWaterDown = true;
    playerGo->transform().setPosition({pos().x, 2.0f, 0});
    rb->setVelocity({0, 0});
    Physics2D::setGravity({0, 0});  // only the current pulls
    frames(3);                      // entered, then staying
    const float v0 = rb->velocity().y;
    frames(1);
    EXPECT_NEAR(rb->velocity().y - v0, -2 * 2.0f * 0.02f, 1e-4f);  // a pull of 2 for each collider
    Physics2D::setGravity(Player::kGravity);
}

TEST_F(PlayerControlTest, TheBlinkingRunnerIsStillCarried) {
    start();
    PlayerControl& lift = block("lift", 3.0f, 1.0f);
    lift.isParent = true;
    world.sendMessage(*playerGo, msg::PlayerDead, false);
    ASSERT_EQ(playerGo->tag(), tag::UNDEAD);
    dropAt(3.0f, 1.2f);
    EXPECT_EQ(playerGo->transform().parent(), &lift.transform());
}

TEST_F(PlayerControlTest, TheSoundPlaysWhileTouchingOnlyWithEffectsOnAndPauseObjectStopsIt) {
    ManagerRunState::sfxVolume = 0.7f;
    start();
    PlayerControl& lift = block("lift", 3.0f, 1.0f);
    AudioSource& src = loopingSource(lift.gameObject());
    lift.snd_obj = &src;
    dropAt(3.0f, 1.2f);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.volume, 0.7f);
    press("jump");
    seconds(0.3f);
    EXPECT_FALSE(src.isPlaying());  // stopped at the contact end
    release("jump");
    seconds(1.0f);
    ASSERT_TRUE(src.isPlaying());  // landed on it again
    world.sendMessage(lift.gameObject(), msg::PauseObject);
    EXPECT_FALSE(src.isPlaying());

    ManagerRunState::isSound = false;
    press("jump");
    seconds(0.3f);
    release("jump");
    seconds(1.0f);
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    lift.isParent = true;
    press("jump");
    seconds(0.3f);
    EXPECT_TRUE(src.isPlaying());  // with effects off the contact end stops nothing either
    world.sendMessage(lift.gameObject(), msg::PauseObject);  // whatever the setting
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(PlayerControlTest, OnlyThePlayersTagsCount) {
    start();
    PlayerControl& lift = block("lift", 6.0f, 1.0f);
    lift.isParent = true;
    GameObject& box = object("crate", {6.0f, 1.3f});
    box.addComponent<Rigidbody2D>();
    box.addComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    seconds(0.6f);
    EXPECT_EQ(box.transform().parent(), nullptr);
}

}  // namespace hl::test
