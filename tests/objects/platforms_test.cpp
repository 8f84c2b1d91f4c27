// The moving platforms on a headless stage: each carries the player and lets it go, hands it on to the next
// one, stops for the game over's pause, and moves by the numbers of its kind.

#include <cmath>
#include <functional>

#include "enemies/stage_world.h"
#include "objects/Object1.h"
#include "objects/Object11.h"
#include "objects/Object15.h"
#include "objects/Object17.h"
#include "objects/Object19.h"
#include "objects/Object2.h"
#include "objects/Object4.h"
#include "objects/Object6.h"
#include "objects/object_templates.h"
#include "objects/platform_templates.h"

namespace hl::test {
namespace {

// Places the moving platforms on a stage, stands the player's body on them and checks who carries
// it, how far things move and what stops them. Being carried shows as being a child of the
// platform's transform, so most riding checks compare the rider's parent. A test places and tunes
// a platform before the first step, lets the rider fall onto it, and reads reference positions
// only after that, since the platform may already be moving. Teleporting the body away ends the
// contact, and a few steps must follow before the release can be seen. Distances are worked out at
// 50 frames a second.
struct PlatformTest : StageWorld {
    PlatformTest() { RegisterObjectTemplates(); }

    /// A copy of a platform template, with its settings made before its first frame.
    GameObject& place(std::string_view name, Vec2 at, const std::function<void(GameObject&)>& tune = {}) {
        // As a level places it: the template's own turn kept (a pendulum hangs at 180 degrees).
        GameObject* t = world.loadTemplate(name);
        // The template's rotation is passed on explicitly, because a default one would place the
        // pendulum upside down.
        GameObject* go = t ? world.instantiate(*t, {at.x, at.y, 0}, t->transform().rotation()) : nullptr;
        EXPECT_NE(go, nullptr) << name;
        if (tune) tune(*go);
        return *go;
    }
    /// The player stand-in dropped onto the surface at `top`, falling under gravity until it stands.
    GameObject& standOn(float x, float top) {
        // The body's centre starts 0.17 above the surface, and the ten frames that follow give it
        // 0.2 s to land. A platform that moves when ridden may already have set off by the time
        // this returns.
        player({x, top + 0.17f}, {}, true);
        step(10);
        return playerBody->gameObject();
    }
    /// Walks the stand-in at `vx` for n frames (friction would stop a single push).
    void walk(float vx, int n) {
        for (int i = 0; i < n; ++i) {
            // Only the sideways speed is forced. The vertical speed is kept so that gravity still
            // holds the body on the surface and its contact with the platform lasts.
            playerBody->setVelocity({vx, playerBody->velocity().y});
            step();
        }
    }
    // Null means that nobody carries the object, which is what the tests expect after a release.
    GameObject* parentOf(GameObject& go) {
        Transform* p = go.transform().parent();
        return p ? &p->gameObject() : nullptr;
    }
};

/// One kind of platform as a level would set it moving, and where its walking surface is.
struct Kind {
    const char* name;
    std::string_view templ;
    Vec2 at;
    float riderX, top;  // where the player lands
    // Empty for a kind that moves with its template's own settings; place() then skips it.
    std::function<void(GameObject&)> tune;
};

std::vector<Kind> Kinds() {
    return {
        {"swing",
         tmpl::platform_swing,
         {0, 1},
         0,
         1,
         [](GameObject& g) {
             auto* o = g.getComponent<Object1>();
             o->vertical_mode = false;
             // With vertical_mode off and both bounds alike, the swing goes from side to side
             // instead of up and down.
             o->high_bound = o->low_bound = 0.4f;
         }},
        {"lift",
         tmpl::platform_lift,
         {0, 1},
         0,
         1,
         [](GameObject& g) {
             auto* o = g.getComponent<Object2>();
             o->moneyMoveMode = true;
             // 0.4 units a second moves the lift 0.2 units in the half second the rider is
             // watched, well over the 0.02 the test asks for.
             o->y_speed = 0.4f;
             o->activate = true;
         }},
        {"track",
         tmpl::platform_track,
         {0, 1},
         -0.5f,
         0.7f,  // it starts from the bottom-left corner
         [](GameObject& g) {
             auto* o = g.getComponent<Object4>();
             // The distances are measured from the placed point to each side: (0 - 0.5, 1 - 0.3)
             // gives the corner (-0.5, 0.7) where the rider has to land.
             o->w_distance = 0.5f;
             o->h_distance = 0.3f;
             o->speed = 0.5f;
             o->isDelay = false;
         }},
        {"wheel", tmpl::platform_wheel, {0, 1}, 0, 1.29f, {}},
        {"pendulum", tmpl::platform_pendulum, {0, 2}, 0, 1.1f, {}},
        {"boat", tmpl::platform_boat, {0, 1}, 0, 1, {}},
        {"roller", tmpl::platform_roller, {0, 1}, 0.12f, 1, {}},
        {"plate", tmpl::pressure_plate, {0, 1}, 0, 1.1f, {}},
        {"slide", tmpl::platform_slide, {0, 1}, 0, 1, {}},
    };
}

TEST_F(PlatformTest, EveryPlatformCarriesItsRiderAndLetsItGoUpright) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        GameObject& wall = place(tmpl::moving_wall, {3, 1});
        GameObject& platform = place(k.templ, k.at, k.tune);
        // Only the plate has a use for the wall. It must be given one before the first step, while
        // the other kinds leave the wall standing idle.
        if (auto* plate = platform.getComponent<Object17>()) plate->obj = &wall;
        step();
        GameObject& rider = standOn(k.riderX, k.top);
        ASSERT_EQ(parentOf(rider), &platform)
            << "not carried; the rider is at " << rider.transform().position().x << ","
            << rider.transform().position().y << " the platform at " << platform.transform().position().y
            << " turned " << platform.transform().eulerZ();
        // Taken after the landing. The local position must then stay the same while the world
        // position changes, which together tell a carried rider from one left behind or sliding.
        const Vec3 local = rider.transform().localPosition();
        const Vec3 world0 = rider.transform().position();
        seconds(0.5f);
        ASSERT_EQ(parentOf(rider), &platform) << "dropped while riding";
        // Carried: still where it stood on the platform, and the platform has taken it somewhere.
        const Vec3 local1 = rider.transform().localPosition();
        EXPECT_NEAR(local1.x, local.x, 0.03f);
        EXPECT_NEAR(local1.y, local.y, 0.03f);
        const Vec3 world1 = rider.transform().position();
        EXPECT_GT(std::hypot(world1.x - world0.x, world1.y - world0.y), 0.02f);
        // Upright, give or take the frame the carrier has turned since the last contact step.
        EXPECT_NEAR(std::remainder(rider.transform().eulerZ(), 360.0f), 0.0f, 1.0f) << "tipped over";

