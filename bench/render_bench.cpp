// Cost of one rendered frame in SDL's software renderer (what machines without a GPU and every headless
// screenshot use): 2,000 sprites at 1280x720, sorted, culled and drawn, with the visibility pass. The figure
// to watch is the time per frame; a 60 Hz frame has 16.7 ms for everything.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "platform/art/backgrounds.h"
#include "platform/art/sprites.h"
#include "platform/backend/headless_backend.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"

namespace {

using namespace hl;

void installBenchArt() {
    std::vector<ParseError> errors;
    SpriteAtlasBuilder b(1024);
    for (int i = 0; i < 8; ++i) {
        SpriteDef d;
        d.name = "s" + std::to_string(i);
        const int side = 16 + 2 * i;  // 16..30 px, tile-sized art
        Image img(side, side, Rgba{uint8_t(30 * i), 120, uint8_t(255 - 30 * i), 255});
        img.fillRect({0, 0, side, side / 4}, kTransparent);  // some transparency, like real sprites
        d.frames.push_back(std::move(img));
        d.pivot = {side / 2.0f, side / 2.0f};
        b.addSprite(std::move(d), errors);
    }
    SpriteLibrary::use(std::make_shared<const Sprites>(b.build(errors)));
}

struct Scene {
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<World> world;
};

Scene makeScene(int sprites, bool draw, float spreadWidth) {
    Log::setEcho(false);
    installBenchArt();
    Scene s;
    s.backend = std::make_unique<HeadlessBackend>(HeadlessOptions{{1280, 720}, draw});
    s.world = std::make_unique<World>();
    s.backend->attach(*s.world);
    GameObject& cam = s.world->createObject("Main Camera");
    cam.transform().setPosition({0, 1.6f, -10});
    cam.addComponent<Camera>();
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0f; };
    for (int i = 0; i < sprites; ++i) {
        GameObject& go = s.world->createObject("sprite");
        go.transform().setPosition({(next() - 0.5f) * spreadWidth, next() * 3.2f});
        auto* r = go.addComponent<SpriteRenderer>();
        r->sprite = "s" + std::to_string(i % 8);
        r->sortingOrder = i % 5;
        r->flipX = i % 3 == 0;
    }
    s.world->frames(2);
    return s;
}

// Everything in view: the worst case of a crowded screen.
void BM_RenderFrame2000SpritesSoftware(benchmark::State& state) {
    Scene s = makeScene(2000, true, 5.6f);
    for (auto _ : state) {
        s.world->frame(1 / 60.0f);
        s.backend->finishFrame(*s.world);
    }
    state.counters["drawn"] = s.world->subsystem<RenderSystem>()->lastFrame().drawn;
}
BENCHMARK(BM_RenderFrame2000SpritesSoftware)->Unit(benchmark::kMillisecond);

// A level's worth of sprites spread along 60 units, of which the camera sees about a tenth.
void BM_RenderFrame2000SpritesMostlyCulled(benchmark::State& state) {
    Scene s = makeScene(2000, true, 60.0f);
    for (auto _ : state) {
        s.world->frame(1 / 60.0f);
        s.backend->finishFrame(*s.world);
    }
    state.counters["drawn"] = s.world->subsystem<RenderSystem>()->lastFrame().drawn;
}
BENCHMARK(BM_RenderFrame2000SpritesMostlyCulled)->Unit(benchmark::kMillisecond);

// The three painted parallax layers of a world, each a full-width tiled material scrolled every frame: what
// every level frame draws before any sprite.
void BM_RenderFrameBackgroundLayers(benchmark::State& state) {
    Scene s = makeScene(0, true, 1);
    std::map<std::string, Image, std::less<>> materials;
    for (const char* n : {"world1_bgA", "world1_bgB", "world1_bgC"}) materials[n] = paintBackground(n);
    SpriteLibrary::use(std::make_shared<const Sprites>(SpriteLibrary::current()), std::move(materials));
    std::vector<SpriteRenderer*> layers;
    int order = 0;
    for (const char* n : {"world1_bgA", "world1_bgB", "world1_bgC"}) {
        GameObject& go = s.world->createObject(n);
        go.transform().setPosition({0, 1.6f});
        auto* r = go.addComponent<SpriteRenderer>();
        r->drawMode = SpriteDrawMode::Tiled;
        r->size = {6.4f, 3.2f};
        r->sortingLayerName = "Background";
        r->sortingOrder = order++;
        r->material.edit().mainTexture = n;
        r->material.edit().mainTextureScale = {6.4f / 5.12f, 1};
        layers.push_back(r);
    }
    float t = 0;
    for (auto _ : state) {
        t += 1 / 60.0f;
        for (size_t i = 0; i < layers.size(); ++i)
            layers[i]->material.edit().mainTextureOffset.x = t * 0.05f * float(i + 1);
        s.world->frame(1 / 60.0f);
        s.backend->finishFrame(*s.world);
    }
    state.counters["calls"] = s.world->subsystem<RenderSystem>()->lastFrame().calls;
}
BENCHMARK(BM_RenderFrameBackgroundLayers)->Unit(benchmark::kMillisecond);

// A level's tiles as one tilemap, 10 rows of cells all drawn, with the camera in the middle: 20 columns are in
// view whether the level is 40 or 4,000 columns long. Cells out of view should cost nothing, so both lengths
// should take the same time.
void BM_RenderFrameLevelTilemap(benchmark::State& state) {
    const int columns = int(state.range(0));
    Scene s = makeScene(0, true, 1);
    GameObject& go = s.world->createObject("tiles");
    go.transform().setPosition({-0.16f * float(columns), 0});  // the camera at x = 0 looks at the middle
    auto* map = go.addComponent<Tilemap>();
    map->resize(columns, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < columns; ++x) map->setCell(x, y, map->tileNumber("s" + std::to_string((x + y) % 8)));
    s.world->frames(2);
    for (auto _ : state) {
        s.world->frame(1 / 60.0f);
        s.backend->finishFrame(*s.world);
    }
    state.counters["calls"] = s.world->subsystem<RenderSystem>()->lastFrame().calls;
}
BENCHMARK(BM_RenderFrameLevelTilemap)->Arg(40)->Arg(4000)->ArgName("columns")->Unit(benchmark::kMillisecond);

// Headless without drawing: what visibility alone costs every frame.
void BM_Visibility2000Sprites(benchmark::State& state) {
    Scene s = makeScene(2000, false, 60.0f);
    for (auto _ : state) s.world->frame(1 / 60.0f);
}
BENCHMARK(BM_Visibility2000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
