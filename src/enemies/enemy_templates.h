#pragma once
// The templates of this module that level files and other templates name: the pooled effects, the straight
// bullet and the walking and shooting enemies. docs/objects.md lists them with the fields a level may set.

#include <string>
#include <string_view>

namespace hl {

class World;
class Enemy;
class EffectControl;
class GameObject;
class EnemyBullet;

namespace tmpl {
inline constexpr std::string_view fx_hit = "fx_hit";
inline constexpr std::string_view fx_coin = "fx_coin";
inline constexpr std::string_view fx_stomp = "fx_stomp";
inline constexpr std::string_view fx_explosion = "fx_explosion";
inline constexpr std::string_view bullet = "bullet";
inline constexpr std::string_view bullet_reverse = "bullet_reverse";
inline constexpr std::string_view enemy_walker = "enemy_walker";
inline constexpr std::string_view enemy_shooter = "enemy_shooter";
}  // namespace tmpl

/// Registers the templates above (once per process is enough; again is harmless).
void RegisterEnemyTemplates();

/// Gives a template root the walker's body (trigger box, solid foot on a child, tag and layers), its art's
/// clips ART_walk, ART_fire and ART_hit and the stomp effects; the walker's script is returned to be tuned.
Enemy& BuildWalker(GameObject& root, const std::string& art);

/// The script of a registered effect or bullet template of `world`, or nullptr (with the world's log line).
EffectControl* EffectTemplate(World& world, std::string_view name);
EnemyBullet* BulletTemplate(World& world, std::string_view name);

}  // namespace hl
