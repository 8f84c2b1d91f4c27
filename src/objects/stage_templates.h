#pragma once
// The templates of bricks and ice, traps, and the switched blocks, spring, gates and lever bridge, one
// registration function per family; RegisterObjectTemplates calls them all. The crumbling row, whose wake
// area is the player's module's, is registered by the game (app/scene_script_templates.h).
// docs/objects.md lists each name with the fields a level may set.

#include <string_view>

namespace hl {

namespace tmpl {
// Bricks and ice.
inline constexpr std::string_view brick = "brick";
inline constexpr std::string_view brick_small = "brick_small";
inline constexpr std::string_view box_crumbly = "box_crumbly";
inline constexpr std::string_view box_ice = "box_ice";
// Traps.
inline constexpr std::string_view swing_hazard = "swing_hazard";
inline constexpr std::string_view crumble_row = "crumble_row";
inline constexpr std::string_view fire_jet = "fire_jet";
inline constexpr std::string_view wood_platform = "wood_platform";
inline constexpr std::string_view bounce_ball = "bounce_ball";
inline constexpr std::string_view vanish_platform = "vanish_platform";
// Sequencers, spring, gates and the lever bridge.
inline constexpr std::string_view block_sequence = "block_sequence";
inline constexpr std::string_view block_ring = "block_ring";
inline constexpr std::string_view block_pair = "block_pair";
inline constexpr std::string_view spring = "spring";
inline constexpr std::string_view gate_pair = "gate_pair";
inline constexpr std::string_view gate_warp = "gate_warp";
inline constexpr std::string_view gate = "gate";
inline constexpr std::string_view lever_bridge = "lever_bridge";
inline constexpr std::string_view lever_bridge_turning = "lever_bridge_turning";
}  // namespace tmpl

void RegisterBlockTemplates();
void RegisterTrapTemplates();
void RegisterDeviceTemplates();

class GameObject;
/// The lever and its bridge (`obj`, the child "bridge"), for the game's registration, which gives the
/// bridge the carrier that takes the runner along.
void BuildLeverBridge(GameObject& root, bool turning);

}  // namespace hl
