#pragma once
// Which renderers some camera sees, and the onBecameVisible / onBecameInvisible hooks when that changes.
// Runs every frame in the render system's afterFrame, with or without a window, because game rules (enemies
// waking up, pooled objects returning) depend on it.

#include <vector>

#include "frame/ref.h"

namespace hl {

class World;
class SpriteRenderer;
class Tilemap;
class Camera;

class Visibility {
  public:
    /// One pass: every enabled renderer and tilemap on an active object of `world` against the views of `cameras` (for
    /// the output size the cameras are drawn at). Hooks go to every live script of the renderer's object.
    static void update(World& world, const std::vector<Camera*>& cameras);
    /// A renderer that was visible and is being switched off: its object hears onBecameInvisible at the next
    /// pass if it is still active then.
    static void queueInvisible(SpriteRenderer& r);
    static void queueInvisible(Tilemap& r);
};

}  // namespace hl
