// The enemy variants' own patterns, each from its template: glides, crawls, shots, leaps, spins, the leash,
// the ball, the hops and the waypoint rounds; their stomps and kills; carrying; and the game-over pause.

#include <cmath>

#include "enemies/Enemy10.h"
#include "enemies/Enemy3.h"
#include "enemies/Enemy4.h"
#include "enemies/Enemy5.h"
#include "enemies/Enemy6.h"
#include "enemies/Enemy7.h"
#include "enemies/Enemy8.h"
#include "enemies/Enemy9.h"
#include "enemies/enemy.h"
#include "enemies/enemy2.h"
#include "enemies/enemy_variant_templates.h"
#include "enemies/stage_world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl::test {
namespace {

struct VariantTest : StageWorld {
    /// Runs `seconds` of frames of `dt` each (the first frame at `dt` too).
    void run(float seconds, float dt) { world.frames(int(std::lround(seconds / dt)), dt); }
    static Vec3 at(const Behaviour& b) { return b.transform().position(); }
    /// The stand-in dropped onto a point from 0.3 above, falling at 3 units per second.
    void dropOnto(Vec3 p) {
        // The body is null until player() has run once. Reusing it afterwards keeps the same
        // message list, so two drops in one test are heard as two entries.
        if (!playerBody)
            player({p.x, p.y + 0.3f}, {0, -3});
        else {
            playerBody->transform().setPosition({p.x, p.y + 0.3f});
            playerBody->setVelocity({0, -3});
        }
        step(6);
    }
    void moveAway() {
        playerBody->transform().setPosition({-15, 2});
        playerBody->setVelocity({0, 0});
        step(2);
    }
    int activeBullets() const { return activeNamed(tmpl::bullet) + activeNamed(tmpl::bullet_reverse); }
    // Unlike activeNamed(), this counts inactive objects too, so copies waiting in the pool are
    // included.
    int allNamed(std::string_view name) const {
        int n = 0;
        for (GameObject* go : world.allObjects()) n += go->name() == name;
        return n;
    }
};

// --- enemy2
// -------------------------------------------------------------------------------------------------

TEST_F(VariantTest, APatrollerGlidesBetweenItsBoundsTheSameAtAnyFrameRate) {
    struct Case {
        std::string_view name;
        bool vertical;
        float bound;
    };
    for (const Case& c : {Case{tmpl::enemy2_bird, false, 0.8f}, Case{tmpl::enemy2_bee, true, 0.4f}}) {
        std::vector<float> samples[2];
        int k = 0;
        for (float dt : {1 / 30.0f, 1 / 144.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(std::lround(1 / dt))) + " fps");
            auto& e = spawnScript<enemy2>(c.name, {0, 1.5f, 0});
            float lo = 0, hi = 0;
            // 15 frames at 30 fps or 72 at 144 fps: both make half a second, so sample i is taken
            // at the same game time in both runs.
            const int perSample = int(std::lround(0.5f / dt));
            // Twelve samples make 6 s of flight, time enough to pass both bounds.
            for (int i = 1; i <= 12 * perSample; ++i) {
                world.frames(1, dt);
                // Measured from the spawn point, which is at x 0 and y 1.5, so one pair of limits
                // serves both axes.
                const float v = c.vertical ? at(e).y - 1.5f : at(e).x;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                if (i % perSample == 0) samples[k].push_back(v);
            }
            // It turns a little past each bound, where its speed has run out.
            EXPECT_GT(hi, c.bound);
            EXPECT_LT(hi, c.bound + 0.1f);
            EXPECT_LT(lo, -c.bound);
            EXPECT_GT(lo, -c.bound - 0.1f);
            // The next run must start from a fresh copy at the spawn point, or the two sample
            // lists could not be compared.
            world.destroy(e.gameObject());
            ++k;
        }
        for (size_t i = 0; i < samples[0].size(); ++i) EXPECT_NEAR(samples[0][i], samples[1][i], 0.03f) << i;
    }
}

