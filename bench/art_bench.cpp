// Start-up cost of the game's look: parse every sprite source, pack the atlases, paint the backgrounds.
#include <benchmark/benchmark.h>

#include <string>

#include "frame/log.h"
#include "platform/art/art_library.h"
#include "platform/art/backgrounds.h"

namespace {

// The choice is made at compile time: a build that defines HEARTLEAP_SOURCE_DIR reads the source
// tree's assets, others take the library's default root.
std::string assetsRoot() {
#ifdef HEARTLEAP_SOURCE_DIR
    return std::string(HEARTLEAP_SOURCE_DIR) + "/assets";
#else
    return hl::ArtLibrary::defaultAssetsRoot();
#endif
}

void BM_ArtLibraryLoad(benchmark::State& state) {
    hl::Log::setEcho(false);
    const std::string root = assetsRoot();
    for (auto _ : state) {
        // The library is local to the loop body, so each iteration loads afresh and its
        // destruction is timed too.
        hl::ArtLibrary lib = hl::ArtLibrary::load(root);
        benchmark::DoNotOptimize(lib.sprites().all().size());
    }
}
BENCHMARK(BM_ArtLibraryLoad)->Unit(benchmark::kMillisecond);

void BM_PaintAllBackgrounds(benchmark::State& state) {
    // One iteration paints the whole set, so the time reported is the sum over all materials.
    for (auto _ : state)
        for (const auto& name : hl::backgroundMaterialNames())
            benchmark::DoNotOptimize(hl::paintBackground(name).width());
}
BENCHMARK(BM_PaintAllBackgrounds)->Unit(benchmark::kMillisecond);

}  // namespace
