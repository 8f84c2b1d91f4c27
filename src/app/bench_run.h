#pragma once
// `heartleap --bench`: a level played along its own replay, in a window and headless, each run in a process
// of its own (so peak memory and the time to the first frame are each run's own), and the figures printed as
// a table a maintainer can paste. Each run is `heartleap --bench-run window|headless`, which plays the level
// as `--level W-L --replay W-L.run --seed 1` would, in a fresh save folder, and tells its parent on standard
// output when its first frame is done and, at the end, what it measured.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace hl {

/// The options of one measured run: the level's replay, a fixed seed, headless or not as the run says.
Options BenchRunOptions(const Options& given);

/// Kept by a `--bench-run` process over its frames; writes the lines its parent reads.
class BenchMeter {
  public:
    explicit BenchMeter(std::FILE* out);
    /// After each frame has been presented. The first one is announced at once.
    void frameDone();
    void stageCleared() { cleared_ = true; }
    bool cleared() const { return cleared_; }
    /// The last line: frames, CPU and wall seconds after the first frame, CPU seconds up to it.
    void finish();

  private:
    std::FILE* out_;
    int frames_ = 0;
    bool cleared_ = false;
    double startCpu_ = 0, firstCpu_ = 0;
    std::chrono::steady_clock::time_point firstWall_;
};

/// What one run measured.
struct BenchSample {
    double cpuMsPerFrame = 0;
    double framesPerSecond = 0;
    double firstFrameSeconds = 0;  ///< from starting the process to its first frame presented
    double startCpuSeconds = 0;    ///< CPU of every thread up to the end of the first frame
    double peakMegabytes = 0;
    int frames = 0;
    bool cleared = false;
};

/// Reads a run's last line ("bench-result frames=N cpu=S wall=S start-cpu=S cleared=0|1") into `sample`;
/// false with the reason in `error` for anything else.
bool ParseBenchResult(const std::string& line, BenchSample& sample, std::string& error);

/// Smallest, middle (the mean of the two middle ones for an even count) and largest value.
struct Spread {
    double min = 0, median = 0, max = 0;
};
Spread SpreadOf(std::vector<double> values);

/// The table: one row per kind of run that has samples.
struct BenchRows {
    std::string title;  ///< the line above the table
    std::vector<std::pair<std::string, std::vector<BenchSample>>> rows;
};
std::string FormatBenchTable(const BenchRows& rows);

/// Runs the whole bench; the process exit code (1 when a run failed or its replay did not clear the level).
int RunBench(const Options& options);

}  // namespace hl
