#pragma once
// Layer numbers and their names, as physics filters, level files and tools write them.

#include <string_view>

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
