// The stage's small rules: display texts, the level that follows, the record kept at the end of a run.

#include <gtest/gtest.h>

#include "stage/stage_rules.h"

namespace hl {
namespace {

TEST(StageRules, TheLoadingPanelsLifeTextMovesLeftForEveryTwoMoreDigits) {
    struct Case {
        int lives;
        std::optional<float> shift;
    };
    for (const Case& c :
         {Case{0, 0.0f}, Case{99, 0.0f}, Case{100, 0.1f}, Case{9'999, 0.1f}, Case{10'000, 0.2f},
          Case{999'999, 0.2f}, Case{1'000'000, 0.3f}, Case{99'999'999, 0.3f}, Case{100'000'000, 0.4f},
          Case{2'000'000'000, 0.4f}, Case{-1, std::nullopt}})
        EXPECT_EQ(LifeTextShift(c.lives), c.shift) << c.lives;
}

TEST(StageRules, TimesShowTwoDigitPartsAndALevelDropsItsHour) {
    EXPECT_EQ(FormatTotalTime(3600 + 120 + 5.9f), "01 : 02 : 05");
    EXPECT_EQ(FormatTotalTime(0), "00 : 00 : 00");
    EXPECT_EQ(FormatTotalTime(36000 + 600 + 10), "10 : 10 : 10");
    EXPECT_EQ(FormatLevelTime(65.5f), "01 : 05");
    EXPECT_EQ(FormatLevelTime(3600 + 60 + 1), "01 : 01");
    EXPECT_EQ(FormatLevelTime(9), "00 : 09");
}

TEST(StageRules, TheClockLabelGroupsDigits) {
    EXPECT_EQ(FormatGrouped(149), "149");
    EXPECT_EQ(FormatGrouped(0), "0");
    EXPECT_EQ(FormatGrouped(1234), "1,234");
    EXPECT_EQ(FormatGrouped(1234567), "1,234,567");
    EXPECT_EQ(FormatGrouped(9.5f), "10");
}

TEST(StageRules, LevelTenLeadsToTheNextWorldAndEightTenEndsTheRun) {
    EXPECT_EQ(NextLevel(3, 10).world, 4);
    EXPECT_EQ(NextLevel(3, 10).level, 1);
    EXPECT_EQ(NextLevel(3, 9).world, 3);
    EXPECT_EQ(NextLevel(3, 9).level, 10);
    EXPECT_TRUE(IsLastLevel(8, 10));
    EXPECT_FALSE(IsLastLevel(8, 9));
    EXPECT_FALSE(IsLastLevel(7, 10));
}

TEST(StageRules, NoLifeLeftAlsoForACountThatWasAlreadyUsedUp) {
    EXPECT_FALSE(NoLifeLeft(1));
    EXPECT_TRUE(NoLifeLeft(0));
    EXPECT_TRUE(NoLifeLeft(-1));  // an old or tampered record that had 0 lives
    EXPECT_TRUE(NoLifeLeft(-500));
}

TEST(StageRules, TheSpeedRunRecordKeepsTheFastestRun) {
    struct Case {
        float stored, run;
        std::optional<float> best;
    };
    for (const Case& c : {Case{0, 800, 800.0f},          // the first completion always stores
                          Case{800, 700, 700.0f},        // faster: the new record
                          Case{800, 900, std::nullopt},  // slower: the record stands
                          Case{800, 800, std::nullopt}, Case{-5, 900, 900.0f}})
        EXPECT_EQ(NewBestTime(c.stored, c.run), c.best) << c.stored << " then " << c.run;
}

TEST(StageRules, AnUnassistedRunAlwaysBeatsAnAssistedRecordAndNeverTheOtherWay) {
    struct Case {
        float stored;
        bool storedAssisted;
        float run;
        bool runAssisted;
        std::optional<float> best;
    };
    for (const Case& c : {Case{0, false, 800, true, 800.0f},     // the first completion stores, marked or not
                          Case{700, true, 900, false, 900.0f},   // slower but unassisted: replaces
                          Case{900, false, 700, true, std::nullopt},  // faster with an assist: does not
                          Case{800, true, 700, true, 700.0f},    // both assisted: the faster
                          Case{800, true, 900, true, std::nullopt}})
        EXPECT_EQ(NewBestTime(c.stored, c.storedAssisted, c.run, c.runAssisted), c.best)
            << c.stored << (c.storedAssisted ? " (assisted)" : "") << " then " << c.run
            << (c.runAssisted ? " (assisted)" : "");
}

}  // namespace
}  // namespace hl
