// One physics step of a busy level: 300 dynamic bodies over 1,000 static tiles. Time is per step (ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/log.h"
#include "frame/script.h"
#include "frame/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {
namespace {

constexpr float kTile = 0.32f;
constexpr float kStep = 0.02f;

/// Walks to and fro by setting its velocity every step, as the walking enemies do.
struct BenchWalker : Script<BenchWalker> {
    float speed = 0.6f;
    static void describe(ClassBuilder<BenchWalker>& c) { c.name("BenchPhysicsWalker"); }
    Rigidbody2D* rb = nullptr;
    int steps = 0;
    void onStart() override { rb = gameObject().getComponent<Rigidbody2D>(); }
    void onPhysicsStep() override {
        if (++steps % 100 == 0) speed = -speed;
        rb->setVelocity({speed, rb->velocity().y});
    }
};

struct Level {
    World world;
    PhysicsSystem* physics;
    std::vector<Rigidbody2D*> bodies;

    Level() : physics(&world.addSubsystem(std::make_unique<PhysicsSystem>())) {
        Log::setEcho(false);
        // 1,000 tiles, each its own collider as a careless level would have them: an 800-tile floor and
        // 200 tiles of floating ledges.
        for (int i = 0; i < 1000; ++i) {
            GameObject& tile = world.createObject("tile");
            const bool floor = i < 800;
            const float x = floor ? i * kTile : (i - 800) % 50 * kTile + (i - 800) / 50 * 60.0f;
            const float y = floor ? -kTile / 2 : 1.2f;
            tile.transform().setPosition({x, y});
            tile.addComponent<BoxCollider2D>()->size = {kTile, kTile};
        }
    }

    Rigidbody2D& add(Vec2 at, bool circle) {
        GameObject& go = world.createObject("body");
        go.transform().setPosition(at);
        auto* rb = go.addComponent<Rigidbody2D>();
        rb->setFreezeRotation(!circle);
        if (circle)
            go.addComponent<CircleCollider2D>()->radius = 0.12f;
        else
            go.addComponent<BoxCollider2D>()->size = {0.28f, 0.28f};
        bodies.push_back(rb);
        return *rb;
    }
};

// 300 walkers on the floor and the ledges: every body awake and touching tiles at every step, crossing seams.
void BM_PhysicsStepWalkers(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 300; ++i) {
        level.add({0.5f + i * 0.85f, i % 5 == 0 ? 1.6f : 0.2f}, i % 3 == 0);
        level.bodies.back()->gameObject().addComponent<BenchWalker>()->speed = i % 2 ? 0.6f : -0.6f;
    }
    level.world.frames(50, kStep);  // settled on the ground
    for (auto _ : state) level.world.frame(kStep);
    state.counters["bodies"] = double(level.bodies.size());
    state.counters["contacts"] = double(level.physics->contactPairCount());
}
BENCHMARK(BM_PhysicsStepWalkers)->Unit(benchmark::kMillisecond);

// 300 bodies dropped in a heap onto the floor: falling, stacking, pushing. Restarted every 100 steps (the
// restart is not timed) so that the heap never comes to rest.
void BM_PhysicsStepPileUp(benchmark::State& state) {
    Level level;
    std::vector<Vec2> starts;
    for (int i = 0; i < 300; ++i) {
        starts.push_back({20 + (i % 30) * 0.3f, 0.4f + (i / 30) * 0.3f});
        level.add(starts.back(), i % 2 == 0);
    }
    int n = 0;
    for (auto _ : state) {
        if (n++ % 100 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < level.bodies.size(); ++i) {
                level.bodies[i]->transform().setPosition(starts[i]);
                level.bodies[i]->setVelocity({0, 0});
            }
            state.ResumeTiming();
        }
        level.world.frame(kStep);
    }
    state.counters["contacts"] = double(level.physics->contactPairCount());
}
BENCHMARK(BM_PhysicsStepPileUp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl
