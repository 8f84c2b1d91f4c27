#pragma once
// The stage-object templates that level files place (coins, coin boxes), and with them every enemy, bullet
// and effect template (RegisterEnemyTemplates). docs/objects.md lists each name with the fields a level may
// set.

#include <string_view>

namespace hl {

namespace tmpl {
inline constexpr std::string_view coin = "coin";
inline constexpr std::string_view coin_moving = "coin_moving";
inline constexpr std::string_view box_coin = "box_coin";
inline constexpr std::string_view box_timed = "box_timed";
inline constexpr std::string_view box_bump = "box_bump";
}  // namespace tmpl

/// Registers the templates above and the enemies' (once per process is enough; again is harmless).
void RegisterObjectTemplates();

}  // namespace hl