        rider.transform().setPosition({-6, 3});  // off and away
        step(2);
        EXPECT_EQ(parentOf(rider), nullptr);
        // Compared exactly: the release has to set the rider's turn to zero, not leave the last
        // small tilt of the platform on it.
        EXPECT_EQ(rider.transform().eulerZ(), 0.0f);
        EXPECT_EQ(playerBody->interpolation(), RigidbodyInterpolation2D::Extrapolate);
        world.destroy(rider);
        world.destroy(platform);
        world.destroy(wall);
        step();
    }
}

TEST_F(PlatformTest, SteppingOntoTheNextCarrierKeepsTheRideAndStepsBackHandOver) {
    auto still = [](GameObject& g) { g.getComponent<Object1>()->x_speed = 0; };
    GameObject& a = place(tmpl::platform_swing, {0, 1}, still);
    GameObject& b = place(tmpl::platform_swing, {0.66f, 1}, still);
    step();
    GameObject& rider = standOn(0.1f, 1);
    ASSERT_EQ(parentOf(rider), &a);
    // Across the gap onto b: on both for a moment, then on b alone.
    GameObject* tookOver = nullptr;
    // At 0.8 units a second a frame covers 0.016, so 40 frames make 0.64 units, enough to bring
    // the rider from 0.1 to beyond b's centre at 0.66. The loop ends as soon as b has taken over.
    for (int i = 0; i < 40 && !tookOver; ++i) {
        walk(0.8f, 1);
        if (parentOf(rider) == &b) tookOver = &b;
    }
    ASSERT_EQ(tookOver, &b) << "b did not take the rider over";
    // Another 0.4 units takes the rider clear of a. That contact ends while b is already the
    // parent, so a must leave the parent alone on its way out.
    walk(0.8f, 25);
    EXPECT_EQ(parentOf(rider), &b) << "a let go of a rider b holds";
    // Back onto a: b lets go while a still has the rider's feet, so a takes it.
    walk(-0.8f, 40);
    EXPECT_EQ(parentOf(rider), &a);
}

