/*
 * Translates between layer numbers and names through one table built at compile time, indexed by
 * layer number.
 */
#include "frame/layers.h"

#include <array>

namespace hl {
namespace {
constexpr std::array<std::string_view, Layers::kCount> kNames = [] {
    std::array<std::string_view, Layers::kCount> n{};
    n[Layers::Default] = "Default";
    n[Layers::UsedObject] = "USED";
    n[Layers::Enemy] = "ENEMY";
    n[Layers::DroppedBullet] = "DROPPED";
    n[Layers::EndingShow] = "ENDING";
    n[Layers::PlayerLayer] = "PLAYER";
    n[Layers::Tile] = "TILE";
    n[Layers::EnemyFoot] = "ENEMYFOOT";
    return n;
}();
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without the empty check a lookup of "" would return 1,
    // the first unnamed layer.
    for (int i = 0; i < kCount; ++i)
        if (!kNames[i].empty() && kNames[i] == name) return i;
    return -1;
}

std::string_view Layers::layerToName(int layer) {
    return layer >= 0 && layer < kCount ? kNames[layer] : std::string_view{};
}

}  // namespace hl
