#pragma once
// The templates of the enemy variants (enemy2's patrol, train and tank, and Enemy3 to Enemy10), the
// waypoint marker the waypoint followers head for, and the walker's robot and mine. docs/objects.md lists
// them with the fields a level may set.

#include <string_view>

namespace hl {

namespace tmpl {
inline constexpr std::string_view enemy2_bee = "enemy2_bee";
inline constexpr std::string_view enemy2_bird = "enemy2_bird";
inline constexpr std::string_view enemy2_mine = "enemy2_mine";
inline constexpr std::string_view enemy2_train = "enemy2_train";
inline constexpr std::string_view enemy2_tank = "enemy2_tank";
inline constexpr std::string_view enemy3_spider = "enemy3_spider";
inline constexpr std::string_view enemy4_turret = "enemy4_turret";
inline constexpr std::string_view enemy4_turret_reverse = "enemy4_turret_reverse";
inline constexpr std::string_view enemy5_fish = "enemy5_fish";
inline constexpr std::string_view enemy6_spinner = "enemy6_spinner";
inline constexpr std::string_view enemy7_ghost = "enemy7_ghost";
inline constexpr std::string_view enemy8_penguin = "enemy8_penguin";
inline constexpr std::string_view enemy9_frog = "enemy9_frog";
inline constexpr std::string_view enemy10_bee = "enemy10_bee";
inline constexpr std::string_view platform_waypoint = "platform_waypoint";
inline constexpr std::string_view waypoint = "waypoint";
inline constexpr std::string_view enemy_robot = "enemy_robot";
inline constexpr std::string_view enemy_mine = "enemy_mine";
inline constexpr std::string_view enemy_thief = "enemy_thief";  // registered with the coins it carries
}  // namespace tmpl

/// Registers the templates above (once per process is enough; again is harmless).
void RegisterEnemyVariantTemplates();

}  // namespace hl