TEST_F(PlatformTest, ACarrierSwitchedOffOrDestroyedLetsItsBlinkingRiderGoFirst) {
    enum class End { Disabled, Deactivated, Destroyed };
    for (const End e : {End::Disabled, End::Deactivated, End::Destroyed}) {
        SCOPED_TRACE(int(e));
        GameObject& platform = place(tmpl::platform_track, {0, 1});
        step();
        GameObject& rider = standOn(0, 1);
        rider.setTag(tag::UNDEAD);  // the heart broke on the way: it is carried all the same
        step(3);
        ASSERT_EQ(parentOf(rider), &platform);
        // A Ref turns empty when its object is destroyed, so the test can ask whether rider and
        // carrier still exist before touching either.
        Ref<GameObject> kept(rider);
        Ref<GameObject> carrier(platform);
        if (e == End::Disabled) platform.getComponent<Object4>()->setEnabled(false);
        if (e == End::Deactivated) platform.setActive(false);
        if (e == End::Destroyed) world.destroy(platform);
        step();
        ASSERT_TRUE(kept) << "the rider went with its carrier";
        // A rider still hanging under a deactivated platform would be inactive in the hierarchy,
        // so this fails if the release came too late or not at all.
        EXPECT_TRUE(rider.activeInHierarchy());
        EXPECT_EQ(parentOf(rider), nullptr);
        world.destroy(rider);
        if (carrier) world.destroy(*carrier);
        step();
    }
}

TEST_F(PlatformTest, TheGameOversPauseStopsEveryMovingPlatform) {
    struct Moving {
        const char* name;
        std::string_view templ;
        std::function<void(GameObject&)> tune;  // set going without a rider
    };
    GameObject& wall = place(tmpl::moving_wall, {6, 1});
    const std::vector<Moving> kinds = {
        {"swing", tmpl::platform_swing, {}},
        {"lift", tmpl::platform_lift, [](GameObject& g) { g.getComponent<Object2>()->repeatMode = true; }},
        {"track", tmpl::platform_track,
         [](GameObject& g) {
             auto* o = g.getComponent<Object4>();
             o->w_distance = o->h_distance = 0.3f;
             o->speed = 0.5f;
         }},
        {"wheel", tmpl::platform_wheel, {}},
        {"firebar", tmpl::firebar, {}},
        {"boat", tmpl::platform_boat, [](GameObject& g) { g.getComponent<Object11>()->isDown = 1; }},
        {"roller", tmpl::platform_roller, [](GameObject& g) { g.getComponent<Object15>()->speed = 0.5f; }},
        {"plate", tmpl::pressure_plate,
         [&wall](GameObject& g) {
             auto* o = g.getComponent<Object17>();
             o->obj = &wall;
             // Sets the plate going as if someone stood on it, so that its wall is already moving
             // when the pause arrives.
             o->moveUp = o->foot_moveDown = true;
         }},
        {"slide", tmpl::platform_slide, [](GameObject& g) { g.getComponent<Object19>()->activate = true; }},
    };
    std::vector<GameObject*> placed;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Nine platforms 1.5 units apart fill the stretch from x = -6 to 6. The tuning is run
        // after place() here, still before the first step.
        auto* r = &place(kinds[i].templ, {float(i) * 1.5f - 6, 1.5f});
        if (kinds[i].tune) kinds[i].tune(*r);
        placed.push_back(r);
    }
    // The turn travels in z, so that the platforms that only rotate are held to the same
    // comparison as those that move.
    auto pose = [](GameObject& g) {
        const Vec3 p = g.transform().position();
        return Vec3{p.x, p.y, g.transform().eulerZ()};
    };
    step(10);
    PauseBroadcast(world);
    std::vector<Vec3> at;
    for (GameObject* g : placed) at.push_back(pose(*g));
    // The wall is moved by the plate's script and is not in the placed list, so it needs a check
    // of its own.
    const Vec3 wallAt = wall.transform().position();
    seconds(1);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        const Vec3 now = pose(*placed[i]);
        // Exact equality is meant: after the broadcast not even one frame's travel is allowed.
        EXPECT_EQ(now.x, at[i].x);
        EXPECT_EQ(now.y, at[i].y);
        EXPECT_EQ(now.z, at[i].z);
    }
    EXPECT_EQ(wall.transform().position().y, wallAt.y) << "the plate's wall moved on";
}

