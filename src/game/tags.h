#pragma once
// Tags as the game's data writes them. Every tag comparison in the game uses one of these; the layers
// live with the frame (frame/layers.h), which physics filters by.

#include <string_view>

#include "frame/layers.h"

namespace hl::tag {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view UNDEAD = "UNDEAD";
inline constexpr std::string_view ENEMY = "ENEMY";
inline constexpr std::string_view OBJECT = "OBJECT";
inline constexpr std::string_view BULLET = "BULLET";
inline constexpr std::string_view CREATE = "CREATE";
inline constexpr std::string_view TILE = "TILE";
inline constexpr std::string_view TILE2 = "TILE2";
inline constexpr std::string_view CameraActive = "CameraActive";
inline constexpr std::string_view Untagged = "Untagged";
}  // namespace hl::tag