TEST_F(VariantTest, APatrollerWithAnExtraLifeBouncesTheFirstStompSilentlyAndDiesOnTheSecond) {
    auto& e = spawnScript<enemy2>(tmpl::enemy2_bird, {0, 1, 0});
    e.enemy_life = 1;
    e.x_speed = 0;
    step();
    dropOnto(at(e));
    EXPECT_EQ(heard(), std::vector<std::string>{"Attack"});
    EXPECT_NEAR(playerBody->velocity().y, 2.5f, 0.3f);
    EXPECT_EQ(sounded("snd_hit"), 0);
    EXPECT_FALSE(e.isDead);
    // Without this break in contact, the second drop would not be a separate stomp.
    moveAway();
    dropOnto(at(e));
    EXPECT_EQ(heard(), (std::vector<std::string>{"Attack", "Attack"}));
    EXPECT_TRUE(e.isDead);
    // One play in total after two stomps: the count was 0 after the first, so the sound belongs to
    // the death.
    EXPECT_EQ(sounded("snd_hit"), 1);
    const float diedAt = at(e).y;
    seconds(1);
    EXPECT_LT(at(e).y, diedAt - 0.2f);  // drops away
    // Together with the second above, 3.1 s after the drop ends; by then the body has been
    // switched off.
    seconds(2.1f);
    EXPECT_FALSE(e.gameObject().activeSelf());
}

TEST_F(VariantTest, APatrollerKillsAPlayerWhoIsNotFallingAndAnUndeadOneKillsEvenAFallingPlayer) {
    struct Case {
        std::string_view name;
        float playerVy;
    };
    for (const Case& c : {Case{tmpl::enemy2_bird, 0.5f}, Case{tmpl::enemy2_mine, -3.0f}}) {
        SCOPED_TRACE(c.name);
        auto& e = spawnScript<enemy2>(c.name, {0, 1, 0});
        step();
        // Created away from the enemy, so that player() has set the probe before the next line
        // uses it and nothing has touched yet.
        if (!playerBody) player({5, 5});
        probe->heard.clear();
        playerBody->transform().setPosition({at(e).x, at(e).y + 0.15f});
        playerBody->setVelocity({0, c.playerVy});
        step(6);
        // The whole list is compared, so a second kill message during the six frames would fail as
        // well.
        EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(0)"});
        EXPECT_FALSE(e.isDead);
        moveAway();
        world.destroy(e.gameObject());
    }
}

TEST_F(VariantTest, TheTrainCarriesThePlayerStandingOnItAndLetsGoWhenItStepsOff) {
    auto& train = spawnScript<enemy2>(tmpl::enemy2_train, {0, 0.5f, 0});
    // Gravity is on here because the rider has to settle. Its feet start at 0.85 and the roof is
    // at 0.74, leaving 0.11 units to fall.
    player({0, 1.0f}, {}, true);
    seconds(0.6f);
    ASSERT_EQ(playerBody->transform().parent(), &train.transform()) << "never boarded";
    EXPECT_EQ(playerBody->interpolation(), RigidbodyInterpolation2D::None);
    // Taken only after boarding: where the rider lands does not matter, only that the offset then
    // stays the same.
    const float gap = playerBody->transform().position().x - at(train).x;
    seconds(1.5f);
    EXPECT_GT(std::abs(at(train).x), 0.3f);  // the train has gone some way
    EXPECT_NEAR(playerBody->transform().position().x - at(train).x, gap, 0.02f);  // and took the rider along
    EXPECT_NEAR(playerBody->transform().position().y, 0.5f + 0.24f + 0.15f, 0.03f);  // standing on the roof
    EXPECT_TRUE(heard().empty());                                                    // riding is harmless
    moveAway();
    EXPECT_EQ(playerBody->transform().parent(), nullptr);
}

// --- Enemy3 to Enemy6
// ---------------------------------------------------------------------------------------