TEST_F(PlatformTest, TheSwingTurnsRoundInAQuarterSecondJustPastItsBound) {
    auto& swing = *place(tmpl::platform_swing, {0, 1}).getComponent<Object1>();  // up and down, 0.5, 0.2
    // Times are never negative, so -1 stands for not seen yet and lets each moment be recorded
    // only the first time.
    float highest = 0, turnedAt = -1, reversedAt = -1;
    for (int i = 0; i < 200 && reversedAt < 0; ++i) {
        step();
        const float t = float(i) * kFrame;
        highest = std::max(highest, swing.transform().position().y);
        if (turnedAt < 0 && swing.direction == -1) turnedAt = t;
        if (turnedAt >= 0 && swing.y_speed2 <= -0.5f) reversedAt = t;
    }
    ASSERT_GE(reversedAt, 0);
    // From +0.5 to -0.5 at 0.07 a frame of 60 a second: about 15 such frames, whatever the frame rate.
    EXPECT_NEAR(reversedAt - turnedAt, 15.0f / 60.0f, 0.03f);
    EXPECT_GT(highest, 1.2f);
    // The bound is 1 + 0.2 = 1.2. Slowing from 0.5 to 0 takes about 0.12 s at an average of 0.25,
    // so the swing goes some 0.03 past it before coming back.
    EXPECT_LT(highest, 1.3f);
}

TEST_F(PlatformTest, TheTrackGoesRoundItsCornersInTurnAfterItsDelay) {
    struct Case {
        int direction;
        std::vector<Vec2> corners;  // in the order it reaches them, from where it starts
    };
    // The corners are the placed point (0, 1) plus or minus 0.5 across and 0.3 up. Direction 1
    // sets out to the right from the bottom left, -1 to the left from the bottom right, and both
    // climb next. The first corner is repeated last because the round closes there.
    for (const Case& c :
         {Case{1, {{-0.5f, 0.7f}, {0.5f, 0.7f}, {0.5f, 1.3f}, {-0.5f, 1.3f}, {-0.5f, 0.7f}}},
          Case{-1, {{0.5f, 0.7f}, {-0.5f, 0.7f}, {-0.5f, 1.3f}, {0.5f, 1.3f}, {0.5f, 0.7f}}}}) {
        SCOPED_TRACE(c.direction);
        GameObject& g = place(tmpl::platform_track, {0, 1}, [&](GameObject& go) {
            auto* o = go.getComponent<Object4>();
            o->w_distance = 0.5f;
            o->h_distance = 0.3f;
            o->speed = 1;
            o->delayTime = 0.5f;
            o->direction = c.direction;
        });
        auto& track = *g.getComponent<Object4>();
        // The first step moves the platform from where it was placed to its starting corner, so
        // the start is read only afterwards.
        step();
        const Vec3 start = g.transform().position();
        EXPECT_NEAR(start.x, c.corners[0].x, 1e-4f);
        EXPECT_NEAR(start.y, c.corners[0].y, 1e-4f);
        // With the step above this makes 0.47 s, just short of the delay of 0.5.
        seconds(0.45f);
        EXPECT_EQ(g.transform().position().x, start.x) << "moved during its delay";
        std::vector<Vec2> reached;
        int side = track.step;
        // A round is 2 x (1 + 0.6) = 3.2 units, 3.2 s at speed 1. The 400 frames are 8 s, a limit
        // that only a stuck platform reaches.
        for (int i = 0; i < 400 && reached.size() < 4; ++i) {
            step();
            if (track.step != side) {
                side = track.step;
                // Read in the very frame the side changes. A frame's travel is 0.02, so a match
                // within 0.0001 means the platform is set exactly onto the corner before it takes
                // the next side.
                const Vec3 p = g.transform().position();
                reached.push_back({p.x, p.y});
            }
        }
        ASSERT_EQ(reached.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(reached[i].x, c.corners[i + 1].x, 1e-4f) << i;
            EXPECT_NEAR(reached[i].y, c.corners[i + 1].y, 1e-4f) << i;
        }
        world.destroy(g);
    }
}

