// What --check-levels says about the moving platforms: the family's test level is clean, and values that
// would break a platform are named with their file, line and column.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "frame/log.h"
#include "frame/world.h"
#include "levels/level_builder.h"

namespace hl {
namespace {

// Runs the level checker over whole files and compares the complete list it returns, so an extra,
// missing or reordered message fails just as a wrong one does. Check sets up the game in a fresh
// World and hands that same world to CheckLevelFile, so no object carries over from one file to
// the next. One test reads a level from the source tree and expects an empty list; the other
// writes its own level to the temp folder first.
std::vector<std::string> Check(const std::filesystem::path& file) {
    Log::setEcho(false);
    World scratch;
    SetUpGame(scratch);
    return CheckLevelFile(scratch, file);
}

TEST(PlatformLevelCheck, TheFamilysTestLevelIsClean) {
    EXPECT_EQ(Check(std::string(HEARTLEAP_SOURCE_DIR) + "/tests/scenario/levels/3-1.level"),
              std::vector<std::string>{});
}

TEST(PlatformLevelCheck, ValuesThatWouldBreakAPlatformAreNamedWhereTheyAreWritten) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "hl_platform_check";
    std::filesystem::create_directories(dir);
    const auto file = dir / "3-2.level";
    std::ofstream(file) << "world 3\nlevel 2\ngrid\n#\nend\nobjects\n"
                           "pressure_plate at 1,1\n"                            // 7
                           "platform_track at 1,1 w_distance=-1 direction=2\n"  // 8
                           "platform_lift at 1,1 repeatMode=true\n"             // 9
                           "platform_swing at 1,1 low_bound=-0.2\n"             // 10
                           "platform_track at 1,1 w_distance=1\n"               // 11: fine
                           "flag at 0,1 pivot=bottom\n"                         // 12: its goal
                           "end\n";
    const std::string f = file.string();
    const std::vector<std::string> expected = {
        f + ":7:1: Object17.obj: the plate needs the object it moves (obj=NAME of a placed object)",
        f + ":8:34: Object4.w_distance: a half width cannot be negative",
        f + ":8:47: Object4.direction: 1 (counter-clockwise) or -1 (clockwise)",
        f + ":9:1: Object2.y_speed: an endless lift needs a speed other than 0",
        f + ":10:33: Object1.low_bound: the reach below/left of the start cannot be negative",
    };
    EXPECT_EQ(Check(file), expected);
}

}  // namespace
}  // namespace hl
