// The rest of the enemy contract: the stomp zone, harmful objects, and the straight bullet's walls, pause and
// drop.

#include "enemies/enemy.h"
#include "enemies/enemy_object.h"
#include "enemies/enemy_templates.h"
#include "enemies/stage_world.h"
#include "enemies/collision.h"
#include "platform/physics/box_collider2d.h"

namespace hl::test {
namespace {

/// Counts the "EnemyDead" messages its object receives.
struct DeathProbe : Script<DeathProbe> {
    int deaths = 0;
    // Binds msg::EnemyDead to the counter, so deaths counts messages that were delivered to this
    // object.
    static void describe(ClassBuilder<DeathProbe>& c) {
        c.name("TestDeathProbe");
        c.method(msg::EnemyDead, &DeathProbe::EnemyDead);
    }
    void EnemyDead() { ++deaths; }
};

struct ContractTest : StageWorld {
    // Makes a box that reports touches without blocking movement. Tag and script are left to the
    // caller, since the tests need different ones.
    GameObject& triggerBox(const char* name, Vec2 at, Vec2 size) {
        GameObject& go = world.createObject(name);
        go.transform().setPosition(at);
        auto* box = go.addComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return go;
    }
    // Needs player() to have run, because it moves the existing body. Twelve steps of 0.02 s at 3
    // units per second cover 0.72 units, more than the 0.5 of the drop, and setting the velocity
    // anew cancels the bounce of the stomp before.
    void fallOnto(Vec2 at) {
        playerBody->transform().setPosition({at.x, at.y + 0.5f});
        playerBody->setVelocity({0, -3});
        step(12);
    }
    GameObject* activeBullet() {
        for (GameObject* go : world.allObjects())
            if (go->name() == tmpl::bullet && go->activeInHierarchy()) return go;
        return nullptr;
    }
};

// With enemy_life 1 the first stomp only uses up the extra life (1 to 0), the second sends
// EnemyDead and clears isFirst, and the third finds the zone spent.
TEST_F(ContractTest, AStompZoneBouncesAnyPlayerAndReportsTheLastStompToItsEnemy) {
    GameObject& enemy = world.createObject("enemy");
    auto* probeDeaths = enemy.addComponent<DeathProbe>();
    GameObject& zone = triggerBox("zone", {0, 0.3f}, {0.3f, 0.1f});
    auto* z = zone.addComponent<collision>();
    z->enemy = &enemy;
    z->enemy_life = 1;
    z->expDead = EffectTemplate(world, tmpl::fx_stomp);
    z->snd_hit = ClipNamed("snd_hit");
    player({0, 1});
    playerBody->gameObject().setTag(tag::UNDEAD);  // the zone helps the player: a blinking one counts too
    step();
    fallOnto({0, 0.3f});
    EXPECT_EQ(heard(), std::vector<std::string>{"Attack"});
    EXPECT_EQ(z->enemy_life, 0);
    EXPECT_EQ(probeDeaths->deaths, 0);
    EXPECT_EQ(activeNamed(tmpl::fx_stomp), 1);
    fallOnto({0, 0.3f});
    EXPECT_EQ(probeDeaths->deaths, 1);
    EXPECT_FALSE(z->isFirst);
    fallOnto({0, 0.3f});
    EXPECT_EQ(probeDeaths->deaths, 1);  // spent
    // Still two after three falls: a spent zone gives no bounce either.
    EXPECT_EQ(heard().size(), 2u);
    zone.setActive(false);
    zone.setActive(true);
    EXPECT_TRUE(z->isFirst);  // armed again on activation
}

TEST_F(ContractTest, HarmfulObjectsKillOnlyAPlayerThatCanBeHurt) {
    GameObject& spikes = triggerBox("spikes", {0, 1}, {0.3f, 0.3f});
    spikes.setTag(tag::ENEMY);
    spikes.addComponent<EnemyObject>();
    GameObject& saw = triggerBox("saw", {2, 1}, {0.3f, 0.3f});
    saw.setTag(tag::ENEMY);
    saw.addComponent<SpriteRenderer>()->sprite = "enemy_spinner";
    saw.addComponent<Animator>()->defaultClip = "enemy_spinner";
    auto* animObj = saw.addComponent<EnemyAnimObject>();
    player({0.5f, 1}, {-2, 0});
    // Fifteen steps are 0.3 s, or 0.6 units at this speed: from x 0.5 the player passes the
    // spikes' near edge at 0.15.
    step(15);
    EXPECT_EQ(heard(), std::vector<std::string>{"PlayerDead(0)"});
    probe->heard.clear();
    playerBody->gameObject().setTag(tag::UNDEAD);
    playerBody->transform().setPosition({2.5f, 1});
    step(15);
    EXPECT_TRUE(heard().empty());
    PauseBroadcast(world);
    EXPECT_FALSE(animObj->anim->IsPlaying());
}

// The player leaves under the UNDEAD tag and returns under Player; the second touch must still
// count as a new one.
TEST_F(ContractTest, APlayerThatLeftBlinkingIsKilledAgainWhenItComesBackHurtable) {
    ground();
    Enemy& e = spawnScript<Enemy>(tmpl::enemy_walker, {0, 0.001f, 0});
    // Both speeds have to be 0: speed is what the enemy moves at now, and enemy_speed is the value
    // it goes back to.
    e.enemy_speed = e.speed = 0;
    step(2);
    player({0.5f, 0.15f}, {-2, 0});
    step(15);
    ASSERT_EQ(heard().size(), 1u);
    playerBody->gameObject().setTag(tag::UNDEAD);  // the heart broke: it blinks and walks off
    playerBody->transform().setPosition({1.5f, 0.15f});
    playerBody->setVelocity({0, 0});
    // A few steps well clear of the enemy end the first contact before the tag changes back.
    step(3);
    playerBody->gameObject().setTag(tag::Player);
    playerBody->setVelocity({-2, 0});
    // 45 steps are 0.9 s, up to 1.8 units, enough to cover the 1.5 back to the enemy.
    step(45);
    EXPECT_EQ(heard().size(), 2u);
}

TEST_F(ContractTest, ABulletBurstsOnWallsUnlessItPassesAndGoesBackToThePool) {
    struct Case {
        bool passed;
        bool burst;
    };
    EnemyBullet* prefab = BulletTemplate(world, tmpl::bullet);
    ObjectPool::CreatePool(*prefab);
    GameObject& wall = world.createObject("wall");
    wall.setTag(tag::TILE);
    wall.transform().setPosition({-1, 1});
    wall.addComponent<BoxCollider2D>()->size = {0.32f, 2};
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.passed);
        EnemyBullet* b = ObjectPool::Spawn(*prefab, {0, 1, 0});
        // The wall spans x -1.16 to -0.84. An unhindered bullet gets from 0 to about -1.6 in the
        // 40 steps, so a position below -1.3 proves that it went through.
        b->isPassed = c.passed;
        step(40);  // 0.8 s at 2 units per second: through where the wall stands
        EXPECT_EQ(b->gameObject().activeSelf(), !c.burst);
        EXPECT_EQ(activeNamed(tmpl::fx_explosion), c.burst ? 1 : 0);
        if (!c.burst) {
            EXPECT_LT(b->transform().position().x, -1.3f);
            // A bullet that passed is still flying, so the test returns it by hand; the one that
            // burst has already gone back by itself.
            ObjectPool::Recycle(*b);
        }
        // Gives the first round's explosion time to end, since the second round expects none to be
        // active.
        seconds(0.5f);
    }
    EXPECT_EQ(ObjectPool::Count(*prefab), 1);  // one copy served both shots
}

