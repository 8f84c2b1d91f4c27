// Enemy shots in a crowd: 300 shots of every flight mode flying in view at once, simulated headless with
// physics, visibility and the pool as a level runs them. A shot that ends (burst, split, out of its time) is
// fired again at once through the pool, so the crowd stays at 300 and (after the warm-up) next to nothing is
// made: `objects_made` counts the copies the pools still had to add while it was measured.
// The time is per 60-per-second frame of game logic and physics.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_bullet.h"
#include "enemies/enemy_templates.h"
#include "enemies/shot_templates.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/game_world.h"
#include "game/object_pool.h"
#include "game/tags.h"
#include "platform/art/art_library.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "state/run_state.h"

namespace hl {
namespace {

constexpr int kShots = 300;

// The modes whose shots stay in a 5-unit-wide view for a few seconds; the rest fly out and come back.
const std::string_view kModes[] = {tmpl::bullet,
                                   tmpl::bullet_missile,
                                   tmpl::bullet_random,
                                   tmpl::bullet_vertical,
                                   tmpl::bullet_cross,
                                   tmpl::bullet_cross_gun,
                                   tmpl::bullet_zigzag,
                                   tmpl::bullet_parabola,
                                   tmpl::bullet_dog,
                                   tmpl::bullet_super,
                                   tmpl::bullet_boost,
                                   tmpl::bullet_dynamite,
                                   tmpl::bullet_random_cross,
                                   tmpl::bullet_random_cross2,
                                   tmpl::bullet_homing,
                                   tmpl::bullet_dolphin,
                                   tmpl::bullet_orange,
                                   tmpl::bullet_dragon};

void BM_ShotsInView(benchmark::State& state) {
    Log::setEcho(false);
    ResetRunState();
    static const bool art = [] {
        SpriteLibrary::use(std::make_shared<const ArtLibrary>(
            ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets")));
        return true;
    }();
    (void)art;
    RegisterEnemyTemplates();
    World world;
    AssembleGameWorld(world);
    {
        World::BuildScope scope(world);
        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 1.6f, -10});
        cam.addComponent<Camera>();
        GameObject& ground = world.createObject("ground");
        ground.setTag(tag::TILE);
        ground.setLayer(Layers::Tile);
        ground.transform().setPosition({0, -0.5f});
        ground.addComponent<BoxCollider2D>()->size = {40, 1};
        GameObject& player = world.createObject("Player");
        player.transform().setPosition({3.0f, 1});  // homing missiles chase it from behind
    }
    std::vector<EnemyBullet*> prefabs;
    for (std::string_view m : kModes) {
        EnemyBullet* p = BulletTemplate(world, m);
        if (!p) {
            state.SkipWithError("a shot template is missing");
            return;
        }
        ObjectPoolExtensions::CreatePool(*p);
        prefabs.push_back(p);
    }
    // Each slot keeps one shot of its mode flying, fired again from its place when it ends.
    struct Slot {
        EnemyBullet* prefab;
        Vec3 at;
        EnemyBullet* shot = nullptr;
    };
    std::vector<Slot> slots;
    for (int i = 0; i < kShots; ++i)
        slots.push_back({prefabs[size_t(i) % prefabs.size()],
                         {2.6f - float(i % 30) * 0.17f, 0.45f + float(i / 30) * 0.25f, 0}});
    long fired = 0;
    auto refill = [&] {
        for (Slot& s : slots)
            if (!s.shot || !s.shot->gameObject().activeSelf()) {
                s.shot = ObjectPoolExtensions::Spawn(*s.prefab, s.at);
                ++fired;
            }
    };
    refill();
    // Warm-up: every pool has the copies its busiest moment needs (the bursts are the most numerous).
    for (int i = 0; i < 600; ++i) {
        world.frame(1 / 60.0f);
        refill();
    }
    refill();
    const size_t objects = world.allObjects().size();
    fired = 0;
    for (auto _ : state) {
        world.frame(1 / 60.0f);
        refill();
    }
    int active = 0;
    for (const Slot& s : slots) active += s.shot && s.shot->gameObject().activeSelf();
    state.counters["shots"] = active;
    state.counters["objects_made"] = double(world.allObjects().size()) - double(objects);
    // Shots fired again per frame: the dynamites among the crowd burst on the shots they fall through.
    state.counters["refired_per_frame"] = double(fired) / double(state.iterations());
}
BENCHMARK(BM_ShotsInView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace hl
