/*
 * Builds one circle from radius and offset, and records the radius for the change check.
 */
#include "platform/physics/circle_collider2d.h"

#include <cmath>

namespace hl {

void CircleCollider2D::describe(ClassBuilder<CircleCollider2D>& c) {
    c.name("CircleCollider2D");
    c.field("radius", &CircleCollider2D::radius);
}

bool CircleCollider2D::buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                                   std::string& why) const {
    // The radius takes one scale for both axes: 0.5 under a scale of 3,-2 gives 1.5.
    const float r = radius * space.scale;
    // The negated comparison also turns NaN away; infinity needs the second test.
    if (!(r > 1e-4f) || !std::isfinite(r)) {
        why = "radius " + std::to_string(radius) + " (after scaling) is not above zero";
        return false;
    }
    physics::ShapeSpec s;
    s.kind = physics::ShapeSpec::Kind::Circle;
    s.points.push_back(space.toBody(offset));
    s.radius = r;
    out.push_back(std::move(s));
    return true;
}

void CircleCollider2D::appendShapeKey(ShapeKey& key) const {
    key.add(radius);
}

}  // namespace hl