TEST_F(ContractTest, APausedBulletStandsTwoSecondsThenSinksOnLayerTen) {
    EnemyBullet* prefab = BulletTemplate(world, tmpl::bullet);
    EnemyBullet* b = ObjectPool::Spawn(*prefab, {0, 1, 0});
    step(5);
    PauseBroadcast(world);
    const Vec3 at = b->transform().position();
    seconds(1.9f);
    EXPECT_EQ(b->transform().position().x, at.x);
    EXPECT_EQ(b->transform().position().y, at.y);
    EXPECT_EQ(b->gameObject().layer(), Layers::DroppedBullet);
    seconds(1.0f);
    // The bullet has been paused for 2.9 s by now: 2 s standing and 0.9 s sinking at 2 units per
    // second, about 1.8 units down.
    EXPECT_NEAR(b->transform().position().y, at.y - 2.0f * 0.9f, 0.1f);
    EXPECT_TRUE(b->gameObject().activeSelf());  // its lifetime no longer runs

    EnemyBullet* kept = ObjectPool::Spawn(*prefab, {3, 1, 0});
    // With drop_mode off the pause has no second part: after 3 s, when the other bullet would be
    // sinking, this one has not moved.
    kept->drop_mode = false;
    kept->PauseBullet();
    seconds(3);
    EXPECT_FLOAT_EQ(kept->transform().position().y, 1.0f);
}

TEST_F(ContractTest, TheStompAndACreaturesBiteObeyTheEffectsSwitch) {
    EnemyBullet* prefab = BulletTemplate(world, tmpl::bullet);
    // Set on the prefab before the spawn so that the copy starts with them: speed 0 keeps it at x
    // 0 for the player to touch, and a destroy_time of 100 outlasts both rounds.
    prefab->isEnemy = true;
    prefab->bullet_speed = 0;
    prefab->destroy_time = 100;
    prefab->snd_enemy = ClipNamed("snd_enemy");
    ObjectPool::Spawn(*prefab, {0, 1, 0});
    GameObject& zone = triggerBox("zone", {3, 0.3f}, {0.3f, 0.1f});
    auto* z = zone.addComponent<collision>();
    // Keeps the zone from being used up, as it is stomped once in each round.
    z->isUndead = true;
    // A clip that lasts, so that its one-shot is still there to be counted after the frame.
    auto thud = std::make_shared<AudioClip>();
    thud->name = "snd_hit";
    thud->samples.assign(kAudioSampleRate, 0.0f);
    z->snd_hit = AudioClipRef{thud, thud->name};
    player({0, 3});
    // Off comes first, so that silence is checked before either sound has been played.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        ManagerRunState::isSound = on;
        playerBody->transform().setPosition({3, 0.8f});
        playerBody->setVelocity({0, -3});
        // Compared with the count just before the stomp, so one-shots already playing do not
        // matter.
        const int before = audio->mixer().oneShotCount();
        step(12);
        EXPECT_EQ(probe->heard.back(), "Attack");
        EXPECT_EQ(audio->mixer().oneShotCount() > before, on) << "the stomp's thud";
        playerBody->transform().setPosition({0, 1});
        step(3);
        EXPECT_EQ(sounded("snd_enemy"), on ? 1 : 0) << "the bite";
        // Lifts the player off the bullet, so that the next round's bite is a fresh touch.
        playerBody->transform().setPosition({0, 3});
        step(3);
    }
}

}  // namespace
}  // namespace hl::test