TEST_F(VariantTest, TheCrawlerGoesRoundItsRectangleAndIsBackAtItsStartAfterFourSides) {
    struct Case {
        int direction;
        float dt;
        Vec2 afterOneSide, afterTwoSides;
    };
    const Case cases[] = {
        {1, 1 / 30.0f, {2, 0}, {2, 1}}, {1, 1 / 144.0f, {2, 0}, {2, 1}}, {-1, 1 / 60.0f, {-2, 0}, {-2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction) + ", dt " + std::to_string(c.dt));
        auto& e = spawnScript<Enemy3>(tmpl::enemy3_spider, {0, 1, 0});
        // With speed 1 and sides of 2 and 1, the legs take 2, 1, 2 and 1 s. The runs below
        // therefore end at the first corner (2 s), the second (3 s) and back at the start (6 s).
        e.enemy_speed = 1;
        e.w_distance = 2;
        e.h_distance = 1;
        e.enemy_direction = c.direction;
        world.frames(1, c.dt);  // the delay (0 s) ends on the first frame, which does not move
        const Vec2 start = at(e).xy();
        run(2, c.dt);
        // One frame of travel at 30 fps is 0.033 units, so with this tolerance overshooting a
        // corner by a single frame fails.
        EXPECT_NEAR(at(e).x - start.x, c.afterOneSide.x, 1e-3);
        EXPECT_NEAR(at(e).y - start.y, c.afterOneSide.y, 1e-3);
        run(1, c.dt);
        EXPECT_NEAR(at(e).x - start.x, c.afterTwoSides.x, 1e-3);
        EXPECT_NEAR(at(e).y - start.y, c.afterTwoSides.y, 1e-3);
        run(3, c.dt);
        EXPECT_NEAR(at(e).x, start.x, 1e-3);
        EXPECT_NEAR(at(e).y, start.y, 1e-3);
        world.frames(1, c.dt);  // past the last corner: turned a full round, off along the first side again
        // Adding 360 before the remainder brings a full turn in either direction, -360 or 360, to
        // 0.
        EXPECT_NEAR(std::fmod(e.transform().eulerZ() + 360, 360.0f), 0, 1e-3);
        // The first side is 2 units long, so halving it leaves only the sign of travel, and at
        // speed 1 one frame covers dt. For direction -1 at 60 fps that is -2 / 60 / 2 = -0.0167.
        EXPECT_NEAR(at(e).x - start.x, c.afterOneSide.x * c.dt / 2, 1e-3);
        world.destroy(e.gameObject());
    }
}

TEST_F(VariantTest, TheTurretFiresEveryTwoSecondsFromItsMuzzleWithRecycledBullets) {
    auto& t = spawnScript<Enemy4>(tmpl::enemy4_turret, {1, 1, 0});
    seconds(1.9f);
    // The first shot comes after a full interval, not at once: none at 1.9 s, one at 2.1 s.
    EXPECT_EQ(activeBullets(), 0);
    seconds(0.2f);
    ASSERT_EQ(activeBullets(), 1);
    GameObject* shot = world.find(tmpl::bullet);
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->transform().position().y, 1, 1e-3);  // level with the muzzle, flying toward -x
    EXPECT_LT(shot->transform().position().x, 1);
    EXPECT_TRUE(t.anim->IsPlaying(t.object_name));
    seconds(30);
    // Each bullet lives 4 s, so at most two or three are ever out, and the pool hands the same ones round.
    EXPECT_LE(activeBullets(), 3);
    // At one shot every 2 s, about sixteen have been fired after 32.1 s. So few objects, inactive
    // ones included, means that they are reused.
    EXPECT_LE(allNamed(tmpl::bullet), 4);
}

