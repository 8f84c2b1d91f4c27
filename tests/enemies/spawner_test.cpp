// The spawner: its timetable, its sound, the pause, and the pool that keeps a long level's object count flat.

#include <set>

#include "enemies/enemy_create.h"
#include "enemies/shot_templates.h"
#include "enemies/stage_world.h"
#include "platform/physics/collider2d.h"

namespace hl::test {
namespace {

struct SpawnerTest : StageWorld {
    SpawnerTest() { physics->setGravity({0, -4}); }

    /// A spawner from its template, with fields set as a level file sets them: before its creation hook.
    template <class F>
    EnemyCreate& place(std::string_view tmplName, Vec3 at, F&& fields) {
        EnemyCreate* s = nullptr;
        {
            World::BuildScope scope(world);
            GameObject* go = spawn(tmplName, at);
            s = go ? go->getComponent<EnemyCreate>() : nullptr;
            if (s) fields(*s);
        }
        EXPECT_NE(s, nullptr) << tmplName;
        return *s;
    }
    EnemyCreate& place(std::string_view tmplName, Vec3 at) {
        return place(tmplName, at, [](EnemyCreate&) {});
    }

    /// Steps frame by frame for `secs` and returns the game times at which a copy named `name` came out.
    std::vector<double> watch(std::string_view name, float secs) {
        std::vector<double> out;
        std::set<GameObject*> before = active(name);
        for (int i = 0, n = int(secs / kFrame + 0.5f); i < n; ++i) {
            step();
            std::set<GameObject*> now = active(name);
            for (GameObject* go : now)
                if (!before.count(go)) out.push_back(world.time().time);
            before = std::move(now);
        }
        return out;
    }
    std::set<GameObject*> active(std::string_view name) const {
        std::set<GameObject*> s;
        for (GameObject* go : world.allObjects())
            if (go->name() == name && go->activeInHierarchy()) s.insert(go);
        return s;
    }
    static bool logged(std::string_view part) {
        for (const auto& l : Log::captured())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SpawnerTest, SpawnsAtOnceThenEveryIntervalAndThePauseStopsIt) {
    EnemyCreate& s = place(tmpl::spawner, {0, 1, 0}, [](EnemyCreate& c) {
        c.startTime = 0;
        c.delayTime = 2;
    });
    step(3);
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);  // switched on now: the timetable starts here
    const double on = world.time().time;
    const std::vector<double> times = watch(tmpl::bullet, 5.1f);
    ASSERT_EQ(times.size(), 3u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - on, 2.0 * double(i), kFrame * 1.5) << i;

    // Paused, it makes nothing more; the shots already out fly on.
    world.sendMessage(s.gameObject(), msg::PauseCreate);
    GameObject* flying = *active(tmpl::bullet).begin();
    const float x = flying->transform().position().x;
    EXPECT_TRUE(watch(tmpl::bullet, 3).empty());
    EXPECT_LT(flying->transform().position().x, x - 1);
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    EXPECT_TRUE(watch(tmpl::bullet, 3).empty()) << "a paused spawner stays stopped for the stage";
}

TEST_F(SpawnerTest, ItsSoundPlaysOnlyOnScreenWithSoundEffectsOn) {
    struct Case {
        float x;  // the camera shows about -2.8 to 2.8
        bool sound;
        int plays;
    };
    // The first spawn comes with the spawner's first frame, before anything knows it is on screen.
    for (const Case& c : {Case{0, true, 1}, Case{12, true, 0}, Case{0, false, 0}}) {
        ManagerRunState::isSound = c.sound;
        EnemyCreate& s = place(tmpl::spawner, {c.x, 1, 0}, [](EnemyCreate& e) {
            e.isSoundObj = true;
            e.delayTime = 1;
        });
        const int before = sounded("snd_bullet");
        seconds(1.5f);
        EXPECT_EQ(sounded("snd_bullet") - before, c.plays) << "at x " << c.x << ", sound " << c.sound;
        world.destroy(s.gameObject());
    }
}

TEST_F(SpawnerTest, ALongRunOfEnemiesKeepsTheObjectCountFlat) {
    // Walkers spawned over a drop fall out of the level and end inactive; the spawner hands them back and
    // revives them, so the level holds only as many as are alive at one time.
    place(tmpl::spawner_enemy, {0, 1, 0}, [](EnemyCreate& c) { c.delayTime = 0.5f; });
    seconds(10);
    const size_t settled = world.allObjects().size();
    seconds(60);
    EXPECT_LE(world.allObjects().size(), settled + 2) << "a new object every spawn";

    // A revived walker is whole again: it is alive, its colliders are on and it walks at its speed.
    for (GameObject* go : active(tmpl::enemy_walker)) {
        Enemy* e = go->getComponent<Enemy>();
        EXPECT_FALSE(e->isDead);
        EXPECT_TRUE(e->isFirst);
        EXPECT_FLOAT_EQ(e->enemy_speed, 0.4f);
        for (Collider2D* c : go->getComponentsInChildren<Collider2D>(true)) EXPECT_TRUE(c->enabled());
    }
}

TEST_F(SpawnerTest, AStompedEnemyComesBackAliveFromThePool) {
    ground();
    place(tmpl::spawner_enemy, {0, 0.1f, 0}, [](EnemyCreate& c) { c.delayTime = 4; });
    step();
    ASSERT_EQ(active(tmpl::enemy_walker).size(), 1u);
    GameObject* first = *active(tmpl::enemy_walker).begin();
    Enemy* e = first->getComponent<Enemy>();
    e->startSequence(msg::EnemyDead);
    seconds(3.5f);
    EXPECT_FALSE(first->activeSelf());  // dead and gone
    seconds(0.6f);                      // the next spawn takes it again
    ASSERT_TRUE(first->activeSelf());
    EXPECT_FALSE(e->isDead);
    EXPECT_NEAR(first->transform().position().x, 0, 0.05f);
    seconds(1);
    EXPECT_LT(first->transform().position().x, -0.2f) << "it walks again";
    EXPECT_GT(first->transform().position().y, -0.05f) << "it stands on the ground again";
}

TEST_F(SpawnerTest, ATinyIntervalSpawnsOncePerFrameAndIsReported) {
    Log::clearCaptured();
    place(tmpl::spawner, {0, 1, 0}, [](EnemyCreate& c) { c.delayTime = 0.0001f; });
    const std::vector<double> times = watch(tmpl::bullet, 0.5f);
    EXPECT_TRUE(logged("delayTime"));
    EXPECT_LE(times.size(), 26u) << "more than one a frame";
    EXPECT_GE(times.size(), 24u);
}

TEST_F(SpawnerTest, ASpawnerWithoutItsTemplateSaysSoAndSpawnsNothing) {
    Log::clearCaptured();
    place(tmpl::spawner_enemy, {0, 1, 0}, [](EnemyCreate& c) { c.enemy_obj = nullptr; });
    step();
    EXPECT_TRUE(logged("enemy_obj"));
    seconds(3);
    EXPECT_TRUE(active(tmpl::enemy_walker).empty());
}

}  // namespace
}  // namespace hl::test