TEST_F(PlatformTest, ALiftParksAfterItsTripAndAnEndlessOneLetsGoOnlyOfItsOwnRider) {
    auto& trip = *place(tmpl::platform_lift, {0, 2.5f}, [](GameObject& g) {
                      auto* o = g.getComponent<Object2>();
                      o->moneyMoveMode = true;
                      o->y_speed = 1;
                  }).getComponent<Object2>();
    seconds(3);
    EXPECT_FALSE(trip.activate);
    // At 1 unit a second the lift could not travel the 5.5 units from 2.5 down to -3 in 3 s, so it
    // is put at its parking height in one move.
    EXPECT_FLOAT_EQ(trip.transform().position().y, -3);
    seconds(1);
    EXPECT_FLOAT_EQ(trip.transform().position().y, -3) << "a parked lift stays parked";

    // Two endless lifts, the player on the second: the first one's wrap leaves it where it is.
    GameObject& holder = world.createObject("holder");
    GameObject& empty = place(tmpl::platform_lift, {-2, 2.9f}, [](GameObject& g) {
        auto* o = g.getComponent<Object2>();
        o->repeatMode = true;
        o->y_speed = 0.5f;
    });
    // Starting 0.9 lower at the same 0.5 units a second, this lift reaches the top 1.8 s after the
    // empty one, so the empty one wraps while this one is still climbing.
    GameObject& ridden = place(tmpl::platform_lift, {2, 2.0f}, [](GameObject& g) {
        auto* o = g.getComponent<Object2>();
        o->repeatMode = true;
        o->y_speed = 0.5f;
    });
    step();
    GameObject& rider = standOn(2, ridden.transform().position().y);
    ASSERT_EQ(parentOf(rider), &ridden);
    // The rider still stands on the lift but now has another parent, so neither lift may change
    // that parent when the empty one wraps.
    rider.transform().setParent(&holder.transform());  // hung elsewhere by the level
    seconds(0.5f);                                     // the empty lift wraps to the bottom
    EXPECT_LT(empty.transform().position().y, 0.5f);
    EXPECT_EQ(parentOf(rider), &holder) << "a lift took a player it does not carry";
    rider.transform().setParent(nullptr);
    // The old contact has to end first. Only a fresh landing makes the lift take the rider again
    // after its parent was cleared by hand.
    playerBody->transform().setPosition({6, 3});
    step(2);
    playerBody->transform().setPosition({2, ridden.transform().position().y + 0.17f});
    step(5);
    ASSERT_EQ(parentOf(rider), &ridden);
    seconds(1.5f);  // over the top: the lift comes in at the bottom, its rider is let go up there
    EXPECT_LT(ridden.transform().position().y, 0.5f);
    EXPECT_NE(parentOf(rider), &ridden);
    EXPECT_GT(rider.transform().position().y, 2.5f);
}

