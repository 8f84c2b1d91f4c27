// The walking enemy: walking and turning, stomps and kills, its death, the pause, and firing through the
// pool.

#include "enemies/enemy.h"

#include "enemies/enemy_templates.h"
#include "enemies/stage_world.h"
#include "platform/physics/collider2d.h"

namespace hl::test {
namespace {

// Spawns enemies from their templates, steps the physics world and reads the outcome from the
// enemy's fields, from the messages the player's probe heard and from the effects, sounds and
// bullets counted in the world. The player is made by the first drop and reused by later ones, so
// what the probe heard adds up across stomps until a test clears it. Steps are 0.02 s, and a stomp
// runs twelve of them: 0.72 units at 3 per second, more than the 0.6 of the drop. Tests that need
// a target to stay put set both enemy_speed and speed to 0.
struct EnemyTest : StageWorld {
    Enemy& walker(Vec3 at = {0, 0.001f, 0}) { return spawnScript<Enemy>(tmpl::enemy_walker, at); }
    /// The player 0.6 above the enemy's feet, falling at 3 units per second.
    void dropPlayerOn(const Enemy& e) {
        const Vec3 p = e.transform().position();
        if (!playerBody) {
            player({p.x, p.y + 0.6f}, {0, -3});
        } else {
            playerBody->transform().setPosition({p.x, p.y + 0.6f});
            playerBody->setVelocity({0, -3});
        }
    }
    void stomp(const Enemy& e) {
        dropPlayerOn(e);
        step(12);
    }
};

TEST_F(EnemyTest, WalksTowardNegativeXAndTurnsMirroredAtEachTurningMarker) {
    ground();
    marker(-0.6f);
    marker(0.6f);
    Enemy& e = walker();
    step(5);
    // Direction and velocity have opposite signs: enemy_direction 1 walks toward negative x, and
    // -1 toward positive x with the x scale mirrored.
    EXPECT_NEAR(e.gameObject().getComponent<Rigidbody2D>()->velocity().x, -0.4f, 1e-4);
    EXPECT_EQ(e.enemy_direction, 1);
    float minX = 0, maxX = 0;
    bool turnedBack = false;
    // At 0.4 units per second, 8 s give 3.2 units. Even a walker that turned exactly on the
    // markers would need only 0.6 + 1.2 + 1.2 = 3.0 for the three legs.
    for (int i = 0; i < 400; ++i) {  // 8 s: over to the left marker, back to the right one, and back again
        step();
        const float x = e.transform().position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        if (e.enemy_direction == -1) {
            EXPECT_EQ(e.transform().localScale().x, -1.0f);
        }
        // The direction is 1 from the start, so it proves a second turn only once the enemy has
        // been on the right-hand side.
        if (maxX > 0.2f && e.enemy_direction == 1) turnedBack = true;
    }
    EXPECT_LT(minX, -0.3f);
    EXPECT_GT(maxX, 0.3f);
    // The markers stand at 0.6 either way; the limits of 0.3 and 0.9 allow for the widths of the
    // bodies that meet there.
    EXPECT_GT(minX, -0.9f);  // never walked through a marker
    EXPECT_LT(maxX, 0.9f);
    EXPECT_TRUE(turnedBack);
    EXPECT_NEAR(e.transform().position().y, 0, 0.03f);  // stood on the ground the whole way
}

TEST_F(EnemyTest, AStompBouncesThePlayerAndKillsTheEnemyWhichDropsAndVanishes) {
    ground();
    Enemy& e = walker();
    step(3);
    dropPlayerOn(e);
    // Only 0.12 s, so that the upward bounce is still fast and the effects are still active when
    // they are checked.
    step(6);
    EXPECT_EQ(heard(), std::vector<std::string>{"Attack"});  // the foot entering after it is no second touch
    EXPECT_GT(playerBody->velocity().y, 2.0f);
    EXPECT_TRUE(e.isDead);
    EXPECT_EQ(activeNamed(tmpl::fx_stomp), 1);
    EXPECT_EQ(activeNamed(tmpl::fx_hit), 1);
    EXPECT_EQ(sounded("snd_hit"), 1);
    // With its colliders off, nothing holds the dying enemy up, which is why it can sink through
    // the ground below.
    for (Collider2D* c : e.gameObject().getComponentsInChildren<Collider2D>(true)) EXPECT_FALSE(c->enabled());
    seconds(1);
    EXPECT_LT(e.transform().position().y, -0.05f);  // fell through the ground
    EXPECT_NE(e.transform().eulerZ(), 0.0f);        // spinning
    EXPECT_EQ(activeNamed(tmpl::fx_stomp), 0);      // the effects went back to the pool
    EXPECT_EQ(ObjectPool::Count(*EffectTemplate(world, tmpl::fx_stomp)), 1);
    seconds(2.2f);
    // A little over 3 s after the stomp the enemy is deactivated, not destroyed, so the reference
    // can still be read.
    EXPECT_FALSE(e.gameObject().activeSelf());
}

// enemy_life counts extra lives: with 2, the first two stomps are survived and the third kills.
TEST_F(EnemyTest, ExtraLivesUndeadAndLostStateDecideWhatAStompDoes) {
    struct Case {
        const char* what;
        int life;
        bool undead;
        bool lost;
        int stomps;
        bool deadAfter;
        int attacks;
    };
    const Case cases[] = {
        {"two extra lives survive two stomps", 2, false, false, 2, false, 2},
        {"and die on the third", 2, false, false, 3, true, 3},
        {"undead never dies", 0, true, false, 4, false, 4},
        {"a lost stage ignores stomps", 0, false, true, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears run state left by the case before, so that LOST holds only where a case sets it.
        ResetRunState();
        // True for the first case only: one ground serves them all.
        if (&c == cases) ground();
        if (c.lost) ManagerRunState::state = ManagerRunState::STATE::LOST;
        // The case's index gives its place, x 0, 3, 6 and 9, so enemies left from earlier cases
        // are out of the way.
        Enemy& e = walker({3.0f * float(&c - cases), 0, 0});
        e.enemy_life = c.life;
        e.isUndead = c.undead;
        e.enemy_speed = 0;
        e.speed = 0;
        // The first case has no probe yet, because the player is made by its first stomp.
        if (probe) probe->heard.clear();
        for (int i = 0; i < c.stomps; ++i) stomp(e);
        EXPECT_EQ(e.isDead, c.deadAfter);
        int attacks = 0;
        for (const auto& h : heard()) attacks += h == "Attack";
        EXPECT_EQ(attacks, c.attacks);
        for (const auto& h : heard()) EXPECT_EQ(h, "Attack");  // never killed by its own bounce
    }
}

TEST_F(EnemyTest, SideContactsKillThePlayerUnlessUndead) {
    ground();
    Enemy& e = walker();
    e.enemy_speed = e.speed = 0;
    step(2);
    // Walking into it: its centre is above the stomp line, but it is not falling.
    player({0.5f, 0.15f}, {-2, 0});
    // 0.4 s at 2 units per second is up to 0.8 units, enough to walk from x 0.5 into the enemy.
    step(20);
    EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(0)"});

    probe->heard.clear();
    playerBody->gameObject().setTag(tag::UNDEAD);
    playerBody->transform().setPosition({0.5f, 0.15f});
    playerBody->setVelocity({-2, 0});
    step(20);
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(e.isDead);
}

// The landing that would normally kill the enemy kills the player instead, and the mine is gone at
// once, with exp_bullet's effect in its place, not after a fall of some seconds.
TEST_F(EnemyTest, PlayerDeadModeKillsOnALandingAndAMineGoesOff) {
    ground();
    Enemy& e = walker();
    e.playerDead_mode = true;
    e.mine_mode = true;
    e.exp_bullet = EffectTemplate(world, tmpl::fx_explosion);
    e.enemy_speed = e.speed = 0;
    step(2);
    stomp(e);
    EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(0)"});
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(activeNamed(tmpl::fx_explosion), 1);
}

TEST_F(EnemyTest, APausedDyingEnemyStaysFrozenInsteadOfVanishing) {
    ground();
    Enemy& e = walker();
    step(2);
    stomp(e);
    ASSERT_TRUE(e.isDead);
    PauseBroadcast(world);
    const Vec3 at = e.transform().position();
    // Longer than the 3 s or so after which an unpaused dying enemy is deactivated, so still being
    // active shows that the pause stopped that timer as well.
    seconds(4);
    EXPECT_TRUE(e.gameObject().activeSelf());
    EXPECT_TRUE(e.isPaused);
    EXPECT_EQ(e.transform().position().y, at.y);
    // A kinematic body is not moved by gravity, so the fall stops where the pause caught it.
    EXPECT_TRUE(e.gameObject().getComponent<Rigidbody2D>()->isKinematic());
}

TEST_F(EnemyTest, AShooterStopsFiresThroughThePoolOnItsFireEventAndWalksOn) {
    ground();
    Enemy& e = spawnScript<Enemy>(tmpl::enemy_shooter, {1.0f, 0.001f, 0});
    EnemyBullet* prefab = BulletTemplate(world, tmpl::bullet);
    step(2);
    EXPECT_EQ(activeNamed(tmpl::bullet), 0);
    seconds(e.bullet_delay + 0.1f);
    EXPECT_EQ(e.speed, 0.0f);  // stands while it fires
    seconds(0.3f);             // the fire clip's event frame
    ASSERT_EQ(activeNamed(tmpl::bullet), 1);
    EXPECT_TRUE(Log::contains("Event"));
    seconds(1.0f);  // the clip completed: the shot timer starts over and the enemy walks on
    EXPECT_LT(e.b_time, 1.0f);
    EXPECT_EQ(e.speed, e.enemy_speed);

    // The bullet flies level toward negative x and kills a player it meets, then waits in the pool.
    GameObject* shot = nullptr;
    for (GameObject* go : world.allObjects())
        if (go->name() == tmpl::bullet && go->activeInHierarchy()) shot = go;
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->getComponent<Rigidbody2D>()->velocity().x, -2.0f, 1e-4);
    const Vec3 s = shot->transform().position();
    // Half a unit ahead of the shot, which it covers in 0.25 s; the half second leaves room for
    // the hit.
    player({s.x - 0.5f, s.y});
    seconds(0.5f);
    // The bullet's kill carries 1 where touching an enemy's body carries 0, so this message came
    // from the shot.
    EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(1)"});
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(ObjectPool::Count(*prefab), 1);
}

// Calls FireBullet directly without stepping the world, so no ground is needed and only the
// player's velocity decides. Running toward negative x, away from the enemy at x 2, holds back the
// bullet but not its sound; running toward the enemy lets it fire.
TEST_F(EnemyTest, AnAmbushEnemyFiresNothingWhileThePlayerRunsBackButStillSounds) {
    Enemy& e = walker({2, 0.001f, 0});
    player({0, 1});
    e.fire_mode = true;
    e.player = &playerBody->gameObject();
    e.enemy_bullet = BulletTemplate(world, tmpl::bullet);
    e.snd_bullet = ClipNamed("snd_bullet");
    e.isSoundOn = true;
    playerBody->setVelocity({-1, 0});
    e.FireBullet();
    EXPECT_EQ(activeNamed(tmpl::bullet), 0);
    EXPECT_EQ(sounded("snd_bullet"), 1);
    playerBody->setVelocity({1, 0});
    e.FireBullet();
    ASSERT_EQ(activeNamed(tmpl::bullet), 1);
}

TEST_F(EnemyTest, ARunRobotRunsAtTwiceItsSpeedOnceItsExtraLifeIsUsed) {
    ground();
    Enemy& e = walker();
    e.runrobot_mode = true;
    e.enemy_life = 1;
    e.enemy_name = "enemy_robot_walk";
    e.enemy_fireName = "enemy_robot_run";
    step(3);
    auto* rb = e.gameObject().getComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->velocity().x, -0.4f, 1e-4);
    // Uses up the one extra life, so the enemy survives; its speed goes from 0.4 to 0.8 and its
    // clip changes to the one in enemy_fireName.
    stomp(e);
    EXPECT_FALSE(e.isDead);
    step(2);
    EXPECT_NEAR(rb->velocity().x, -0.8f, 1e-4);
    EXPECT_EQ(e.anim->currentClip(), "enemy_robot_run");
}

TEST_F(EnemyTest, AnEnemyThatWatchesThePlayerFindsOneMadeAfterIt) {
    ground();
    Enemy& e = walker();
    e.player_looking_mode = true;
    // Two steps with no player in the world: the enemy has to manage without one, keep its
    // direction, and still find the one made later.
    step(2);
    EXPECT_EQ(e.enemy_direction, 1);
    player({2, 0.5f});  // to its right: it turns toward +x
    step(2);
    EXPECT_EQ(e.enemy_direction, -1);
    EXPECT_EQ(e.transform().localScale().x, -1.0f);
    EXPECT_GT(e.gameObject().getComponent<Rigidbody2D>()->velocity().x, 0.0f);
}

}  // namespace
}  // namespace hl::test
