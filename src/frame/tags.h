#pragma once
// Tags and layers as the game's data writes them. Every tag comparison in the game uses one of these.

#include <string_view>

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

namespace hl {

/// Layer numbers and their names. Only "ENEMY" is looked up by name by the game; the others are used by
/// number and named here for tools and level files.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int UsedObject = 8;     // a used coin box or a fallen object
    static constexpr int Enemy = 9;
    static constexpr int DroppedBullet = 10;
    static constexpr int EndingShow = 11;    // the ending also shows the first child of these
    static constexpr int PlayerLayer = 12;
    static constexpr int Tile = 13;
    static constexpr int EnemyFoot = 14;  // the solid feet enemies walk on: they meet the ground, not the player

    /// The layer's number, or -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    /// The layer's name, or "" for an unnamed number.
    static std::string_view layerToName(int layer);
};

}  // namespace hl