TEST_F(VariantTest, ATurretWithoutABulletSaysSoOnceAndGoesOnStanding) {
    auto& t = spawnScript<Enemy4>(tmpl::enemy4_turret, {1, 1, 0});
    t.enemy_bullet = nullptr;
    // Long enough for four firing times, at 2, 4, 6 and 8 s, so a report repeated at each shot
    // would show up in the count.
    seconds(9);
    int lines = 0;
    for (const auto& l : Log::captured()) lines += l.find("'enemy_bullet'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(activeBullets(), 0);
    EXPECT_NEAR(at(t).x, 1, 1e-6);
}

TEST_F(VariantTest, TheLeaperRisesTurnsAndDropsOnTheSameArcAtAnyFrameRate) {
    std::vector<Vec3> arcs[2];
    int k = 0;
    for (float dt : {1 / 30.0f, 1 / 144.0f}) {
        auto& e = spawnScript<Enemy5>(tmpl::enemy5_fish, {0, 0.2f, 0});
        float top = 0;
        // Seven half-second samples make 3.5 s, which gives the end values below: 3.5 * 0.5 = 1.75
        // units along and 3.5 * 30 = 105 degrees turned.
        for (int s = 0; s < 7; ++s) {
            run(0.5f, dt);
            arcs[k].push_back(at(e));
            // Only the half-second samples are looked at, so this may lie a little under the real
            // peak.
            top = std::max(top, at(e).y);
        }
        EXPECT_NEAR(top, 0.2f + 1.3f, 0.1f);  // 1.2 units per second up, slowing at 0.45 per second squared
        EXPECT_LT(arcs[k].back().y, 0.2f);    // and back down past where it started
        EXPECT_NEAR(arcs[k].back().x, -1.75f, 0.02f);            // 0.5 units per second toward -x
        EXPECT_NEAR(e.fish->transform().localEulerZ(), 105, 1);  // the fish part turned 30 degrees a second
        world.destroy(e.gameObject());
        ++k;
    }
    for (size_t i = 0; i < arcs[0].size(); ++i) EXPECT_NEAR(arcs[0][i].y, arcs[1][i].y, 0.05f) << i;
}

TEST_F(VariantTest, TheSpinnerFallsThroughTheGroundAndComesBackInAtTheTop) {
    ground();
    auto& e = spawnScript<Enemy6>(tmpl::enemy6_spinner, {0, 2, 0});
    float lowest = 2, spun = 0;
    bool cameBack = false;
    for (int i = 0; i < 250; ++i) {
        const float y = at(e).y;
        step();
        // A rise of more than 1 unit within one 0.02 s frame would need 50 units per second, so it
        // can only be the jump back to the top.
        if (at(e).y > y + 1) cameBack = true;
        lowest = std::min(lowest, at(e).y);
        spun = std::max(spun, std::abs(e.v0));
    }
    // The ground's top is y = 0, so a lower position shows that the ground did not stop it.
    EXPECT_LT(lowest, -0.1f);
    EXPECT_TRUE(cameBack);
    EXPECT_GT(spun, 100);
    // Hangs in the spinner's path with gravity off, so each fall goes through it at the same
    // height.
    player({0.05f, 1.5f});
    int passes = 0;
    for (int i = 0; i < 150; ++i) {
        const float y = at(e).y;
        step();
        passes += y > 1.5f && at(e).y <= 1.5f;
    }
    EXPECT_GE(passes, 2);
    EXPECT_EQ(heard(),
              std::vector<std::string>(size_t(passes), "PlayerDead(0)"));  // once a pass, not a collider
}

// --- Enemy7 and Enemy8
// --------------------------------------------------------------------------------------

TEST_F(VariantTest, TheChaserStraysOnlyALeashLengthAndIsPulledBackBeforeItChasesAgain) {
    auto& e = spawnScript<Enemy7>(tmpl::enemy7_ghost, {0, 1, 0});
    player({-6, 1});
    step();
    e.transform().setPosition({1.2f, 1, 0});
    step();
    const float pulledFrom = at(e).x;
    seconds(0.5f);
    EXPECT_NEAR(at(e).x, pulledFrom - 0.25f, 0.02f);  // back toward its start at 0.5 units per second
    seconds(0.5f);
    // A full second of being pulled at 0.5 units per second: 1.2 - 0.5 = 0.7.
    EXPECT_NEAR(at(e).x, 0.7f, 0.03f);
    const Vec3 before = at(e);
    seconds(1);
    EXPECT_NEAR(before.x - at(e).x, 0.5f, 0.03f);  // chasing the player (far to the left) again
    EXPECT_TRUE(heard().empty());
}

TEST_F(VariantTest, TheChaserIsStompedFromAboveAndKillsFromTheSide) {
    auto& e = spawnScript<Enemy7>(tmpl::enemy7_ghost, {0, 1, 0});
    // Comes in level, with no downward speed, so the contact counts as a side hit and not as a
    // stomp.
    player({-0.6f, 1.1f}, {0.5f, 0});
    step(30);
    EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(0)"});
    moveAway();
    probe->heard.clear();
    dropOnto(at(e) + Vec3{0, 0.1f, 0});
    EXPECT_EQ(heard(), std::vector<std::string>{"Attack"});
    EXPECT_NEAR(playerBody->velocity().y, 2, 0.3f);
    EXPECT_TRUE(e.isDead);
    EXPECT_EQ(sounded("snd_hit"), 1);
    seconds(3.1f);
    EXPECT_FALSE(e.gameObject().activeSelf());
}

TEST_F(VariantTest, TheBallKeeperKeepsItsBallUpAndPutsItBackWhenActivatedAgain) {
    ground();
    physics->IgnoreLayerCollision(Layers::Enemy,
                                  Layers::Enemy);  // as a stage has it: enemies pass each other
    auto& e = spawnScript<Enemy8>(tmpl::enemy8_penguin, {0, 0, 0});
    const Vec3 start = e.ball->transform().position();
    // Starts above any height the ball reaches, so the first frame replaces it.
    float lowest = 10;
    for (int i = 0; i < 250; ++i) {
        step();
        lowest = std::min(lowest, e.ball->transform().position().y);
    }
    EXPECT_GT(lowest, 0.2f);            // never dropped to the ground
    EXPECT_GE(sounded("snd_ball"), 3);  // kicked again and again
    e.gameObject().setActive(false);
    step();
    e.gameObject().setActive(true);
    // Checked with no frame in between and without tolerance: the ball has to be put back during
    // activation itself.
    EXPECT_EQ(e.ball->transform().position(), start);
}

TEST_F(VariantTest, TheBallKeeperDiesUnderAFallingPlayerFromAnySideAndKillsOneThatIsNot) {
    struct Case {
        Vec2 from, velocity;
        const char* heard;
        bool dies;
    };
    const Case cases[] = {{{-0.3f, 0.15f}, {1.5f, -0.5f}, "Attack", true},  // falling, though low at its side
                          {{-0.3f, 0.15f}, {1.5f, 0}, "PlayerDead(0)", false},
                          {{0, 0.35f}, {0, 0.5f}, "PlayerDead(0)", false}};  // over it but rising
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        auto& e = spawnScript<Enemy8>(tmpl::enemy8_penguin, {0, 0, 0});
        // With the ball switched off, the messages heard can only come from the keeper's own body.
        e.ball->setActive(false);
        step();
        if (!playerBody) player({5, 5});
        probe->heard.clear();
        playerBody->transform().setPosition(c.from);
        playerBody->setVelocity(c.velocity);
        step(8);
        // Stops the test here if nothing was heard, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(heard().empty());
        EXPECT_EQ(heard().front(), c.heard);
        EXPECT_EQ(e.isDead, c.dies);
        moveAway();
        world.destroy(e.gameObject());
    }
}

