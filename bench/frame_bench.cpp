// The frame's own costs: one frame with many ticking scripts, waiting sequences and named messages.

#include <benchmark/benchmark.h>

#include "frame/log.h"
#include "frame/script.h"
#include "frame/world.h"

namespace hl {
namespace {

struct Ticker : Script<Ticker> {
    int n = 0;
    static void describe(ClassBuilder<Ticker>& c) {
        c.name("BenchTicker");
        c.method("Poke", &Ticker::Poke);
    }
    void onFrame() override { ++n; }
    void Poke() { ++n; }
};

struct Waiter : Script<Waiter> {
    static void describe(ClassBuilder<Waiter>& c) { c.name("BenchWaiter"); }
    Sequence Loop() {
        for (;;) co_await wait(1000.0f);  // waiting, as most of a level's sequences are at any moment
    }
    void onStart() override { startSequence(Loop()); }
};

// A frame with 5,000 active scripts that tick, 1,000 waiting sequences and 200 named messages.
void BM_FrameWithManyScripts(benchmark::State& state) {
    Log::setEcho(false);
    World world;
    std::vector<GameObject*> targets;
    for (int i = 0; i < 5000; ++i) {
        auto& go = world.createObject("ticker");
        go.addComponent<Ticker>();
        if (i < 200) targets.push_back(&go);
    }
    for (int i = 0; i < 1000; ++i) world.createObject("waiter").addComponent<Waiter>();
    world.frame(1 / 60.0f);
    for (auto _ : state) {
        for (GameObject* t : targets) world.sendMessage(*t, "Poke");
        world.frame(1 / 60.0f);
    }
    state.counters["scripts"] = 6000;
}
BENCHMARK(BM_FrameWithManyScripts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hl
