// The fair-play rules of a level: each rule broken once in a small level (and the fair version of it
// passing), with the message pointing at the cell or the object it concerns.

#include <gtest/gtest.h>

#include <string>

#include "levels/level_fairness.h"
#include "levels/level_file.h"

namespace hl {
namespace {

// Two rows of ground 40 columns long with `pit` cut out of both rows (first column, width), `row2` and
// `row3` as the two rows above the ground, a start at column 1 and the flag at column 36 standing on the
// ground; `objects` are added to the list.
std::string Level(int pitFirst, int pitWidth, const std::string& objects = "", const std::string& header = "",
                  std::string row3 = "", std::string row2 = "") {
    std::string ground(40, '#');
    if (pitWidth > 0) ground.replace(size_t(pitFirst), size_t(pitWidth), std::string(size_t(pitWidth), '.'));
    row3.resize(40, '.');
    row2.resize(40, '.');
    return "world 1\nlevel 1\nstart 1,2\n" + header + "grid\n" + std::string(40, '.') + "\n" + row3 + "\n" +
           row2 + "\n" + ground + "\n" + ground + "\nend\nobjects\n  flag at 36,2 pivot=bottom\n" + objects +
           "end\n";
}

std::vector<LevelError> Check(const std::string& text) {
    LevelParse p = ParseLevel(text);
    EXPECT_TRUE(p.ok()) << (p.errors.empty() ? "" : p.errors.front().message);
    std::vector<LevelError> errors;
    CheckLevelFairness(p.level, errors);
    return errors;
}

struct Case {
    const char* what;
    std::string level;
    const char* message;  // a part of the one error expected, or nullptr for a fair level
};

TEST(LevelFairness, EachRuleBrokenOnceIsReportedAndItsFairFormPasses) {
    const Case cases[] = {
        {"a six-column gap", Level(10, 6), nullptr},
        {"a seven-column gap", Level(10, 7), "a gap of 7 columns (columns 10..16) is wider"},
        {"a wide gap with a swinging plank over it", Level(10, 10, "  platform_swing at 14,2\n"), nullptr},
        {"a coin trail over a gap, high enough", Level(10, 5, "  coin at 12,3\n"), nullptr},
        {"a coin trail at walking height", Level(10, 5, "  coin at 12,2\n"), "hangs at walking height"},
        {"spikes where the jump lands", Level(10, 5, "  spikes at 17,2 pivot=bottom\n"),
         "stands where the jump over the gap at columns 10..14 lands"},
        {"spikes further on", Level(10, 5, "  spikes at 19,2 pivot=bottom\n"), nullptr},
        {"a staircase up to the flag", Level(0, 0, "", "", "", std::string(34, '.') + "B"),
         "the flag cannot be walked up to"},
        {"a gap behind the start is nobody's jump", "world 1\nlevel 1\nstart 12,2\ngrid\n" +
                                                         std::string(20, '.') + "\n##" + std::string(8, '.') +
                                                         std::string(10, '#') + "\nend\nobjects\n  flag at "
                                                         "18,1 pivot=bottom\nend\n",
         nullptr},
        {"a water level's wide gap", Level(10, 12, "", "water true\n"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LevelError> errors = Check(c.level);
        if (!c.message) {
            EXPECT_TRUE(errors.empty()) << errors.front().message;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

TEST(LevelFairness, ALandingTooHighAndAFloatingFlagPointAtTheirPlace) {
    // The far side of a four-column gap is a pillar four rows above the take-off: a jump rises three.
    std::string ground(40, '#');
    ground.replace(10, 4, "....");
    std::string text = "world 1\nlevel 1\nstart 1,2\ngrid\n";
    for (int r = 0; r < 4; ++r) text += std::string(14, '.') + "##" + std::string(24, '.') + "\n";
    text += ground + "\n" + ground + "\nend\nobjects\n  flag at 36,6 pivot=bottom\nend\n";
    std::vector<LevelError> errors = Check(text);
    ASSERT_EQ(errors.size(), 2u);
    // The flag hangs in the air over column 36 (the grid's row 5 is empty there).
    EXPECT_EQ(errors[0].line, 13);
    EXPECT_NE(errors[0].message.find("does not stand on ground"), std::string::npos) << errors[0].message;
    // The pillar's top is row 5, on line 5 of the file, column 15.
    EXPECT_EQ(errors[1].line, 5);
    EXPECT_EQ(errors[1].column, 15);
    EXPECT_NE(errors[1].message.find("4 rows above its take-off"), std::string::npos) << errors[1].message;
}

TEST(LevelFairness, GapsAreFoundBetweenTheStartAndTheFlagWithTheirBridges) {
    LevelParse p = ParseLevel(Level(10, 8, "  spring at 8,2 pivot=bottom\n"));
    ASSERT_TRUE(p.ok());
    const std::vector<LevelGap> gaps = FindGaps(p.level);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].first, 10);
    EXPECT_EQ(gaps[0].last, 17);
    EXPECT_TRUE(gaps[0].bridged);  // the spring two columns before it throws the runner across
}

}  // namespace
}  // namespace hl
