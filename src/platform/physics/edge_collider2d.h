#pragma once
// A line through `points` (local units, shifted by `offset`), solid from both sides. The segments are one
// Box2D chain, so bodies slide across the joints without catching on them; a last point equal to the first
// closes the outline. `edgeRadius` gives the line a rounded thickness.

#include <vector>

#include "frame/script.h"
#include "platform/physics/collider2d.h"

namespace hl {

class EdgeCollider2D final : public Script<EdgeCollider2D, Collider2D> {
  public:
    ShapeField<std::vector<Vec2>> points{this, {{-0.5f, 0}, {0.5f, 0}}};
    ShapeField<float> edgeRadius{this, 0};

    static void describe(ClassBuilder<EdgeCollider2D>& c);

  protected:
    bool buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                     std::string& why) const override;
    void appendShapeKey(ShapeKey& key) const override;
};

}  // namespace hl
