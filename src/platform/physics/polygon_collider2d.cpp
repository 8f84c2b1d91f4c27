#include "platform/physics/polygon_collider2d.h"

namespace hl {

void PolygonCollider2D::describe(ClassBuilder<PolygonCollider2D>& c) {
    c.name("PolygonCollider2D");
    c.field("points", &PolygonCollider2D::points);
}

bool PolygonCollider2D::buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                                    std::string& why) const {
    // Split in local space, where the outline is as written; the transform is affine, so convex pieces stay
    // convex wherever they end up.
    std::vector<std::vector<Vec2>> pieces;
    if (!physics::convexPieces(points, pieces, why)) return false;
    for (const auto& piece : pieces) {
        std::vector<b2Vec2> corners;
        corners.reserve(piece.size());
        for (const Vec2& p : piece) corners.push_back(space.toBody(p + offset));
        physics::ShapeSpec s;
        s.kind = physics::ShapeSpec::Kind::Polygon;
        s.points = physics::convexHull(std::move(corners));
        if (s.points.empty()) continue;  // a sliver that scaling flattened; the other pieces still hold
        out.push_back(std::move(s));
    }
    if (out.empty()) {
        why = "the outline (after scaling) has no area";
        return false;
    }
    return true;
}

void PolygonCollider2D::appendShapeKey(ShapeKey& key) const {
    key.add(float(points->size()));
    for (const Vec2& p : points.get()) {
        key.add(p.x);
        key.add(p.y);
    }
}

}  // namespace hl
