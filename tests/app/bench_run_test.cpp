/*
 * Checks a benchmark's figures at both ends: reading the one result line of a run into a
 * BenchSample, and folding several samples into the smallest / middle / largest cells of the
 * table. No game is started; the inputs are written out by hand, so each expected figure can be
 * worked out from them.
 */
#include "app/bench_run.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(BenchRun, ARunsLastLineGivesItsFigures) {
    BenchSample s;
    std::string error;
    ASSERT_TRUE(ParseBenchResult("bench-result frames=200 cpu=0.5 wall=4 start-cpu=0.25 cleared=1", s, error))
        << error;
    EXPECT_EQ(s.frames, 200);
    // Processor seconds become milliseconds a frame: 0.5 s over 200 frames is 2.5 ms. The frame
    // rate uses wall time instead: 200 frames in 4 s are 50 a second.
    EXPECT_DOUBLE_EQ(s.cpuMsPerFrame, 2.5);
    EXPECT_DOUBLE_EQ(s.framesPerSecond, 50);
    EXPECT_DOUBLE_EQ(s.startCpuSeconds, 0.25);
    EXPECT_TRUE(s.cleared);

    // What a run that died half-way, or a different program, leaves behind is refused with the line quoted.
    for (const char* bad : {"", "level started: 1-1", "bench-result frames=200 cpu=0.5 wall=4 cleared=1",
                            "bench-result frames=0 cpu=0.5 wall=4 start-cpu=0 cleared=1",
                            "bench-result frames=200 cpu=nan wall=4 start-cpu=0 cleared=1",
                            "bench-result frames=200 cpu=0.5 wall=0 start-cpu=0 cleared=1",
                            "bench-result frames=200 cpu=0.5 wall=4 start-cpu=0 cleared=2",
                            "bench-result frames=200 cpu=0.5 wall=4 start-cpu=0 cleared=1 colour=red"}) {
        // Emptied each time, so a message left by the line before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(ParseBenchResult(bad, s, error)) << bad;
        EXPECT_NE(error.find('\''), std::string::npos) << error;
    }
}

TEST(BenchRun, SpreadIsSmallestMiddleLargestAndTheTableShowsIt) {
    struct Case {
        std::vector<double> values;
        double min, median, max;
    };
    // Values given out of order must come out ordered. An even count takes the mean of the two
    // middle ones, so {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    for (const Case& c : {Case{{3}, 3, 3, 3}, Case{{5, 1, 3}, 1, 3, 5}, Case{{4, 1, 3, 2}, 1, 2.5, 4}}) {
        const Spread s = SpreadOf(c.values);
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.median, c.median);
        EXPECT_EQ(s.max, c.max);
    }

    BenchSample a, b;
    a.cpuMsPerFrame = 2;
    b.cpuMsPerFrame = 3;
    a.framesPerSecond = b.framesPerSecond = 60;
    a.peakMegabytes = 40;
    b.peakMegabytes = 50;
    const std::string table = FormatBenchTable({"title", {{"window", {a, b}}, {"headless", {}}}});
    EXPECT_NE(table.find("| window | 2.00 / 2.50 / 3.00 | 60 / 60 / 60 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 40 / 45 / 50 |"), std::string::npos) << table;
    EXPECT_EQ(table.find("headless"), std::string::npos) << "a kind without runs has no row";
}

}  // namespace
}  // namespace hl
