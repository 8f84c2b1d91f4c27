// Cost of saving the user record. The game flushes the store at the end of every frame, so the unchanged
// flush must cost next to nothing; a changed one writes and syncs a file and happens a few times per level.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "frame/log.h"
#include "state/key_value_store.h"
#include "state/user_data.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
  public:
    BenchFolder()
        : path_(fs::temp_directory_path() / ("heartleap-state-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A store holding a full user record, as after the first start.
void fillRecord(hl::KeyValueStore& store) {
    hl::UserData data(store);
    data.Init();
    data.SetFirstRun();
    data.SetTotalLife(14);
    data.SetTotalTime(1234.5f);
}

void BM_FlushChangedRecord(benchmark::State& state) {
    hl::Log::setEcho(false);
    BenchFolder dir;
    hl::KeyValueStore store(dir.path());
    fillRecord(store);
    store.flush();
    hl::UserData data(store);
    float t = 0.0f;
    for (auto _ : state) {
        data.SetTotalTime(t += 1.0f);
        if (!store.flush()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_FlushChangedRecord)->Unit(benchmark::kMicrosecond);

void BM_FlushUnchanged(benchmark::State& state) {
    BenchFolder dir;
    hl::KeyValueStore store(dir.path());
    fillRecord(store);
    store.flush();
    for (auto _ : state) benchmark::DoNotOptimize(store.flush());
}
BENCHMARK(BM_FlushUnchanged);

// A stage end rewrites the whole progress, mostly with the values already stored.
void BM_FlushAfterRewritingSameValues(benchmark::State& state) {
    BenchFolder dir;
    hl::KeyValueStore store(dir.path());
    fillRecord(store);
    store.flush();
    hl::UserData data(store);
    for (auto _ : state) {
        data.SetCurrentWorld(1);
        data.SetCurrentLevel(1);
        data.SetCurrentMoney(0);
        data.SetTotalLife(14);
        data.SetTotalTime(1234.5f);
        benchmark::DoNotOptimize(store.flush());
    }
}
BENCHMARK(BM_FlushAfterRewritingSameValues);

// Reading and checking the record when the game starts.
void BM_OpenRecord(benchmark::State& state) {
    BenchFolder dir;
    {
        hl::KeyValueStore disk(dir.path());
        fillRecord(disk);
    }
    for (auto _ : state) {
        hl::KeyValueStore reopened(dir.path());
        benchmark::DoNotOptimize(reopened.size());
    }
}
BENCHMARK(BM_OpenRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
