// The object pool: first in first out, destroyed entries skipped, plain copies without a pool, one pool per scene.

#include "game/object_pool.h"

#include <gtest/gtest.h>

#include "frame/log.h"

namespace hl {
namespace {

struct Bullet : Script<Bullet> {
    int enables = 0;
    static void describe(ClassBuilder<Bullet>& c) { c.name("TestBullet"); }
    void onEnable() override { ++enables; }
};

struct PoolTest : ::testing::Test {
    PoolTest() {
        Log::setEcho(false);
        Templates::add("pool-bullet", [](GameObject& root) { root.addComponent<Bullet>(); });
        Scenes::add("pool-scene", [](World&) {});
        world.loadSceneNow("pool-scene");
        prefab = world.loadTemplate("pool-bullet")->getComponent<Bullet>();
    }
    World world;
    Bullet* prefab = nullptr;
};

TEST_F(PoolTest, RecycledCopiesComeBackFirstInFirstOut) {
    ObjectPoolExtensions::CreatePool(*prefab);
    Bullet* a = ObjectPoolExtensions::Spawn(*prefab, {1, 0, 0});
    Bullet* b = ObjectPoolExtensions::Spawn(*prefab, {2, 0, 0});
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(ObjectPool::Count(*prefab), 0);  // new copies, recorded as out

    ObjectPoolExtensions::Recycle(*a);
    ObjectPoolExtensions::Recycle(*b);
    EXPECT_EQ(ObjectPool::Count(*prefab), 2);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), &ObjectPool::instance().transform());

    Bullet* first = ObjectPoolExtensions::Spawn(*prefab, {5, 6, 0}, Quat::euler(30));
    Bullet* second = ObjectPoolExtensions::Spawn(*prefab);
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().position(), (Vec3{5, 6, 0}));
    EXPECT_FLOAT_EQ(a->transform().eulerZ(), 30);
    EXPECT_EQ(a->enables, 2);  // the reuse runs its "when activated" hook again
    EXPECT_EQ(world.find("_ObjectPool"), &ObjectPool::instance().gameObject());
}

TEST_F(PoolTest, FreeCopiesDestroyedWhileWaitingAreSkipped) {
    ObjectPool::CreatePool(*prefab);
    Bullet* a = ObjectPool::Spawn(*prefab);
    Bullet* b = ObjectPool::Spawn(*prefab);
    ObjectPool::Recycle(*a);
    ObjectPool::Recycle(*b);
    world.destroy(a->gameObject());
    world.frame(1 / 60.0f);  // a's memory is released here
    EXPECT_EQ(ObjectPool::Spawn(*prefab), b);
    Bullet* fresh = ObjectPool::Spawn(*prefab);  // the list held only the destroyed entry: a new copy
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, b);
    ObjectPool::Recycle(*fresh);
    EXPECT_EQ(ObjectPool::Count(*prefab), 1);
}

TEST_F(PoolTest, WithoutAPoolSpawnMakesPlainCopiesThatRecycleDestroys) {
    EXPECT_EQ(ObjectPool::Count(*prefab), 0);
    Bullet* plain = ObjectPool::Spawn(*prefab, {3, 0, 0});
    ASSERT_NE(plain, nullptr);
    Ref<Bullet> ref(plain);
    ObjectPool::Recycle(*plain);
    EXPECT_FALSE(ref);  // destroyed, not pooled
    EXPECT_EQ(ObjectPool::Count(*prefab), 0);

    // Recycling twice: the second call finds no record and destroys the copy; its list entry is dropped later.
    ObjectPool::CreatePool(*prefab);
    ObjectPool::CreatePool(*prefab);  // a second create changes nothing
    Bullet* c = ObjectPool::Spawn(*prefab);
    ObjectPool::Recycle(*c);
    Ref<Bullet> cref(c);
    ObjectPool::Recycle(*c);
    EXPECT_FALSE(cref);
    world.frame(1 / 60.0f);
    Bullet* next = ObjectPool::Spawn(*prefab);
    EXPECT_NE(next, nullptr);
    EXPECT_TRUE(next->gameObject().activeSelf());
}

TEST_F(PoolTest, EachSceneStartsAnEmptyPool) {
    ObjectPool::CreatePool(*prefab);
    ObjectPool* first = &ObjectPool::instance();
    ObjectPool::Recycle(*ObjectPool::Spawn(*prefab));
    world.loadSceneNow("pool-scene");
    ObjectPool* second = &ObjectPool::instance();
    EXPECT_EQ(second->objectLookup.size(), 0u);
    EXPECT_EQ(ObjectPool::Count(*prefab), 0);
    Bullet* plain = ObjectPool::Spawn(*prefab);  // no CreatePool in this scene yet: a plain copy
    Ref<Bullet> ref(plain);
    ObjectPool::Recycle(*plain);
    EXPECT_FALSE(ref);
    (void)first;
}

}  // namespace
}  // namespace hl
