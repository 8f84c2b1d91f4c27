#pragma once
// What one camera draws, in order: the renderers it sees, culled against its view and sorted.

#include <vector>

#include "platform/art/sprites.h"
#include "platform/render/camera.h"

namespace hl {

class SpriteRenderer;
class World;

struct DrawItem {
    const SpriteRenderer* renderer;
    const Sprite* sprite;
    const Image* image;  ///< a material picture, drawn whole; nullptr: the sprite's atlas page
};

/// Enabled renderers of `world` on layers `camera` draws whose bounds meet `view`, back to front.
void collectDrawList(const World& world, const Camera& camera, const Bounds& view,
                     std::vector<DrawItem>& out);

}  // namespace hl
