#pragma once
// What one camera draws, in order: the renderers it sees, culled against its view and sorted.

#include <cstdint>
#include <vector>

#include "platform/art/sprites.h"
#include "platform/render/camera.h"

namespace hl {

class SpriteRenderer;
class Tilemap;
class World;

/// One sprite renderer, or one tilemap (whose cells in view are drawn together, in its place in the order).
struct DrawItem {
    const SpriteRenderer* renderer;
    const Sprite* sprite;
    const Image* image;  ///< a material picture, drawn whole; nullptr: the sprite's atlas page
    const Tilemap* tilemap = nullptr;  ///< set for a tilemap; then the other members are null
};

/// Enabled renderers and tilemaps of `world` on layers `camera` draws whose bounds meet `view`, back to front.
void collectDrawList(const World& world, const Camera& camera, const Bounds& view,
                     std::vector<DrawItem>& out);

/// Creation order shared by every kind of renderer: the drawing order's last tie-breaker.
uint64_t nextRendererSerial();

}  // namespace hl
