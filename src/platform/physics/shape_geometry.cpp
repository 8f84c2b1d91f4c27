#include "platform/physics/shape_geometry.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

namespace hl::physics {
namespace {

constexpr float kSameTolerance = 1e-4f;
// Box2D welds polygon corners closer than half its linear slop and asserts when a hull's area is below its
// epsilon; a margin above both keeps us clear of the asserts.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = 1e-6f;
// Chain vertices must be further apart than the linear slop.
constexpr float kChainWeld = 2.0f * b2_linearSlop;

float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

bool near(b2Vec2 a, b2Vec2 b) {
    return std::fabs(a.x - b.x) <= kSameTolerance && std::fabs(a.y - b.y) <= kSameTolerance;
}

bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

bool sameShapes(const std::vector<ShapeSpec>& a, const std::vector<ShapeSpec>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const ShapeSpec &x = a[i], &y = b[i];
        if (x.kind != y.kind || x.loop != y.loop || x.points.size() != y.points.size() ||
            std::fabs(x.radius - y.radius) > kSameTolerance)
            return false;
        for (size_t k = 0; k < x.points.size(); ++k)
            if (!near(x.points[k], y.points[k])) return false;
    }
    return true;
}

std::vector<b2Vec2> convexHull(std::vector<b2Vec2> pts) {
    for (const b2Vec2& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    std::sort(pts.begin(), pts.end(),
              [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> unique;
    for (const b2Vec2& p : pts)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](b2Vec2 q) { return b2DistanceSquared(p, q) < kWeld * kWeld; }))
            unique.push_back(p);
    if (unique.size() < 3) return {};
    // Andrew's monotone chain; dropping points on an edge keeps Box2D from making slivers of zero width.
    std::vector<b2Vec2> hull(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    for (size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    hull.resize(k - 1);
    if (hull.size() < 3) return {};
    float area = 0;
    for (size_t i = 1; i + 1 < hull.size(); ++i) area += 0.5f * cross(hull[0], hull[i], hull[i + 1]);
    if (area < kMinArea) return {};
    return hull;
}

bool convexPieces(const std::vector<Vec2>& polygon, std::vector<std::vector<Vec2>>& pieces,
                  std::string& why) {
    pieces.clear();
    std::vector<Vec2> p;
    for (const Vec2& v : polygon) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            why = "a point is not a number";
            return false;
        }
        if (p.empty() || (v - p.back()).length() > 1e-6f) p.push_back(v);
    }
    if (p.size() > 1 && (p.front() - p.back()).length() <= 1e-6f) p.pop_back();
    if (p.size() < 3) {
        why = "fewer than three distinct points";
        return false;
    }
    const float area = signedArea(p);
    if (std::fabs(area) < kMinArea) {
        why = "the points enclose no area";
        return false;
    }
    if (area < 0) std::reverse(p.begin(), p.end());

    const size_t n = p.size();
    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) convex = false;
    if (convex) {
        if (n <= size_t(b2_maxPolygonVertices)) {
            pieces.push_back(p);
            return true;
        }
        // A fan from the first corner, each piece as large as Box2D allows.
        for (size_t start = 1; start + 1 < n; start += b2_maxPolygonVertices - 2) {
            std::vector<Vec2> piece{p[0]};
            for (size_t i = start; i < n && piece.size() < size_t(b2_maxPolygonVertices); ++i)
                piece.push_back(p[i]);
            pieces.push_back(std::move(piece));
        }
        return true;
    }

    // Ear clipping: a simple polygon of n corners always has an ear, so n - 2 clips finish it; a polygon that
    // crosses itself runs out of ears, which is how it is recognised.
    std::vector<Vec2> rest = p;
    while (rest.size() > 3) {
        bool clipped = false;
        const size_t m = rest.size();
        for (size_t i = 0; i < m; ++i) {
            const Vec2 a = rest[(i + m - 1) % m], b = rest[i], c = rest[(i + 1) % m];
            if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                if (j == i || j == (i + m - 1) % m || j == (i + 1) % m) continue;
                if (pointInTriangle(rest[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            rest.erase(rest.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            pieces.clear();
            why = "the outline crosses itself";
            return false;
        }
    }
    if (std::fabs(signedArea(rest)) >= kMinArea) pieces.push_back(rest);
    return !pieces.empty();
}

std::vector<b2Vec2> chainVertices(const std::vector<b2Vec2>& points, bool& loop) {
    loop = false;
    std::vector<b2Vec2> v;
    for (const b2Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        if (v.empty() || b2DistanceSquared(p, v.back()) > kChainWeld * kChainWeld) v.push_back(p);
    }
    // A last point on the first closes the outline; the loop needs three corners apart from each other.
    if (v.size() >= 4 && b2DistanceSquared(v.front(), v.back()) <= kChainWeld * kChainWeld &&
        b2DistanceSquared(v.front(), v[v.size() - 2]) > kChainWeld * kChainWeld) {
        v.pop_back();
        loop = true;
    }
    if (v.size() < 2) return {};
    return v;
}

}  // namespace hl::physics
