// Enemy shots: where each flight mode's template is after a fixed time (at two frame rates), the homing
// missile's aim, the random headings, what a second life starts from, and the contact and split rules.

#include <cmath>
#include <map>

#include "enemies/enemy_bullet.h"
#include "enemies/shot_templates.h"
#include "enemies/stage_world.h"
#include "frame/random.h"

namespace hl::test {
namespace {

struct ShotsTest : StageWorld {
    ShotsTest() { physics->setGravity({0, -4}); }  // the level's gravity

    EnemyBullet& prefab(std::string_view name) {
        EnemyBullet* b = BulletTemplate(world, name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    /// A copy handed out by the pool at `at`, as enemies and spawners fire them.
    EnemyBullet& fire(std::string_view name, Vec3 at = {}) {
        EnemyBullet& p = prefab(name);
        ObjectPoolExtensions::CreatePool(p);
        return *ObjectPoolExtensions::Spawn(p, at);
    }
    void framesAt(float fps, float seconds) { world.frames(int(std::lround(seconds * fps)), 1.0f / fps); }
    static Vec2 at(const EnemyBullet& b) {
        const Vec3 p = b.transform().position();
        return {p.x, p.y};
    }
    int activeCopies(std::string_view name) const { return activeNamed(name); }
};

struct Path {
    std::string_view shot;
    Vec2 after;  // where it is 0.9 s of flight after it is handed out at the origin
    float tolerance;
};

// Closed forms of each mode's rule with the template's numbers (per-frame numbers as 60 per second).
const Path kPaths[] = {
    {tmpl::bullet, {-1.8f, 0}, 0.05f},                  // level at 2
    {tmpl::bullet_vertical, {0, -1.35f}, 0.05f},        // straight down at 1.5
    {tmpl::bullet_cross, {-1.8f, 1.35f}, 0.05f},        // (-2, 1.5)
    {tmpl::bullet_cross_gun, {-1.8f, -1.04f}, 0.05f},   // 30 degrees down
    {tmpl::bullet_cross_left, {-1.8f, 1.8f}, 0.05f},    // 45 up
    {tmpl::bullet_cross_right, {-1.8f, -1.8f}, 0.05f},  // 45 down
    {tmpl::bullet_missile, {-1.44f, 0}, 0.05f},         // not split yet
    {tmpl::bullet_parabola, {-1.35f, 0.27f}, 0.1f},     // 3t - 3t^2
    {tmpl::bullet_dog, {-0.99f, 0}, 0.1f},              // 1.5t - 0.45t^2 out
    {tmpl::bullet_super, {-1.35f, -1.31f}, 0.1f},       // -2t + 0.6t^2
    {tmpl::bullet_boost, {0, -1.07f}, 0.1f},            // no speed of its own; -2t + 0.9t^2
    {tmpl::bullet_dolphin, {-1.08f, 0.76f}, 0.1f},      // world axes, however it spins: 3t - 2.4t^2
    {tmpl::bullet_dragon, {-1.28f, -1.02f}, 0.1f},      // own axes tilted 30 degrees, sagging 0.3t^2
    {tmpl::bullet_zigzag, {-1.35f, 0.03f}, 0.1f},       // weaving within ±1.5 per second
};

TEST_F(ShotsTest, EachModeIsWhereItsRuleSendsItAtEveryFrameRate) {
    for (float fps : {60.0f, 30.0f}) {
        for (const Path& p : kPaths) {
            EnemyBullet& b = fire(p.shot);
            b.started = true;  // the start delay of a first life is not the point here
            const Vec2 start = at(b);
            framesAt(fps, 0.9f);
            const Vec2 moved{at(b).x - start.x, at(b).y - start.y};
            EXPECT_NEAR(moved.x, p.after.x, p.tolerance) << p.shot << " at " << fps << " fps";
            EXPECT_NEAR(moved.y, p.after.y, p.tolerance) << p.shot << " at " << fps << " fps";
            ObjectPoolExtensions::Recycle(b);
        }
    }
}

TEST_F(ShotsTest, ReversedShotsFlyTowardPositiveXAndMirrorTheirTilt) {
    EnemyBullet& b = fire(tmpl::bullet_cross_gun);
    b.reverse_mode = true;
    ObjectPoolExtensions::Recycle(b);
    EnemyBullet& again = fire(tmpl::bullet_cross_gun);
    ASSERT_EQ(&again, &b);
    EXPECT_FLOAT_EQ(again.transform().eulerZ(), -30.0f);
    const Vec2 start = at(again);
    framesAt(60, 0.5f);
    EXPECT_NEAR(at(again).x - start.x, 1.0f, 0.05f);

    // A random heading is mirrored: the same tilt, the other way.
    EnemyBullet& r = fire(tmpl::bullet_random);
    r.s_random = 20;  // every draw is 20
    r.e_random = 21;
    r.reverse_mode = true;
    ObjectPoolExtensions::Recycle(r);
    EnemyBullet& rr = fire(tmpl::bullet_random);
    const Vec2 s = at(rr);
    framesAt(60, 0.5f);
    const Vec2 d{at(rr).x - s.x, at(rr).y - s.y};
    EXPECT_GT(d.x, 0) << "a reversed random shot flies toward +x";
    EXPECT_NEAR(std::atan2(d.y, d.x) / kDegToRad, 20.0f, 1.0f);  // tilted 20 degrees up, mirrored
}

TEST_F(ShotsTest, RandomCrossHeadingsAreDrawnEvenly) {
    Random::seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        EnemyBullet& b = fire(tmpl::bullet_random_cross2);
        ++seen[int(std::lround(b.transform().eulerZ()))];
        ObjectPoolExtensions::Recycle(b);
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int tilt : {40, 50, 60}) EXPECT_NEAR(seen[tilt], 100, 30) << tilt;
}

TEST_F(ShotsTest, AHomingMissileFliesAtItsAimAndBurstsOnePastThePlayer) {
    // Homing missiles come from behind the player: from the left.
    player({2, 1});
    EnemyBullet& m = fire(tmpl::bullet_homing, {0, 0.1f});
    step();
    // It moves along the line to just above the player's position, not at twice that line's angle.
    const Vec2 a = at(m);
    step(5);
    const Vec2 d{at(m).x - a.x, at(m).y - a.y};
    const Vec3 target = playerBody->transform().position();
    const Vec2 aim{target.x - a.x, target.y + 0.1f - a.y};
    EXPECT_NEAR(std::atan2(d.y, d.x), std::atan2(aim.y, aim.x), 0.05f);
    EXPECT_NEAR(m.transform().eulerZ(), std::atan(aim.y / aim.x) / kDegToRad, 2.0f);  // it faces its aim

    // Within 0.7 units it stops turning and keeps its last vector; a unit past the player it bursts.
    playerBody->transform().setPosition({at(m).x + 0.5f, 3, 0});
    step();
    EXPECT_FALSE(m.isLead);
    const Vec2 v0 = m.dir;
    step(3);
    EXPECT_EQ(m.dir.x, v0.x);
    playerBody->transform().setPosition({at(m).x - 1.2f, 3, 0});
    step();
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_EQ(activeNamed(tmpl::fx_explosion), 1);
}

TEST_F(ShotsTest, AHomingMissileFiredCloseToThePlayerStillFlies) {
    // Within 0.7 units from the start, in this life and the next: it aims once and flies on, at the player.
    player({0.5f, 1});
    for (int life = 0; life < 2; ++life) {
        EnemyBullet& m = fire(tmpl::bullet_homing, {0, 0.1f});
        m.started = true;
        step(10);
        EXPECT_FALSE(m.isLead);
        EXPECT_GT(at(m).x, 0.1f) << "life " << life;
        EXPECT_GT(at(m).y, 0.2f) << "life " << life;
        ObjectPoolExtensions::Recycle(m);
        playerBody->transform().setPosition({0.5f, 1, 0});
    }
}

TEST_F(ShotsTest, ASecondLifeStartsFromTheTemplatesNumbers) {
    // A weave that ended fast, and a stomp that stopped the shot: neither carries into the next life.
    EnemyBullet& z = fire(tmpl::bullet_zigzag);
    framesAt(60, 0.2f);
    ASSERT_GT(std::fabs(z.z_speed), 0.5f);
    z.EnemyDead();
    EXPECT_EQ(z.bullet_speed, 0);
    ObjectPoolExtensions::Recycle(z);
    EnemyBullet& again = fire(tmpl::bullet_zigzag);
    ASSERT_EQ(&again, &z);
    EXPECT_EQ(again.z_speed, 0);
    EXPECT_EQ(again.bullet_speed, prefab(tmpl::bullet_zigzag).bullet_speed);
    EXPECT_FALSE(again.isDead);

    // A boosting shot leaves with no speed in every life; a creature gets its scene speed back.
    EnemyBullet& boost = fire(tmpl::bullet_boost);
    EXPECT_EQ(boost.bullet_speed, 0);
    EnemyBullet& dog = fire(tmpl::bullet_dog);
    dog.EnemyDead();
    ObjectPoolExtensions::Recycle(dog);
    EXPECT_EQ(fire(tmpl::bullet_dog).bullet_speed, 2.0f);
}

TEST_F(ShotsTest, AMissileSplitsIntoItsFragmentsAfterOneSecondAndAMissingOneIsReported) {
    EnemyBullet& m = fire(tmpl::bullet_missile);
    framesAt(60, 1.1f);
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_EQ(activeNamed(tmpl::bullet_fragment_up), 1);
    EXPECT_EQ(activeNamed(tmpl::bullet_fragment_down), 1);
    EXPECT_EQ(activeNamed(tmpl::fx_explosion), 1);

    EnemyBullet& bare = prefab(tmpl::bullet_missile);
    bare.bullet2 = nullptr;
    Log::clearCaptured();
    EnemyBullet* copy = world.instantiate(bare, {});
    ASSERT_NE(copy, nullptr);
    bool named = false;
    for (const auto& l : Log::captured()) named |= l.find("bullet2") != std::string::npos;
    EXPECT_TRUE(named) << "a missile without its second fragment says so";
    framesAt(60, 1.1f);
    EXPECT_EQ(activeNamed(tmpl::bullet_fragment_up), 2);  // it splits into the one it has
    EXPECT_EQ(activeNamed(tmpl::bullet_fragment_down), 1);
}

TEST_F(ShotsTest, ShotsKillAndBurstCreaturesOnlyKill) {
    struct Case {
        std::string_view shot;
        bool bursts;
    };
    for (const Case& c : {Case{tmpl::bullet_random_cross, true}, Case{tmpl::bullet_dog, false},
                          Case{tmpl::bullet_orange, true}}) {
        world.destroy(world.find(objname::Player));
        step();
        player({-0.3f, 0.05f});
        EnemyBullet& b = fire(c.shot, {0, 0.05f});
        b.gameObject().transform().setPosition({0, 0.05f, 0});
        seconds(0.5f);
        EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(1)"}) << c.shot;
        EXPECT_EQ(b.gameObject().activeSelf(), !c.bursts) << c.shot;
        ObjectPoolExtensions::Recycle(b);
    }
}

TEST_F(ShotsTest, ShotsThatComeDownBurstOnTheGround) {
    ground();
    for (std::string_view shot : {tmpl::bullet_vertical, tmpl::bullet_cross_right, tmpl::bullet_cross_gun,
                                  tmpl::bullet_dragon, tmpl::bullet_super, tmpl::bullet_boost,
                                  tmpl::bullet_parabola, tmpl::bullet_fragment_down, tmpl::bullet_dynamite}) {
        EnemyBullet& b = fire(shot, {0, 0.3f});
        b.started = true;
        seconds(2.5f);
        EXPECT_FALSE(b.gameObject().activeSelf()) << shot << " is at y " << at(b).y;
        EXPECT_GT(at(b).y, -0.2f) << shot << " went into the ground";
    }
}

TEST_F(ShotsTest, AnOrangeHopsOffTheGroundAndADynamiteBurstsOnIt) {
    ground();
    EnemyBullet& o = fire(tmpl::bullet_orange, {0, 0.3f});
    float highest = 0;
    int hops = 0;
    float lastVy = 0;
    for (int i = 0; i < 150; ++i) {
        step();
        const float vy = o.gameObject().getComponent<Rigidbody2D>()->velocity().y;
        if (vy > 2.5f && lastVy <= 0) ++hops;
        lastVy = vy;
        highest = std::max(highest, at(o).y);
    }
    EXPECT_GE(hops, 2);
    EXPECT_LT(at(o).x, -2.0f);  // rolling on toward -x
    EXPECT_GT(highest, 0.5f);

    EnemyBullet& d = fire(tmpl::bullet_dynamite, {0, 1});
    seconds(1.5f);
    EXPECT_FALSE(d.gameObject().activeSelf());
}

}  // namespace
}  // namespace hl::test
