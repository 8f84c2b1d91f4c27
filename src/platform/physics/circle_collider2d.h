#pragma once
// A circle of `radius` around `offset`. A non-uniform scale uses the larger of the two axes.

#include "frame/script.h"
#include "platform/physics/collider2d.h"

namespace hl {

class CircleCollider2D final : public Script<CircleCollider2D, Collider2D> {
  public:
    ShapeField<float> radius{this, 0.5f};

    static void describe(ClassBuilder<CircleCollider2D>& c);

  protected:
    bool buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                     std::string& why) const override;
    void appendShapeKey(ShapeKey& key) const override;
};

}  // namespace hl
