// Pool spawn and recycle once copies are in circulation: the steady state of a level's bullets and effects.

#include <benchmark/benchmark.h>

#include "frame/log.h"
#include "game/object_pool.h"

namespace hl {
namespace {

// Times two ways to obtain and give up a short-lived object at the same position: spawn and
// recycle through a pool, or copy the template and destroy the copy. Each benchmark builds its own
// world and registers the same one-component template.
struct Puff : Script<Puff> {
    static void describe(ClassBuilder<Puff>& c) { c.name("BenchPuff"); }
};

void BM_PoolSpawnAndRecycle(benchmark::State& state) {
    Log::setEcho(false);
    World world;
    Templates::add("bench-puff", [](GameObject& root) { root.addComponent<Puff>(); });
    Scenes::add("bench-pool", [](World&) {});
    world.loadSceneNow("bench-pool");
    Puff& prefab = *world.loadTemplate("bench-puff")->getComponent<Puff>();
    ObjectPoolExtensions::CreatePool(prefab);
    std::vector<Puff*> out;
    // All 32 are held before any goes back; recycling inside this loop could hand out the same
    // copy again.
    for (int i = 0; i < 32; ++i) out.push_back(ObjectPoolExtensions::Spawn(prefab));
    for (Puff* p : out) ObjectPoolExtensions::Recycle(*p);
    for (auto _ : state) {
        Puff* p = ObjectPoolExtensions::Spawn(prefab, {1, 2, 0});
        // Returned within the iteration, so the timed loop has at most one copy out.
        ObjectPoolExtensions::Recycle(*p);
    }
}
BENCHMARK(BM_PoolSpawnAndRecycle)->Unit(benchmark::kNanosecond);

void BM_PlainCopyAndDestroy(benchmark::State& state) {
    Log::setEcho(false);
    World world;
    Templates::add("bench-puff", [](GameObject& root) { root.addComponent<Puff>(); });
    Puff& prefab = *world.loadTemplate("bench-puff")->getComponent<Puff>();
    for (auto _ : state) {
        Puff* p = world.instantiate(prefab, {1, 2, 0});
        world.destroy(p->gameObject());
        // Timed too, so this figure includes a whole world frame per copy, unlike the pool's.
        world.frame(1 / 60.0f);
    }
}
BENCHMARK(BM_PlainCopyAndDestroy)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace hl