TEST_F(PlatformTest, TheBoatSinksUnderItsRiderAndFloatsBackUpToWhereItWas) {
    GameObject& boat = place(tmpl::platform_boat, {0, 1.5f});
    step();
    standOn(0, 1.5f);
    // The boat has been sinking since the landing, so the half unit is measured from here and not
    // from 1.5.
    const float before = boat.transform().position().y;
    seconds(1);
    EXPECT_NEAR(boat.transform().position().y, before - 0.5f, 0.05f);  // 0.5 units a second
    playerBody->transform().setParent(nullptr);
    playerBody->transform().setPosition({3, 3});  // jumped well clear
    step(2);
    seconds(2);
    // Exact, because the boat has to stop at its starting height and not float a frame's travel
    // above it.
    EXPECT_FLOAT_EQ(boat.transform().position().y, 1.5f);
    EXPECT_EQ(boat.getComponent<Object11>()->isDown, 2);
}

TEST_F(PlatformTest, TheLogRollsTowardItsRidersSideUpToItsBoundAndStopsWhenLeft) {
    GameObject& log = place(tmpl::platform_roller, {0, 1});
    auto& roller = *log.getComponent<Object15>();
    step();
    standOn(0.12f, 1);
    const float from = log.transform().position().x;
    seconds(0.5f);
    EXPECT_FLOAT_EQ(roller.speed, 0.5f);
    // 0.5 s at 0.5 units a second gives 0.25. The tolerance is just over one frame's travel of
    // 0.01.
    EXPECT_NEAR(log.transform().position().x - from, 0.25f, 0.011f);
    // Unchecked, another 1.5 s would add 0.75 units and carry the log to about 1.0, so resting at
    // 0.5 shows the bound at work.
    seconds(1.5f);
    EXPECT_NEAR(log.transform().position().x, 0.5f, 0.02f);  // start + high_bound, no further
    EXPECT_EQ(roller.speed, 0.0f);
    // Puts the rider the same 0.12 to the left of the log's centre, which must turn the roll
    // round.
    playerBody->transform().setPosition({log.transform().position().x - 0.12f, 1.17f});
    seconds(0.5f);
    EXPECT_FLOAT_EQ(roller.speed, -0.5f);
    const float x = log.transform().position().x;
    playerBody->transform().setParent(nullptr);
    playerBody->transform().setPosition({4, 3});
    step(2);
    EXPECT_EQ(roller.speed, 0.0f);
    seconds(0.5f);
    // x was read before the rider left, so the log may have rolled one more frame, 0.01 units,
    // before it noticed.
    EXPECT_NEAR(log.transform().position().x, x, 0.011f);
    EXPECT_TRUE(roller.anim->IsPlaying(Object15::kIdleClip));
}

TEST_F(PlatformTest, TheSlideStartsOnlyWhenLandedOnAndDropsAtTheEndOfItsRun) {
    GameObject& slab = place(tmpl::platform_slide, {0, 1.5f});  // 1.28 at 0.6 a second
    auto& slide = *slab.getComponent<Object19>();
    step();
    player({0, 1.2f}, {0, 2});  // bumped from below
    step(10);
    EXPECT_FALSE(slide.activate);
    world.destroy(playerBody->gameObject());
    standOn(0, 1.5f);
    EXPECT_TRUE(slide.activate);
    // The run takes 1.28 / 0.6 = 2.13 s. The landing used up at most 0.2 s, so the slide is at
    // most 1.8 s into its run here, and 0.7 s more takes it past the end.
    seconds(1.6f);
    EXPECT_FALSE(slide.isDrop);
    EXPECT_NEAR(slab.transform().position().y, 1.5f, 1e-4f);
    seconds(0.7f);
    EXPECT_TRUE(slide.isDrop);
    EXPECT_NEAR(slab.transform().position().x, 1.28f, 0.02f);
    const float y = slab.transform().position().y;
    seconds(0.5f);
    EXPECT_NEAR(slab.transform().position().y, y - 0.6f, 0.05f);  // 1.2 units a second
}

