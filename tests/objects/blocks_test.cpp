// Bricks broken from below, the special box that breaks at any touch, and ice that cracks and shatters.

#include "objects/box_ice.h"
#include "objects/brick_obj.h"
#include "objects/stage_objects_fixture.h"
#include "platform/physics/box_collider2d.h"

namespace hl::test {
namespace {

// Plays a body against breakable blocks in a stepped world and checks what is drawn, solid, tagged
// and heard afterwards. Each test spawns a block, lets the world run a little, then brings in the
// player with a chosen place and velocity and steps on until they have met. The block's own flags
// and counters tell which stage it has reached, and the count of sounds shows that one break is
// not played twice. Sounds add up over a whole test, also across several blocks.
struct Blocks : StageObjects {};

TEST_F(Blocks, ABrickBreaksOnlyFromBelowNearItsMiddle) {
    struct Case {
        const char* what;
        Vec2 at, velocity;
        bool breaks;
    };
    // The brick's middle is at height 1. The first two cases differ by 0.01 sideways, which pins
    // the edge of the breaking zone between 0.14 and 0.15.
    for (const Case c : {Case{"0.14 left, below", {-0.14f, 0.55f}, {0, 3}, true},
                         Case{"0.15 left, below", {-0.15f, 0.55f}, {0, 3}, false},
                         Case{"from the side", {-0.5f, 1.0f}, {3, 0}, false},
                         Case{"from above", {0, 1.45f}, {0, -3}, false}}) {
        SCOPED_TRACE(c.what);
        GameObject& root = *spawn(tmpl::brick, {0, 1, 0});
        auto& b = *root.getComponent<BrickObj>();
        step();
        player(c.at, c.velocity);
        step(10);
        // isFirst is true while the brick is whole and turns false when it breaks.
        EXPECT_EQ(!b.isFirst, c.breaks);
        EXPECT_EQ(b.brick_collider->activeSelf(), !c.breaks);
        EXPECT_EQ(drawn(root), !c.breaks);
        EXPECT_EQ(drawn(*b.brick[5]), c.breaks);
        // Player and brick both go before the next case, which spawns its own at the same spot.
        world.destroy(playerBody->gameObject());
        world.destroy(root);
        step();
    }
    // Counted over all four cases: only the first one broke its brick.
    EXPECT_EQ(sounded("snd_brick"), 1);
}

TEST_F(Blocks, ABrokenBrickSendsThePlayerDownAndStaysBrokenWhenSwitchedOnAgain) {
    GameObject& root = *spawn(tmpl::brick, {0, 1, 0});
    auto& b = *root.getComponent<BrickObj>();
    step();
    player({0, 0.55f}, {0.4f, 3});
    step(10);
    ASSERT_FALSE(b.isFirst);
    EXPECT_FLOAT_EQ(playerBody->velocity().y, -0.5f);  // the head's upward speed is replaced
    EXPECT_EQ(root.tag(), tag::Untagged);
    // Just past the two seconds after which the broken brick switches itself off.
    seconds(2.1f);
    EXPECT_FALSE(root.activeSelf());
    root.setActive(true);  // the camera wakes what comes into view
    step();
    EXPECT_FALSE(drawn(root));
    for (const auto& piece : b.brick) EXPECT_FALSE(drawn(*piece));
    EXPECT_FALSE(b.brick_collider->activeSelf());
    // Repeats the blow that broke the brick, from the same place and at the same upward speed.
    playerBody->transform().setPosition({0, 0.55f});
    playerBody->setVelocity({0, 3});
    step(10);
    EXPECT_EQ(sounded("snd_brick"), 1);  // nothing to break twice
    EXPECT_GT(playerBody->transform().position().y, 1.0f);  // nothing solid left either
}

TEST_F(Blocks, PiecesFlyTheSameWayAtAnyFrameRateAndTheBrickGoesAfterTwoSeconds) {
    struct Run {
        float peak = 0;
        int risingFrames = 0;
        int framesToGone = 0;
    };
    // Breaks one brick at the given frame rate and measures its first piece: the highest rise, the
    // frames spent rising and the frames until the brick is gone.
    auto shatter = [&](int fps) {
        GameObject& root = *spawn(tmpl::brick, {0, 1, 0});
        auto& b = *root.getComponent<BrickObj>();
        GameObject& piece = *b.brick[0];
        // Taken while the brick is whole, so that the peak is a height above the resting place.
        const float start = y(piece);
        framesAt(fps, 1);
        player({0, 0.55f}, {0, 3});
        while (b.isFirst) framesAt(fps, 1);
        Run r;
        float last = start;
        // The piece may already have moved in the frame of the break, and that frame counts as
        // rising too.
        bool rising = y(piece) > start;
        r.risingFrames = rising ? 1 : 0;
        // The limit of 1000 frames ends the loop even if the brick never switches itself off.
        while (root.activeSelf() && r.framesToGone < 1000) {
            framesAt(fps, 1);
            ++r.framesToGone;
            // The first frame without a gain ends the rise for good.
            if (rising && y(piece) > last) ++r.risingFrames; else rising = false;
            last = y(piece);
            r.peak = std::max(r.peak, last - start);
        }
        world.destroy(playerBody->gameObject());
        world.destroy(root);
        framesAt(fps, 1);
        return r;
    };
    const Run at60 = shatter(60), at30 = shatter(30);
    EXPECT_NEAR(at60.risingFrames, 24, 1);  // the upward speed is used up at about the 25th frame
    // Two seconds are 120 frames at 60 a second and 60 frames at 30.
    EXPECT_NEAR(at60.framesToGone, 120, 2);
    EXPECT_NEAR(at30.framesToGone, 60, 2);
    EXPECT_NEAR(at30.peak, at60.peak, 0.06f * at60.peak);  // slowed per frame, they would rise twice as high
    EXPECT_GT(at60.peak, 0.25f);
}

TEST_F(Blocks, TheSpecialBoxBreaksOnceATenthOfASecondAfterAnyTouchIntoFourPieces) {
    GameObject& root = *spawn(tmpl::box_crumbly, {0, 1, 0});
    auto& b = *root.getComponent<BrickObj>();
    step();
    player({-0.35f, 1.0f}, {2, 0});  // from the side
    step(3);
    ASSERT_EQ(sounded("snd_brick"), 1);
    // The touch has been heard, but the break is still pending.
    EXPECT_TRUE(b.isFirst);
    playerBody->transform().setPosition({-1, 1.0f});  // out, and in again within the delay
    step();
    playerBody->transform().setPosition({-0.3f, 1.0f});
    step(4);
    EXPECT_FALSE(b.isFirst);
    EXPECT_EQ(sounded("snd_brick"), 1);
    EXPECT_FALSE(drawn(root));
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(drawn(*b.brick[size_t(k)])) << k;
    // This box fills only four of the six piece slots; the others stay null.
    for (int k = 4; k < 6; ++k) EXPECT_FALSE(b.brick[size_t(k)]) << k;
    // Looks past the triggers to the first solid collider, and answers false if there is none.
    auto solid = [&] {
        for (auto* box : root.getComponents<BoxCollider2D>())
            if (!box->isTrigger) return box->enabled();
        return false;
    };
    EXPECT_TRUE(solid());  // still stands for a moment under a player on it
    seconds(0.25f);
    EXPECT_FALSE(solid());
    EXPECT_EQ(root.tag(), tag::Untagged);
}

TEST_F(Blocks, IceCracksAtTheFirstTouchAndShattersAtTheSecond) {
    ground();
    GameObject& root = *spawn(tmpl::box_ice, {0, 0.16f, 0});
    auto& ice = *root.getComponent<BoxIce>();
    step();
    player({0, 0.6f}, {0, -2});
    bool thrown = false;
    for (int i = 0; i < 10; ++i) {
        step();
        // Looked at after every step, since the upward speed may have dropped again by the end of
        // the ten.
        thrown |= playerBody->velocity().y > 2.9f;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(ice.touchCount, 1);
    EXPECT_EQ(ice.ice_sprite->sprite, BoxIce::kCracked);
    // Removing the first player keeps a second landing from counting as the next touch.
    world.destroy(playerBody->gameObject());
    step();
    player({0.5f, 0.16f}, {-2, 0});  // from the right
    step(10);
    EXPECT_EQ(ice.touchCount, 2);
    EXPECT_FALSE(ice.ice_sprite->enabled());
    for (const auto& piece : ice.brick) EXPECT_TRUE(piece->activeSelf());
    // One sound for the crack and one for the shattering.
    EXPECT_EQ(sounded("snd_ice"), 2);
    seconds(2.1f);
    EXPECT_FALSE(root.activeSelf());
}

}  // namespace
}  // namespace hl::test
