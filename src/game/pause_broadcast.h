#pragma once
// The pause broadcast of a game over: freezes spawners, enemies, animated objects and bullets that are active
// at that moment. Inactive objects (pooled enemies, unspawned bullets) get nothing.

namespace hl {
class World;
void PauseBroadcast(World& world);
}  // namespace hl