TEST_F(PlatformTest, TheFireBarSwingsOverTheTopAndBurnsOnlyAPlayerThatCanBeHurt) {
    GameObject& bar = place(tmpl::firebar, {0, 1});
    auto& fire = *bar.getComponent<Object6>();
    // 600 degrees a second is 12 degrees a frame, so a turning check that relied on meeting an
    // exact angle would be jumped over.
    fire.rotate_velocity = 600;  // a fast bar, to show it still turns at its ends
    float lowest = 360;
    for (int i = 0; i < 150; ++i) {
        step();
        const float a = fire.angle();
        // 180 is hanging straight down, and this keeps the nearest the bar came to it. The start
        // value of 360 is larger than any such distance, so the first frame replaces it.
        lowest = std::min(lowest, std::abs(a - 180.0f));
    }
    EXPECT_GT(lowest, 60.0f) << "the bar swung down through the ground";
    fire.rotate_velocity = 0;
    bar.transform().setLocalEulerZ(0);  // standing straight up
    step();
    // UNDEAD goes first, so the message that the Player case brings cannot upset the case that
    // expects none.
    for (const char* tag : {"UNDEAD", "Player"}) {
        SCOPED_TRACE(tag);
        // Created clear of the bar at y = 3 and tagged there, so that the right tag is already in
        // place when the body is moved into the bar.
        player({0, 3});
        playerBody->gameObject().setTag(tag);
        step();
        playerBody->transform().setPosition({0, 1.4f});
        step(3);
        EXPECT_EQ(heard().size(), std::string_view(tag) == "Player" ? 1u : 0u);
        world.destroy(playerBody->gameObject());
        step();
    }
}

TEST_F(PlatformTest, ThePlateMovesItsWallToTheEndWhileStoodOnAndBackAfter) {
    for (const int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        GameObject& wall = place(tmpl::moving_wall, {2, 2});
        GameObject& plate = place(tmpl::pressure_plate, {0, 1}, [&](GameObject& g) {
            auto* o = g.getComponent<Object17>();
            o->obj = &wall;
            o->direction = direction;
            o->high_bound = 0.6f;  // written positive either way
        });
        step();
        standOn(0, 1.1f);
        const float from = wall.transform().position().y;
        seconds(0.2f);
        // The sign of direction turns the expected travel: 0.2 s moves the wall up 0.2 for 1 and
        // down 0.2 for -1.
        EXPECT_NEAR(wall.transform().position().y - from, direction * 0.2f, 0.03f);  // 1 unit a second
        seconds(1);
        // The bound of 0.6 is used up after 0.6 s, so after 1.2 s the wall rests at 2.6 or 1.4.
        // The tolerance allows three frames' travel.
        EXPECT_NEAR(wall.transform().position().y, 2 + direction * 0.6f, 0.06f);
        EXPECT_LT(plate.transform().position().y, 1.0f);  // the plate gave under the weight
        playerBody->transform().setParent(nullptr);
        playerBody->transform().setPosition({-4, 3});
        seconds(1.5f);
        EXPECT_NEAR(wall.transform().position().y, 2, 0.06f);
        EXPECT_NEAR(plate.transform().position().y, 1, 1e-3f);
        world.destroy(playerBody->gameObject());
        world.destroy(plate);
        world.destroy(wall);
        step();
    }
}

TEST_F(PlatformTest, ALiftWithSpikesHurtsAPlayerFromBelowButNotABlinkingOne) {
    GameObject& lift = place(tmpl::platform_lift, {0, 2},
                             [](GameObject& g) { g.getComponent<Object2>()->enemyMode = true; });
    step();
    EXPECT_TRUE(lift.getComponent<Object2>()->spikes->activeSelf());
    for (const char* tag : {"UNDEAD", "Player"}) {
        SCOPED_TRACE(tag);
        // 15 frames at 1.5 units a second allow up to 0.45 units of climb, from 1.4 towards the
        // lift at 2. The tag is set before the first step, so the contact already finds it.
        player({0, 1.4f}, {0, 1.5f});  // jumping up into its underside
        playerBody->gameObject().setTag(tag);
        step(15);
        EXPECT_EQ(heard(), std::string_view(tag) == "Player" ? std::vector<std::string>{"PlayerDead(0)"}
                                                             : std::vector<std::string>{});
        world.destroy(playerBody->gameObject());
        step();
    }
}

}  // namespace
}  // namespace hl::test
