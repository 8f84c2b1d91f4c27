// heartleap --check-levels on the enemy variants: every template placed with the fields a level may set is
// accepted, and a wrong value or a waypoint that does not exist is reported where it is written.

#include "app/level_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/log.h"

namespace hl {
namespace {

// The stream is a temporary, so the file is flushed and closed when that statement ends, before
// the path is handed on. An existing file of the same name is overwritten, so tests that may run
// side by side need different names.
std::string Write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path) << text;
    return path.string();
}

TEST(LevelCheck, EveryEnemyVariantCanBePlacedWithItsFields) {
    Log::setEcho(false);
    const std::string good = Write("1-1.level", R"(world 1
level 1
legend
  b enemy2_bee y_speed=0.3 high_bound=0.6 low_bound=0.2
  i enemy2_bird x_speed=0.8 enemy_life=1
  m enemy2_mine
  t enemy2_train pivot=bottom high_bound=2
  k enemy2_tank pivot=bottom enemy_life=3
  c enemy3_spider w_distance=1.28 h_distance=0.64 enemy_direction=-1 delayTime=1
  u enemy4_turret
  U enemy4_turret_reverse enemy_bullet=bullet_zigzag
  f enemy5_fish amtX=0.4 amtY=1.4
  s enemy6_spinner obj_velocity=4
  g enemy7_ghost pivot=bottom
  p enemy8_penguin pivot=bottom
  h enemy9_frog pivot=bottom isReverse=false
end
grid
..b..i..m.........
.t...k..c..u..U...
..f..s..g..p..h...
##################
end
objects
  waypoint at 2,5 name=w1
  waypoint at 8,6 name=w2
  enemy10_bee at 2,5 obj_pos=w1;w2 max_index=2 angle_value=2
  platform_waypoint at 12,4 obj_pos=w2;w1 speed=0.02 isSoundOn=false
  flag at 17,1 pivot=bottom
end
)");
    // Capturing has to start before the check runs. Stderr must be empty as well as the result 0,
    // so a message that leaves the result alone fails the test too.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckLevels({good}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(LevelCheck, AWrongVariantFieldOrWaypointIsReportedWhereItIsWritten) {
    Log::setEcho(false);
    const std::string bad = Write("1-2.level", R"(world 1
level 2
grid
####
end
objects
  enemy2_bird at 1,2 x_speed=fast
  enemy10_bee at 2,2 obj_pos=w1;nowhere
  waypoint at 3,2 name=w1
end
)");
    testing::internal::CaptureStderr();
    // Two faulty lines still give 1, so the result is no count of errors. Both must be reported in
    // one run, so the check has to go on past the first.
    EXPECT_EQ(CheckLevels({bad}), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("1-2.level:7:"), std::string::npos) << err;
    EXPECT_NE(err.find("x_speed"), std::string::npos) << err;
    EXPECT_NE(err.find("1-2.level:8:"), std::string::npos) << err;
    EXPECT_NE(err.find("nowhere"), std::string::npos) << err;
}

}  // namespace
}  // namespace hl
