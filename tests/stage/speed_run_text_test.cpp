/*
 * Checks the speed run's two texts, the running timer and the signed difference to a split,
 * together with the colour of that difference, through tables of seconds and expected results.
 */
#include "stage/speed_run_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace hl {
namespace {

TEST(SpeedRunText, TheTimerCutsToHundredthsAndShowsMinutesAndHoursOnlyOnceThereAreAny) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 3723.45 s is 1 h, 2 min and 3.45 s. Negative and NaN times show as zero.
    for (const Case c : {Case{0, "0.00"}, Case{0.999, "0.99"}, Case{12.345, "12.34"}, Case{59.999, "59.99"},
                         Case{60, "1:00.00"}, Case{62.5, "1:02.50"}, Case{3723.45, "1:02:03.45"},
                         Case{360000, "100:00:00.00"}, Case{-4, "0.00"},
                         Case{std::numeric_limits<double>::quiet_NaN(), "0.00"}})
        EXPECT_EQ(FormatTimer(c.seconds), c.text) << c.seconds;
}

TEST(SpeedRunText, ADifferenceIsSignedGreenAheadRedBehindAndLevelCountsAsAhead) {
    struct Case {
        double diff;
        const char* text;
        bool behind;
    };
    // Unlike the timer, a difference is rounded: -0.996 gives -1.00, and 0.004 becomes zero and so
    // counts as ahead.
    for (const Case c : {Case{-1.234, "-1.23", false}, Case{0.45, "+0.45", true}, Case{0.004, "-0.00", false},
                         Case{0, "-0.00", false}, Case{62, "+1:02.00", true}, Case{-0.996, "-1.00", false}}) {
        EXPECT_EQ(FormatSplitDiff(c.diff), c.text) << c.diff;
        EXPECT_EQ(SplitDiffColor(c.diff), c.behind ? kSplitBehind : kSplitAhead) << c.diff;
    }
}

}  // namespace
}  // namespace hl
