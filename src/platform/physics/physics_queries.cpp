// Casts and overlap queries. Each first brings bodies to their transforms, so a script that moved something
// in this frame casts against where it now is.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "frame/game_object.h"
#include "platform/physics/box2d_link.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"

namespace hl {
namespace {

// Far enough for any level, near enough that Box2D's tree walk keeps its precision.
constexpr float kMaxCastDistance = 1e5f;

// Decides which fixtures a query may see and turns them into colliders. Null means skip: no
// collider behind the fixture, a trigger when triggers are not wanted, or a layer outside the
// mask.
struct Filter {
    LayerMask mask;
    bool triggers;
    Collider2D* accept(b2Fixture* f) const {
        Collider2D* c = physics::colliderOf(f);
        if (!c || (!triggers && f->IsSensor())) return nullptr;
        // Reads the object's layer directly, not the copy in layer_ that the contact filter uses.
        return mask.contains(c->gameObject().layer()) ? c : nullptr;
    }
};

// Gathers candidates only. Box2D reports fixtures whose bounding boxes meet the area, so callers
// still need an exact test; returning true keeps the search going.
struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Box2D reports ray hits in no particular order, and the returned number steers the rest of the
// cast: -1 skips the fixture, 1 leaves the ray whole, and a fraction cuts it there.
struct RayCollect : b2RayCastCallback {
    Filter filter;
    bool all = false;
    std::vector<RaycastHit2D> hits;
    explicit RayCollect(Filter f, bool a) : filter(f), all(a) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = filter.accept(f);
        if (!c) return -1;  // not this one; go on along the whole ray
        RaycastHit2D h;
        h.collider = c;
        h.point = physics::fromB2(point);
        h.normal = physics::fromB2(normal);
        h.fraction = fraction;
        if (all) {
            hits.push_back(h);
            return 1;
        }
        // The ray is cut at each accepted hit, so a later one is never farther away and can
        // replace the one held.
        hits.assign(1, h);
        return fraction;  // only nearer hits from now on
    }
};

// Fills in what follows from the fraction and collider: 0.25 of a cast 8 long gives a distance of
// 2. Run only on hits that are returned.
void finish(RaycastHit2D& h, float length) {
    h.distance = h.fraction * length;
    h.gameObject = &h.collider->gameObject();
    h.rigidbody = h.collider->attachedRigidbody();
}

// A tiny box for the broad phase, which searches by area. TestPoint makes the real decision
// afterwards.
b2AABB aroundPoint(b2Vec2 p) {
    const b2Vec2 e{1e-4f, 1e-4f};
    return {p - e, p + e};
}


/// Colliders that the cast's start point already lies inside: hits at fraction 0 facing back along the cast.
/// With firstOnly, at most one.
std::vector<RaycastHit2D> hitsInsideStart(b2World& world, const Filter& filter, Vec2 from, Vec2 back,
                                          bool firstOnly) {
    std::vector<RaycastHit2D> hits;
    Collect q;
    world.QueryAABB(&q, aroundPoint(physics::toB2(from)));
    // A collider made of several fixtures can appear here twice; LinecastAll removes repeats.
    // Chains never match, as Box2D's TestPoint is always false for them.
    for (b2Fixture* f : q.found) {
        Collider2D* c = filter.accept(f);
        if (!c || !f->TestPoint(physics::toB2(from))) continue;
        RaycastHit2D h;
        h.collider = c;
        h.point = from;
        h.normal = back;
        h.fraction = 0;
        hits.push_back(h);
        if (firstOnly) break;
    }
    return hits;
}

}  // namespace

std::vector<RaycastHit2D> PhysicsSystem::LinecastAll(Vec2 from, Vec2 to, LayerMask mask) {
    std::vector<RaycastHit2D> out;
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return out;
    prepareQuery();
    const Filter filter{mask, queriesHitTriggers};
    const Vec2 d = to - from;
    const float length = d.length();
    // The unit vector against the cast: from (0,0) to (3,4) it is (-0.6, -0.8). A cast of no
    // length has no direction and gets a zero normal.
    const Vec2 back = length > 0 ? d * (-1.0f / length) : Vec2{};

    if (queriesStartInColliders) out = hitsInsideStart(*world_, filter, from, back, false);
    // Box2D's tree asserts on a cast of zero length; a point has nothing to cross.
    if (length > 1e-6f) {
        RayCollect cast(filter, true);
        world_->RayCast(&cast, physics::toB2(from), physics::toB2(to));
        out.insert(out.end(), cast.hits.begin(), cast.hits.end());
    }
    // Hits at the start were added first, and the stable sort keeps them ahead of others at
    // fraction 0. With the nearest in front, the loop below can keep the first entry it meets for
    // each collider.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // One entry per collider (a split polygon or a two-way chain has several fixtures), its nearest.
    std::vector<RaycastHit2D> unique;
    for (const RaycastHit2D& h : out)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const auto& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    for (RaycastHit2D& h : unique) finish(h, length);
    return unique;
}

