#pragma once
// A rectangle: `size` in the object's local units, centred on `offset`.

#include "frame/script.h"
#include "platform/physics/collider2d.h"

namespace hl {

class BoxCollider2D final : public Script<BoxCollider2D, Collider2D> {
  public:
    ShapeField<Vec2> size{this, {1, 1}};

    static void describe(ClassBuilder<BoxCollider2D>& c);

  protected:
    bool buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                     std::string& why) const override;
    void appendShapeKey(ShapeKey& key) const override;
};

}  // namespace hl
