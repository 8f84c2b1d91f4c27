#pragma once
// The templates of the enemy shots that fly in a pattern of their own (one per flight mode of EnemyBullet),
// and the two spawners. docs/objects.md lists them with the fields a level may set.

#include <string_view>

namespace hl {

namespace tmpl {
inline constexpr std::string_view bullet_missile = "bullet_missile";
inline constexpr std::string_view bullet_fragment_up = "bullet_fragment_up";
inline constexpr std::string_view bullet_fragment_down = "bullet_fragment_down";
inline constexpr std::string_view bullet_random = "bullet_random";
inline constexpr std::string_view bullet_vertical = "bullet_vertical";
inline constexpr std::string_view bullet_cross = "bullet_cross";
inline constexpr std::string_view bullet_cross_gun = "bullet_cross_gun";
inline constexpr std::string_view bullet_cross_left = "bullet_cross_left";
inline constexpr std::string_view bullet_cross_right = "bullet_cross_right";
inline constexpr std::string_view bullet_zigzag = "bullet_zigzag";
inline constexpr std::string_view bullet_parabola = "bullet_parabola";
inline constexpr std::string_view bullet_dog = "bullet_dog";
inline constexpr std::string_view bullet_super = "bullet_super";
inline constexpr std::string_view bullet_boost = "bullet_boost";
inline constexpr std::string_view bullet_dynamite = "bullet_dynamite";
inline constexpr std::string_view bullet_random_cross = "bullet_random_cross";
inline constexpr std::string_view bullet_random_cross2 = "bullet_random_cross2";
inline constexpr std::string_view bullet_homing = "bullet_homing";
inline constexpr std::string_view bullet_dolphin = "bullet_dolphin";
inline constexpr std::string_view bullet_orange = "bullet_orange";
inline constexpr std::string_view bullet_dragon = "bullet_dragon";
inline constexpr std::string_view spawner = "spawner";
inline constexpr std::string_view spawner_enemy = "spawner_enemy";
}  // namespace tmpl

/// Registers the templates above. RegisterEnemyTemplates calls it; the straight bullet and the effects it
/// names are registered there first.
void RegisterShotTemplates();

}  // namespace hl
