/*
 * Pins down what ParseCommandLine makes of an argument list: the options it fills in, or the error
 * text it returns, which is empty when the list is accepted. The bad cases compare the message
 * word for word, so a new wording in the parser needs the same change here. ParseScreenSize, which
 * reads a width and height from one text, is tested apart at its limits.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(CommandLine, GoodOptionsAreRead) {
    auto r =
        ParseCommandLine({"--headless", "--frames", "120", "--level", "2-10", "--save-dir", "/tmp/x",
                          "--seed", "7", "--renderer", "software", "--screenshot", "a.png", "--fullscreen"});
    // --screenshot passes here because --frames is in the same list; without it the parser returns
    // an error.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.level, "2-10");
    EXPECT_EQ(r.options.saveDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.renderer, "software");
    EXPECT_TRUE(r.options.fullscreen);

    r = ParseCommandLine({"--replay", "1-1.run", "--record", "out.run", "--trace", "t.csv"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.replay, "1-1.run");
    EXPECT_EQ(r.options.record, "out.run");
    EXPECT_EQ(r.options.trace, "t.csv");
    // The whole result is replaced by each call, so a switch that is not in this list reads as
    // false whatever the list before held.
    EXPECT_FALSE(r.options.checkLevels);

    r = ParseCommandLine({"--check-levels"});
    EXPECT_TRUE(r.options.checkLevels);
    EXPECT_TRUE(r.options.levelFiles.empty());
    // The file names run up to the next option: two are collected here, and --headless is still
    // read as a switch, not as a third file. With no names, as above, the list stays empty and the
    // check is still asked for.
    r = ParseCommandLine({"--check-levels", "a.level", "b.level", "--headless"});
    EXPECT_EQ(r.options.levelFiles, (std::vector<std::string>{"a.level", "b.level"}));
    EXPECT_TRUE(r.options.headless);

    // --solve names the level itself, so it goes with --record and --seed but is refused next to
    // --level.
    r = ParseCommandLine({"--solve", "3-7", "--record", "x.run", "--seed", "4"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.solve, "3-7");
    r = ParseCommandLine({"--level", "1-2", "--watch"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.watch);

    r = ParseCommandLine({"--bench", "--level", "2-3", "--size", "2340x1080", "--runs", "3", "--headless"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.bench);
    EXPECT_EQ(r.options.benchRuns, 3);
    EXPECT_EQ(r.options.size, (ScreenSize{2340, 1080}));
    EXPECT_TRUE(r.options.headless);
    // Without --runs the count is 5. A count given with --runs must be from 1 to 100, and is
    // refused without --bench.
    EXPECT_EQ(ParseCommandLine({"--bench"}).options.benchRuns, 5);
    // --bench-run takes the kind of run as its value, window or headless, so a separate --headless
    // beside it is an error, while --bench accepts that switch.
    r = ParseCommandLine({"--bench-run", "window", "--level", "1-1", "--save-dir", "/tmp/b", "--size", "320x180"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.benchRun, "window");
}

TEST(CommandLine, ScreenSizesAreWidthByHeightWithinWhatAWindowMayBe) {
    struct Case {
        const char* text;
        std::optional<ScreenSize> size;
    };
    // Both ends of the range are valid: 320x180 and 16384x16384 pass, while a width of 319 or
    // 16385 or a height of 179 gives nullopt. The whole text must fit the form, so a capital X, a
    // space, a sign, a missing side or a third number is refused too.
    for (const Case& c : {Case{"1280x720", ScreenSize{1280, 720}}, Case{"320x180", ScreenSize{320, 180}},
                          Case{"16384x16384", ScreenSize{16384, 16384}}, Case{"319x180", std::nullopt},
                          Case{"1280x179", std::nullopt}, Case{"16385x720", std::nullopt},
                          Case{"1280X720", std::nullopt}, Case{"1280x", std::nullopt}, Case{"x720", std::nullopt},
                          Case{"1280x720x2", std::nullopt}, Case{"-1280x720", std::nullopt},
                          Case{"1280 x 720", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(ParseScreenSize(c.text), c.size) << c.text;
}

TEST(CommandLine, BadValuesNameTheOptionAndWhatWasExpected) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // An argument that begins with two dashes is not taken as a value: --level followed by
    // --headless reports a missing level, while the -3 after --seed is taken and then refused as a
    // number. An empty folder name has a message of its own.
    for (const Case& c :
         {Case{{"--frames", "ten"}, "--frames needs a whole number of 1 or more, not 'ten'"},
          Case{{"--frames", "0"}, "--frames needs a whole number of 1 or more, not '0'"},
          Case{{"--frames"}, "--frames needs a number of frames"},
          Case{{"--level", "9-1"}, "--level needs W-L with world 1 to 8 and level 1 to 10, not '9-1'"},
          Case{{"--level", "--headless"}, "--level needs a level such as 1-1"},
          Case{{"--seed", "-3"}, "--seed needs a whole number of 0 or more, not '-3'"},
          Case{{"--renderer", "vulkan"}, "--renderer needs auto, gpu or software, not 'vulkan'"},
          Case{{"--screenshot", "a.png"}, "--screenshot needs --frames N to say which frame to keep"},
          Case{{"--replay"}, "--replay needs an input timeline file name"},
          Case{{"--trace", "--headless"}, "--trace needs a CSV file name"},
          Case{{"--solve", "1-11"}, "--solve needs W-L with world 1 to 8 and level 1 to 10, not '1-11'"},
          Case{{"--solve", "1-1", "--level", "1-1"},
               "--solve W-L plays the level itself; leave out --level and --replay"},
          Case{{"--watch"}, "--watch needs --level W-L to say which level to watch"},
          Case{{"--watch", "--level", "1-1", "--headless"},
               "--watch shows the level in a window; it cannot be --headless"},
          Case{{"--save-dir", ""}, "--save-dir needs a folder name, not an empty one"},
          Case{{"--size", "big"},
               "--size needs WIDTHxHEIGHT from 320x180 to 16384x16384, such as 1920x1080, not 'big'"},
          Case{{"--size"}, "--size needs a size such as 1920x1080"},
          Case{{"--bench", "--runs", "0"}, "--runs needs a whole number from 1 to 100, not '0'"},
          Case{{"--bench", "--runs", "many"}, "--runs needs a whole number from 1 to 100, not 'many'"},
          Case{{"--runs", "3"}, "--runs counts the runs of --bench; give --bench too"},
          Case{{"--bench-run", "gpu"}, "--bench-run needs window or headless, not 'gpu'"},
          Case{{"--bench-run", "headless", "--headless"},
               "--bench-run says itself whether it is headless; leave out --headless"},
          Case{{"--bench", "--bench-run", "window"},
               "--bench starts the --bench-run runs itself; give one of them"},
          Case{{"--bench", "--replay", "1-1.run"},
               "--bench plays the level along its own replay; leave out --replay, --record, --frames, "
               "--screenshot, --trace, --watch, --solve, --check-levels and --dev-level-jump"},
          Case{{"--bench-run", "window", "--frames", "10"},
               "--bench-run plays the level along its own replay; leave out --replay, --record, --frames, "
               "--screenshot, --trace, --watch, --solve, --check-levels and --dev-level-jump"},
          Case{{"--fly"}, "unknown option '--fly'"}})
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

}  // namespace
}  // namespace hl
