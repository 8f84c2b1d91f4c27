/*
 * Builds one chain from the points, and records thickness, point count and coordinates for the
 * change check.
 */
#include "platform/physics/edge_collider2d.h"

#include <cmath>

namespace hl {

void EdgeCollider2D::describe(ClassBuilder<EdgeCollider2D>& c) {
    c.name("EdgeCollider2D");
    c.field("points", &EdgeCollider2D::points);
    c.field("edgeRadius", &EdgeCollider2D::edgeRadius);
}

bool EdgeCollider2D::buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                                 std::string& why) const {
    std::vector<b2Vec2> world;
    world.reserve(points->size());
    // The offset is added in local units, so it turns and scales with the points.
    for (const Vec2& p : points.get()) world.push_back(space.toBody(p + offset));
    physics::ShapeSpec s;
    s.kind = physics::ShapeSpec::Kind::Chain;
    s.points = physics::chainVertices(world, s.loop);
    if (s.points.empty()) {
        why = "fewer than two points far enough apart (" + std::to_string(points->size()) + " given)";
        return false;
    }
    // A negative, NaN or infinite thickness becomes 0 instead of failing the build; 0.1 at scale 2
    // gives 0.2.
    s.radius = std::isfinite(edgeRadius.get()) && edgeRadius > 0 ? edgeRadius * space.scale : 0;
    out.push_back(std::move(s));
    return true;
}

void EdgeCollider2D::appendShapeKey(ShapeKey& key) const {
    key.add(edgeRadius);
    // The key's length follows the list: two points record six values, namely thickness, count and
    // four coordinates.
    key.add(float(points->size()));
    for (const Vec2& p : points.get()) {
        key.add(p.x);
        key.add(p.y);
    }
}

}  // namespace hl