RaycastHit2D PhysicsSystem::Linecast(Vec2 from, Vec2 to, LayerMask mask) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return {};
    prepareQuery();
    const Filter filter{mask, queriesHitTriggers};
    const Vec2 d = to - from;
    const float length = d.length();
    // Box2D's ray test finds no hit on a circle or polygon that the ray starts inside, so that
    // case is checked separately. Nothing can be nearer than fraction 0, so a match ends the
    // search.
    if (queriesStartInColliders) {
        const Vec2 back = length > 0 ? d * (-1.0f / length) : Vec2{};
        if (auto inside = hitsInsideStart(*world_, filter, from, back, true); !inside.empty()) {
            finish(inside.front(), length);
            return inside.front();
        }
    }
    if (length <= 1e-6f) return {};
    RayCollect cast(filter, false);
    world_->RayCast(&cast, physics::toB2(from), physics::toB2(to));
    if (cast.hits.empty()) return {};
    RaycastHit2D h = cast.hits.front();
    finish(h, length);
    return h;
}

RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    const float len = direction.length();
    // Written as !(len > 0) so that NaN is refused along with zero. An infinite distance is
    // allowed and is cut to kMaxCastDistance next.
    if (!(len > 0) || !std::isfinite(len) || std::isnan(distance) || distance < 0) return {};
    const float reach = std::min(distance, kMaxCastDistance);
    // The direction need not be a unit vector: (0,-2) with distance 3 is scaled by 3/2 and ends 3
    // units below the origin.
    return Linecast(origin, origin + direction * (reach / len), mask);
}

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vec2 point, LayerMask mask) {
    std::vector<Collider2D*> out;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
    prepareQuery();
    const Filter filter{mask, queriesHitTriggers};
    Collect q;
    world_->QueryAABB(&q, aroundPoint(physics::toB2(point)));
    for (b2Fixture* f : q.found) {
        Collider2D* c = filter.accept(f);
        if (c && f->TestPoint(physics::toB2(point)) && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    }
    return out;
}

namespace {

// Bounding boxes narrow the search, then the shapes themselves are tested. The result holds each
// collider once, in the order the broad phase found it.
std::vector<Collider2D*> overlapShape(b2World& world, const b2Shape& shape, const b2Transform& xf,
                                      Filter filter) {
    std::vector<Collider2D*> out;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    Collect q;
    world.QueryAABB(&q, box);
    for (b2Fixture* f : q.found) {
        Collider2D* c = filter.accept(f);
        if (!c || std::find(out.begin(), out.end(), c) != out.end()) continue;
        const b2Shape* s = f->GetShape();
        // A chain has one child per segment, and touching one of them is enough. The query shape
        // is a circle or a box, whose only child is 0.
        for (int i = 0; i < s->GetChildCount(); ++i)
            if (b2TestOverlap(&shape, 0, s, i, xf, f->GetBody()->GetTransform())) {
                out.push_back(c);
                break;
            }
    }
    return out;
}

}  // namespace

std::vector<Collider2D*> PhysicsSystem::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    // size is the full width and height, while SetAsBox takes halves: (2, 1) becomes 1 and 0.5.
    // The sign is dropped, and a box with almost no extent finds nothing.
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (!(hx > 1e-6f) || !(hy > 1e-6f) || !std::isfinite(hx) || !std::isfinite(hy) ||
        !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(angle))
        return {};
    prepareQuery();
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    const b2Transform xf(physics::toB2(center), b2Rot(angle * kDegToRad));
    return overlapShape(*world_, box, xf, {mask, queriesHitTriggers});
}

std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y))
        return {};
    prepareQuery();
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform xf(physics::toB2(center), b2Rot(0));
    return overlapShape(*world_, circle, xf, {mask, queriesHitTriggers});
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 point, LayerMask mask) {
    auto all = OverlapPointAll(point, mask);
    // The first collider found, not the nearest or topmost; the box and circle versions below
    // choose the same way.
    return all.empty() ? nullptr : all.front();
}

Collider2D* PhysicsSystem::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    auto all = OverlapBoxAll(center, size, angle, mask);
    return all.empty() ? nullptr : all.front();
}

Collider2D* PhysicsSystem::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    auto all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace hl
