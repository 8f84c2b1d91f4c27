/*
 * Turns size and offset into one convex polygon in the frame of the body it goes on, and records
 * the size so a refresh can tell whether it changed.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

namespace hl {

void BoxCollider2D::describe(ClassBuilder<BoxCollider2D>& c) {
    c.name("BoxCollider2D");
    c.field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::buildShapes(const ShapeSpace& space, std::vector<physics::ShapeSpec>& out,
                                std::string& why) const {
    // Half extents without their sign, so a negative size builds the same box: size -2,4 gives hx
    // 1 and hy 2.
    const float hx = std::fabs(size.get().x) * 0.5f, hy = std::fabs(size.get().y) * 0.5f;
    // Corners go through the whole transform, so rotation, mirroring and a skewing parent all come out right.
    std::vector<b2Vec2> corners{space.toBody(offset.get() + Vec2{-hx, -hy}), space.toBody(offset.get() + Vec2{hx, -hy}),
                                space.toBody(offset.get() + Vec2{hx, hy}), space.toBody(offset.get() + Vec2{-hx, hy})};
    physics::ShapeSpec s;
    s.kind = physics::ShapeSpec::Kind::Polygon;
    s.points = physics::convexHull(std::move(corners));
    // On failure only the reason is set; out stays as it was.
    if (s.points.empty()) {
        why =
            "size " + std::to_string(size.get().x) + "," + std::to_string(size.get().y) + " (after scaling) has no area";
        return false;
    }
    out.push_back(std::move(s));
    return true;
}

void BoxCollider2D::appendShapeKey(ShapeKey& key) const {
    key.add(size.get().x);
    key.add(size.get().y);
}

}  // namespace hl