// --- Enemy9 and Enemy10
// -------------------------------------------------------------------------------------

TEST_F(VariantTest, TheHopperHopsAlongTheGroundAndBurstsOnThePlayerLikeAShot) {
    ground();
    auto& e = spawnScript<Enemy9>(tmpl::enemy9_frog, {1.5f, 0.05f, 0});
    float highest = 0;
    int landings = 0;
    float prevVy = 0;
    for (int i = 0; i < 200; ++i) {
        step();
        const float vy = e.gameObject().getComponent<Rigidbody2D>()->velocity().y;
        // A landing shows as vertical speed going from zero or below to more than 1.5 between two
        // frames, the kick of the next hop.
        if (vy > 1.5f && prevVy <= 0) ++landings;
        prevVy = vy;
        highest = std::max(highest, at(e).y);
    }
    EXPECT_GE(landings, 3);
    EXPECT_GT(highest, 0.1f);
    // The 200 frames above last 4 s, so it should have covered 0.7 * 4 = 2.8 units, from 1.5 to
    // -1.3.
    EXPECT_NEAR(at(e).x, 1.5f - 0.7f * 4, 0.1f);  // toward -x at 0.7 units per second
    player({at(e).x - 0.3f, 0.15f});
    // Stops at the first message, or after 0.8 s. At 0.7 units per second that is 0.56 units, more
    // than the 0.3 between them.
    for (int i = 0; i < 40 && heard().empty(); ++i) step();
    // The argument 1 marks a kill by a bullet, where the other variants' touch sends 0.
    EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(1)"});
    EXPECT_EQ(activeNamed(tmpl::fx_explosion), 1);
    EXPECT_FALSE(e.gameObject().getComponent<SpriteRenderer>()->enabled());
}

