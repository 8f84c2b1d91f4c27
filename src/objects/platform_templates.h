/*
 * Gives the moving platforms their template names and declares the function that registers a
 * builder for each.
 */
#pragma once
// The moving platforms a level file places (docs/objects.md, "Moving platforms"). Registered by
// RegisterObjectTemplates().

#include <string_view>

namespace hl {

namespace tmpl {
// These strings are the keys used for registration, so changing one also changes the name that
// level files must write.
inline constexpr std::string_view platform_swing = "platform_swing";
inline constexpr std::string_view platform_lift = "platform_lift";
inline constexpr std::string_view platform_track = "platform_track";
inline constexpr std::string_view platform_wheel = "platform_wheel";
inline constexpr std::string_view platform_pendulum = "platform_pendulum";
inline constexpr std::string_view firebar = "firebar";
inline constexpr std::string_view platform_boat = "platform_boat";
inline constexpr std::string_view platform_roller = "platform_roller";
inline constexpr std::string_view pressure_plate = "pressure_plate";
inline constexpr std::string_view moving_wall = "moving_wall";
inline constexpr std::string_view moving_slab = "moving_slab";
inline constexpr std::string_view platform_slide = "platform_slide";
}  // namespace tmpl

// Has to run before any of the names above can be placed.
void RegisterPlatformTemplates();

}  // namespace hl
