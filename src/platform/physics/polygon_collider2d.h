#pragma once
// A closed outline of `points` (local units, either winding, shifted by `offset`). Concave outlines and
// outlines of more than eight corners are split into convex pieces, so any simple outline works; one that
// crosses itself is reported and builds nothing.

#include <vector>

#include "frame/script.h"
#include "platform/physics/collider2d.h"

namespace hl {

class PolygonCollider2D final : public Script<PolygonCollider2D, Collider2D> {
  public:
    ShapeField<std::vector<Vec2>> points{this, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

    static void describe(ClassBuilder<PolygonCollider2D>& c);

  protected:
    bool buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                     std::string& why) const override;
    void appendShapeKey(ShapeKey& key) const override;
};

}  // namespace hl
