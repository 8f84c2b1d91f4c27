#pragma once
// Geometry that turns collider fields into shapes Box2D accepts. Box2D asserts on degenerate input (a polygon
// with fewer than three distinct corners, chain vertices closer than its linear slop), so every shape is
// checked and normalised here first; a collider whose fields make no usable shape is reported, not built.

#include <box2d/b2_math.h>

#include <string>
#include <vector>

#include "frame/math.h"

namespace hl::physics {

/// One Box2D shape, in the body's frame.
struct ShapeSpec {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    std::vector<b2Vec2>
        points;         ///< circle: its centre; polygon: convex hull, counter-clockwise; chain: vertices
    float radius = 0;   ///< circle radius, or the chain's skin
    bool loop = false;  ///< chain: closed
};

/// Same shapes within a small tolerance (a pose written back and read again differs by rounding only).
bool sameShapes(const std::vector<ShapeSpec>& a, const std::vector<ShapeSpec>& b);

/// Counter-clockwise convex hull without repeated or collinear points; empty when the points enclose no area
/// Box2D can use.
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> points);

/// Splits a simple polygon (either winding, convex or not) into convex pieces of at most 8 corners. Returns
/// false with a reason when the points do not make one.
bool convexPieces(const std::vector<Vec2>& polygon, std::vector<std::vector<Vec2>>& pieces, std::string& why);

/// Chain vertices with points too close to their neighbour removed; `loop` is set when the last point closes
/// on the first. Empty when fewer than two usable points remain.
std::vector<b2Vec2> chainVertices(const std::vector<b2Vec2>& points, bool& loop);

}  // namespace hl::physics