// Adds what the waypoint tests share: building a list of waypoints and recording the order in
// which a follower heads for them.
struct Round : VariantTest {
    std::vector<Ref<GameObject>> points(std::initializer_list<Vec2> at) {
        std::vector<Ref<GameObject>> out;
        for (Vec2 p : at) {
            GameObject* w = spawn(tmpl::waypoint, {p.x, p.y, 0});
            out.emplace_back(w);
        }
        return out;
    }
    /// The waypoints it headed for, in order, over `seconds`.
    std::vector<int> visits(Enemy10& e, float seconds) {
        // Begins with the current target, so a list starting with 0 shows the first heading and
        // not an arrival.
        std::vector<int> out{e.index};
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            step();
            if (e.index != out.back()) out.push_back(e.index);
        }
        return out;
    }
};

TEST_F(Round, AWaypointFollowerGoesRoundAndACountBeyondItsWaypointsUsesThoseGiven) {
    // Three waypoints are given, so 3 fits exactly and 12 would run past the end of the list if it
    // were used as it stands.
    for (int maxIndex : {3, 12}) {
        SCOPED_TRACE("max_index " + std::to_string(maxIndex));
        auto& e = spawnScript<Enemy10>(tmpl::enemy10_bee, {0, 1, 0});
        e.obj_pos = points({{1, 1}, {1, 2}, {0, 2}});
        e.max_index = maxIndex;
        e.speed = 0.02f;  // 1.2 units per second: a second a leg
        // Legs of 0.83 s, 0.83 s, 0.83 s, then 1.18 s on the diagonal back to the first.
        EXPECT_EQ(visits(e, 4.0f), (std::vector<int>{0, 1, 2, 0, 1}));
        EXPECT_NEAR(at(e).x, 1, 1e-3);
        // The four legs take 0.83 * 3 + 1.18 = 3.68 s. The 0.32 s left at 1.2 units per second
        // carry it 0.38 up from (1, 1) toward (1, 2).
        EXPECT_NEAR(at(e).y, 1.38f, 0.05f);
        e.gameObject().setActive(false);
        step();
        e.gameObject().setActive(true);
        // Activation alone resets the position and the target; no frame runs before these checks.
        EXPECT_EQ(at(e), (Vec3{0, 1, 0}));
        EXPECT_EQ(e.index, 0);
        world.destroy(e.gameObject());
    }
    EXPECT_TRUE(heard().empty());
}

TEST_F(Round, AWaypointFollowerTurnsTowardEachLegAndFacesTheWayItGoes) {
    auto& e = spawnScript<Enemy10>(tmpl::enemy10_bee, {0, 1, 0});
    // The first waypoint is the spawn point itself, so it is reached at once and the follower sets
    // off for (1, 2).
    e.obj_pos = points({{0, 1}, {1, 2}, {0, 1}});
    e.max_index = 3;
    // 0.3 units per second: the 20 frames cover about 0.12 of a leg 1.41 units long, so it is
    // still climbing when checked.
    e.speed = 0.005f;
    step(20);
    EXPECT_GT(e.transform().eulerZ(), 30);  // climbing at 45 degrees: the nose comes up
    EXPECT_TRUE(e.gameObject().getComponent<SpriteRenderer>()->flipX);  // and it faces +x
}

TEST_F(Round, AWaypointFollowerWithNoWaypointsSaysSoAndStays) {
    auto& e = spawnScript<Enemy10>(tmpl::enemy10_bee, {0, 1, 0});
    seconds(1);
    EXPECT_EQ(at(e), (Vec3{0, 1, 0}));
    int lines = 0;
    for (const auto& l : Log::captured()) lines += l.find("no waypoints") != std::string::npos;
    // One line after 50 frames: the report is not repeated every frame.
    EXPECT_EQ(lines, 1);
}

TEST_F(Round, TheWaypointPlatformCarriesThePlayerAndStaysUpright) {
    auto& e = spawnScript<Enemy10>(tmpl::platform_waypoint, {0, 0.5f, 0});
    e.obj_pos = points({{0, 0.5f}, {1.5f, 1.2f}});
    e.max_index = 2;
    player({0, 0.8f}, {}, true);
    seconds(0.5f);
    ASSERT_EQ(playerBody->transform().parent(), &e.transform()) << "never boarded";
    const float gap = playerBody->transform().position().x - at(e).x;
    seconds(1.5f);
    EXPECT_GT(at(e).x, 0.8f);
    EXPECT_NEAR(playerBody->transform().position().x - at(e).x, gap, 0.02f);
    EXPECT_NEAR(playerBody->transform().position().y, at(e).y + 0.15f, 0.04f);
    // The leg climbs as it goes, yet the platform must not tilt along it as the bee does.
    EXPECT_EQ(e.transform().eulerZ(), 0);
    EXPECT_TRUE(heard().empty());
    moveAway();
    EXPECT_EQ(playerBody->transform().parent(), nullptr);
}

