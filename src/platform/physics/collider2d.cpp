/*
 * Holds what the concrete colliders share: the field table, the mapping into a body's frame,
 * queries on the built fixtures and the hand-over to the physics system. Enabling finds the system
 * and registers with it; from then on field writes and moves only notify it, and disabling or
 * destroying takes the collider out. The shape queries read the fixtures as last built, so a write
 * not yet refreshed does not show in them.
 */
#include "platform/physics/collider2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"
#include "platform/physics/box2d_link.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {

const ClassInfo& Collider2D::staticClassInfo() {
    // Not registered: level files add one of the concrete colliders, which start their tables with these.
    static const ClassInfo info = [] {
        ClassInfo ci;
        ClassBuilder<Collider2D> b(ci);
        describe(b);
        return ci;
    }();
    return info;
}

void Collider2D::describe(ClassBuilder<Collider2D>& c) {
    c.name("Collider2D");
    c.field("isTrigger", &Collider2D::isTrigger);
    c.field("offset", &Collider2D::offset);
    c.field("friction", &Collider2D::friction);
    c.field("bounciness", &Collider2D::bounciness);
    c.field("density", &Collider2D::density);
}

b2Vec2 Collider2D::ShapeSpace::toBody(Vec2 p) const {
    // Example: body at 2,0 turned by 90 degrees (cos 0, sin 1), world point 2,3. The difference is
    // 0,3 and the result is 3,0.
    const Vec2 w = local->transformPoint(p) - bodyPosition;
    // Into the body's frame: rotate by minus the body's angle.
    return {bodyCos * w.x + bodySin * w.y, -bodySin * w.x + bodyCos * w.y};
}

bool Collider2D::isSimulated() const {
    return registered_ && body_ && body_->IsEnabled() && !fixtures_.empty();
}

Collider2D::Bounds Collider2D::bounds() const {
    if (fixtures_.empty() || !body_) {
        const Vec2 p = transform().position().xy();
        return {p, p};
    }
    // Starts inside out, so the first child's box replaces both corners.
    b2Vec2 lo{b2_maxFloat, b2_maxFloat}, hi{-b2_maxFloat, -b2_maxFloat};
    const b2Transform& xf = body_->GetTransform();
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        // A chain shape has one child per segment, each with its own box.
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2AABB a;
            s->ComputeAABB(&a, xf, i);
            lo = b2Min(lo, a.lowerBound);
            hi = b2Max(hi, a.upperBound);
        }
    }
    return {physics::fromB2(lo), physics::fromB2(hi)};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!isSimulated()) return false;
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(physics::toB2(point)); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return system_ && system_->contacts_.touching(*this, other);
}

void Collider2D::onEnable() {
    // While no system is found, each enable looks again.
    if (!system_) system_ = world().subsystem<PhysicsSystem>();
    if (!system_) {
        // Shares its flag with the bad shape report, so repeated enabling does not log this again.
        if (!reportedBadShape_)
            Log::error(std::string(className()) + " on '" + gameObject().name() +
                       "': the world has no PhysicsSystem, so the collider does nothing; add one with "
                       "world.addSubsystem(std::make_unique<hl::PhysicsSystem>())");
        reportedBadShape_ = true;
        return;
    }
    system_->addCollider(*this);
}

void Collider2D::fieldWritten() {
    // Set even while unregistered, so the write is not forgotten before the next refresh. The call
    // below relies on registered_ being true only once system_ is set.
    fieldsWritten_ = true;
    if (registered_) system_->colliderChanged(*this);
}

void Collider2D::placeChanged() {
    // A move leaves fieldsWritten_ alone, since no shape field changed.
    if (registered_) system_->colliderChanged(*this);
}

void Collider2D::onDisable() {
    if (registered_) system_->removeCollider(*this, false);
}

void Collider2D::onDestroy() {
    if (registered_) system_->removeCollider(*this, true);
}

}  // namespace hl
