/*
 * Follows the clock and split times of a run from level to level, into the comparison made at an
 * all-clear and through their text form. The record object and the user data work on one store in
 * memory, so what one changes there the other sees. A run starts when a level begins at total time
 * zero, and later calls add to it until the next such start.
 */
#include "state/speed_run.h"

#include <gtest/gtest.h>

#include "frame/log.h"
#include "state/user_data.h"

namespace hl {
namespace {

class SpeedRunRecordTest : public ::testing::Test {
  protected:
    SpeedRunRecordTest() {
        Log::setEcho(false);
        Log::clearCaptured();
    }
    // Declared first because the two members below are built from it, and members are constructed
    // in the order of declaration.
    KeyValueStore store;
    SpeedRunRecord record{store};
    UserData user{store};
};

TEST(Splits, ReadBackAsWrittenWithGapsKept) {
    Splits s{};
    s[0] = 12.25f;
    s[1] = 30.5f;
    s[79] = 2345.75f;
    const Splits back = DecodeSplits(EncodeSplits(s), "k");
    EXPECT_EQ(back, s);
    EXPECT_EQ(DecodeSplits("", "k"), Splits{});
}

// A bad entry still takes up its place: in "1.5 x 3" the second split stays empty and the 3 lands
// in the third, not the second. A figure followed by stray characters, such as "2.5e", is refused
// whole.
TEST(Splits, ADamagedEntryIsLeftOutAndNamedWhileTheOthersCount) {
    struct Case {
        const char* text;
        const char* logged;
    };
    for (const Case c : {Case{"1.5 x 3", "entry 2 is 'x'"}, Case{"1.5 -2 3", "entry 2 is '-2'"},
                         Case{"1.5 nan 3", "entry 2 is 'nan'"}, Case{"1.5 2.5e 3", "entry 2 is '2.5e'"}}) {
        SCOPED_TRACE(c.text);
        Log::setEcho(false);
        Log::clearCaptured();
        const Splits s = DecodeSplits(c.text, "ArcadeLocalRunSplits");
        EXPECT_EQ(s[0], 1.5f);
        EXPECT_FALSE(s[1].has_value());
        EXPECT_EQ(s[2], 3.0f);
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_NE(Log::captured()[0].find("ArcadeLocalRunSplits"), std::string::npos) << Log::captured()[0];
        EXPECT_NE(Log::captured()[0].find(c.logged), std::string::npos) << Log::captured()[0];
    }
    std::string tooMany;
    // Five entries more than there are levels. The extra ones must not be written past the end of
    // the array, and the last level keeps its own value.
    for (int i = 0; i < kLevelCount + 5; ++i) tooMany += "1 ";
    const Splits s = DecodeSplits(tooMany, "k");
    EXPECT_EQ(s[kLevelCount - 1], 1.0f);
}

TEST_F(SpeedRunRecordTest, ARunKeepsItsClockSplitsAndMarkUntilTheRecordsTotalTimeIsBackAtZero) {
    Assists assisted;
    assisted.noCountdown = true;
    record.BeginLevel(0, assisted);
    record.AddLevelTime(40.5f);
    EXPECT_EQ(record.RecordSplit(1, 1), 40.5f);
    // A total of 41 is not zero, so the run continues although its own clock stands at 40.5. The
    // splits then add up as 40.5 + 20.25 = 60.75.
    record.BeginLevel(41, {});  // the run goes on, now without the assist: the mark stays
    record.AddLevelTime(-3);    // a damaged figure adds nothing
    record.AddLevelTime(20.25f);
    EXPECT_EQ(record.RecordSplit(1, 2), 60.75f);
    EXPECT_EQ(record.RecordSplit(9, 1), 60.75f);  // no such level: no split kept
    EXPECT_TRUE(record.RunAssisted());
    EXPECT_EQ(record.RunSplits()[1], 60.75f);

    record.BeginLevel(0, {});
    EXPECT_EQ(record.RunClock(), 0);
    EXPECT_EQ(record.RunSplits(), Splits{});
    EXPECT_FALSE(record.RunAssisted());
}

TEST_F(SpeedRunRecordTest, AnAllClearComparesWithTheBestAsItStoodAndReplacesItOnlyWhenNew) {
    record.BeginLevel(0, {});
    record.AddLevelTime(100);
    // World 8, level 10 is the last slot: seven worlds of ten levels come before it, plus nine
    // levels, which gives index 79.
    record.RecordSplit(8, 10);
    record.RecordAllClear(true);
    EXPECT_EQ(record.BestSplits()[79], 100.0f);
    // There was no best before this clear, so there is nothing to compare with, even though the
    // clear has just become the best itself.
    EXPECT_EQ(record.ClearAgainst()[79], std::nullopt);

    Assists hearts;
    hearts.extraHearts = true;
    record.BeginLevel(0, hearts);
    record.AddLevelTime(90);
    record.RecordSplit(8, 10);
    // The argument alone decides whether the best is replaced. The clear's own 90 is kept beside
    // the 100 it was measured against.
    record.RecordAllClear(false);  // faster, but assisted: the best stands
    EXPECT_EQ(record.BestSplits()[79], 100.0f);
    EXPECT_FALSE(record.BestAssisted());
    EXPECT_EQ(record.ClearSplits()[79], 90.0f);
    EXPECT_EQ(record.ClearAgainst()[79], 100.0f);
    EXPECT_TRUE(record.ClearAssisted());
}

TEST_F(SpeedRunRecordTest, StartingOverTurnsTheOptionsOffAndForgetsEveryRunAndRecord) {
    Assists all{true, true, true};
    record.SetTimerShown(true);
    record.SetAssists(all);
    record.BeginLevel(0, all);
    record.AddLevelTime(5);
    record.RecordSplit(8, 10);
    record.RecordAllClear(true);
    // Called on the user data, not on the record. The record has to show the change at once,
    // without being built again.
    user.Init();
    EXPECT_FALSE(record.TimerShown());
    EXPECT_FALSE(record.LoadAssists().any());
    EXPECT_FALSE(record.RunAssisted() || record.BestAssisted() || record.ClearAssisted());
    EXPECT_EQ(record.BestSplits(), Splits{});
    EXPECT_EQ(record.RunClock(), 0);
}

TEST(Assists, EachDoesWhatItSays) {
    EXPECT_EQ(Assists{}.speed(), 1.0f);
    EXPECT_EQ(Assists{}.hearts(), 1);
    EXPECT_FALSE(Assists{}.any());
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((Assists{true, false, false}).speed(), 0.7f);
    EXPECT_EQ((Assists{false, true, false}).hearts(), 3);
    EXPECT_TRUE((Assists{false, false, true}).any());
}

}  // namespace
}  // namespace hl