// --- the walker's robot and mine
// -----------------------------------------------------------------------------

TEST_F(VariantTest, TheRobotRunsAtTwiceItsSpeedAfterItsFirstStompAndTheMineGoesOffOnAPlayer) {
    ground();
    auto& robot = spawnScript<Enemy>(tmpl::enemy_robot, {0, 0.001f, 0});
    player({-6, 2});
    step(10);
    auto vx = [&] { return robot.gameObject().getComponent<Rigidbody2D>()->velocity().x; };
    EXPECT_NEAR(vx(), -0.35f, 1e-3);
    playerBody->transform().setPosition({robot.transform().position().x, 0.6f});
    playerBody->setVelocity({0, -3});
    // Twelve frames at 3 units per second allow 0.72 units of fall, enough to reach the robot from
    // 0.6.
    step(12);
    EXPECT_EQ(heard(), std::vector<std::string>{"Attack"});
    EXPECT_FALSE(robot.isDead);
    moveAway();
    step(5);
    EXPECT_NEAR(vx(), -0.7f, 1e-3);
    EXPECT_TRUE(robot.anim->IsPlaying("enemy_robot_run"));

    auto& mine = spawnScript<Enemy>(tmpl::enemy_mine, {3, 0.001f, 0});
    probe->heard.clear();
    step(5);
    // Its feet are exactly on the ground and moveAway() left it at rest, so this is a touch
    // without any fall.
    playerBody->transform().setPosition({3, 0.15f});
    step(3);
    EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(0)"});
    EXPECT_FALSE(mine.gameObject().activeSelf());
    EXPECT_EQ(activeNamed(tmpl::fx_explosion), 1);
}

// --- the game-over pause -----------------------------------------------------------------------------------

TEST_F(VariantTest, TheGameOverPauseFreezesEveryMovingVariant) {
    for (std::string_view name : {tmpl::enemy2_bird, tmpl::enemy2_tank, tmpl::enemy3_spider,
                                  tmpl::enemy5_fish, tmpl::enemy6_spinner, tmpl::enemy7_ghost}) {
        spawn(name, {0, 1.5f, 0});
    }
    auto& turret = spawnScript<Enemy4>(tmpl::enemy4_turret, {2, 1, 0});
    auto& keeper = spawnScript<Enemy8>(tmpl::enemy8_penguin, {-2, 0.5f, 0});
    auto& platform = spawnScript<Enemy10>(tmpl::platform_waypoint, {3, 0.5f, 0});
    platform.obj_pos = {Ref<GameObject>(spawn(tmpl::waypoint, {3, 0.5f, 0})),
                        Ref<GameObject>(spawn(tmpl::waypoint, {5, 0.5f, 0}))};
    player({-8, 1});
    // Gets everything moving, but ends before the turret's first shot, due at 2 s.
    seconds(1);
    std::vector<std::pair<GameObject*, Vec3>> before;
    for (GameObject* go : world.findWithTag(tag::ENEMY))
        if (!go->transform().parent()) before.emplace_back(go, go->transform().position());
    // The six spawned in the loop plus the turret and the keeper. The ball and the platform are
    // not among them and are added by hand below.
    ASSERT_EQ(before.size(), 8u);
    before.emplace_back(keeper.ball.get(),
                        keeper.ball->transform().position());  // a kinematic ball keeps no speed
    before.emplace_back(&platform.gameObject(),
                        platform.transform().position());  // "OBJECT": stopped as well
    PauseBroadcast(world);
    seconds(3);
    // Compared without tolerance: the slightest drift during the 3 s after the pause fails.
    for (auto& [go, p] : before) EXPECT_EQ(go->transform().position(), p) << go->name();
    // By now 4 s have passed in all, twice the turret's interval, so only the pause can have held
    // the shot back.
    EXPECT_EQ(activeBullets(), 0);  // the turret never got to its first shot
    EXPECT_TRUE(turret.isPaused);
}

}  // namespace
}  // namespace hl::test
