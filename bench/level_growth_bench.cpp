// How a frame's cost grows with what a level holds: coins and tiles spread along a long level past the
// first view, or packed into it, with the runner standing at the start. A frame should cost what the view
// shows: what lies out of view should add next to nothing. Headless, with and without drawing each frame in
// software (what a window without a GPU adds). The time reported is one frame's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/log.h"
#include "level_setup.h"
#include "platform/render/enabled_list.h"
#include "platform/render/sprite_renderer.h"

namespace hl {
namespace {

enum Kind { kCoins = 0, kTiles = 1 };

constexpr int kRows = 10;
constexpr int kStartColumn = 9;
constexpr int kOutOfViewFrom = 60;  // where things out of view begin (the first view shows about 18 columns)

// A level of ground with `count` coins or floating tiles, from column kOutOfViewFrom on (out of view) or in
// the columns around the runner's start (in view): coins in rows 3 to 6, tiles in walls of rows 3 to 7.
std::string GrowthLevel(Kind kind, int count, bool inView) {
    const int perColumn = kind == kCoins ? 4 : 5;  // rows 3 to 6 (coins) or 3 to 7 (tiles)
    const int step = 1;
    const int columnsUsed = ((count + perColumn - 1) / perColumn + 1) * step;
    const int from = inView ? 1 : kOutOfViewFrom;
    const int width = std::max(from + columnsUsed, kOutOfViewFrom) + 14;  // a level has at most 4096
    std::vector<std::string> grid(kRows, std::string(size_t(width), '.'));  // grid[0] is the top row
    grid[kRows - 1] = grid[kRows - 2] = std::string(size_t(width), '#');
    int placed = 0;
    for (int c = from; placed < count && c < width; c += step) {
        if (c == kStartColumn) continue;  // nothing over the runner's head
        for (int k = 0; k < perColumn && placed < count; ++k, ++placed) {
            const int rowFromBottom = 3 + k;
            grid[size_t(kRows - 1 - rowFromBottom)][size_t(c)] = kind == kCoins ? 'o' : '#';
        }
    }
    // A legend letter the grid does not use is an error of the level file.
    std::string text = std::string("world 1\nlevel 1\ntime 999\nstart 9,2\n\n") +
                       (placed > 0 && kind == kCoins ? "legend\n  o coin\nend\n\n" : "") + "grid\n";
    for (const std::string& row : grid) text += row + "\n";
    text += "end\n\nobjects\n  flag at " + std::to_string(width - 4) + ",2 pivot=bottom\nend\n";
    return text;
}

void BM_LevelGrowth(benchmark::State& state) {
    const Kind kind = Kind(state.range(0));
    const int count = int(state.range(1));
    const bool inView = state.range(2) != 0;
    const bool draw = state.range(3) != 0;
    Log::setEcho(false);
    GameEvents::setSink([](const std::string&) {});
    BenchLevelFolder folder("hl_bench_growth", 1, 1, GrowthLevel(kind, count, inView));
    BenchGame game(1, 1, draw);
    if (!game.startPlaying(1200)) {
        state.SkipWithError("the level never started");
        return;
    }
    for (auto _ : state) game.frame();

    int renderers = 0, visible = 0;
    for (SpriteRenderer* r : EnabledList<SpriteRenderer>::all()) {
        ++renderers;
        visible += r->isVisible() ? 1 : 0;
    }
    state.counters["objects"] = benchmark::Counter(double(game.world().objectCount()));
    state.counters["renderers"] = benchmark::Counter(renderers);
    state.counters["visible"] = benchmark::Counter(visible);
    GameEvents::setSink({});
}
// Coins: none, 2,000 and 10,000 out of view, and 60 in view. Tiles: 2,000 and 20,000 out of view, and 40 in
// view (the level without coins is the plain one). Each without and with drawing.
BENCHMARK(BM_LevelGrowth)
    ->ArgsProduct({{kCoins}, {0, 2000, 10000}, {0}, {0, 1}})
    ->ArgsProduct({{kCoins}, {60}, {1}, {0, 1}})
    ->ArgsProduct({{kTiles}, {2000, 20000}, {0}, {0, 1}})
    ->ArgsProduct({{kTiles}, {40}, {1}, {0, 1}})
    ->ArgNames({"tiles", "count", "in_view", "draw"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hl
