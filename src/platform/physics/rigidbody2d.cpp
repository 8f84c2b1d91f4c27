/*
 * A scripted rigid body that works with or without a Box2D body behind it. The first successful
 * enable has PhysicsSystem create the body; disabling only switches it off, and destroying the
 * component removes it. While a body exists, velocity and pose are read from it; before that,
 * velocities and forces gather in members and the pose comes from the transform. Settings are kept
 * in members and passed on to the body when there is one. Angles are degrees here and radians in
 * Box2D.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"
#include "platform/physics/box2d_link.h"
#include "platform/physics/physics_system.h"

namespace hl {
namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void Rigidbody2D::describe(ClassBuilder<Rigidbody2D>& c) {
    c.name("Rigidbody2D");
    // The table binds the members directly, so values that come in through it skip the setters'
    // checks. That is why code using mass_ guards against zero or worse again.
    c.field("bodyType", &Rigidbody2D::bodyType_);
    c.field("mass", &Rigidbody2D::mass_);
    c.field("drag", &Rigidbody2D::drag_);
    c.field("angularDrag", &Rigidbody2D::angularDrag_);
    c.field("gravityScale", &Rigidbody2D::gravityScale_);
    c.field("freezeRotation", &Rigidbody2D::freezeRotation_);
    c.field("interpolation", &Rigidbody2D::interpolation_);
    c.field("simulated", &Rigidbody2D::simulated_);
}

// --- life --------------------------------------------------------------------------------------------------

void Rigidbody2D::onEnable() {
    if (!system_) system_ = world().subsystem<PhysicsSystem>();
    if (!system_) {
        // Each enable looks for the system again, but the error is logged once per component.
        if (!reportedNoSystem_)
            Log::error("Rigidbody2D on '" + gameObject().name() +
                       "': the world has no PhysicsSystem, so the body does not move; add one with "
                       "world.addSubsystem(std::make_unique<hl::PhysicsSystem>())");
        reportedNoSystem_ = true;
        return;
    }
    if (!body_)
        system_->createBody(*this);
    else
        system_->bodyEnabled(*this, true);
}

void Rigidbody2D::onDisable() {
    if (body_) system_->bodyEnabled(*this, false);
}

void Rigidbody2D::onDestroy() {
    if (body_) system_->destroyBody(*this);
}

// --- body type ---------------------------------------------------------------------------------------------

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    // Leaving Dynamic parks the velocity and stops the body; coming back restores it. A body
    // moving at (3, 0) that turns Kinematic stands still, then moves at (3, 0) again once Dynamic,
    // unless a velocity was set in between.
    if (type == bodyType_) return;
    const bool wasDynamic = bodyType_ == RigidbodyType2D::Dynamic;
    if (wasDynamic) {
        // Parked so that an object frozen off screen goes on as it was when it comes back.
        parked_ = true;
        // Must be read before the body is changed below, as velocity() asks the body and the stop
        // would leave only zero to park.
        parkedVelocity_ = velocity();
        parkedAngular_ = angularVelocity();
    }
    bodyType_ = type;
    const bool dynamic = type == RigidbodyType2D::Dynamic;
    const bool resume = dynamic && parked_;
    // Used up only on the return to Dynamic, so a detour from Kinematic to Static keeps the parked
    // values.
    if (dynamic) parked_ = false;
    if (body_) {
        // Neighbours are woken before SetType, because SetType drops the body's contacts. SetType
        // also recomputes mass from the colliders, so applyMass has to follow it.
        system_->wakeTouching(body_);
        body_->SetType(physics::toB2(type));
        applyMass();
        if (wasDynamic) {
            body_->SetLinearVelocity({0, 0});
            body_->SetAngularVelocity(0);
        } else if (resume) {
            // Comes after SetType because Box2D ignores velocities set on a static body.
            body_->SetLinearVelocity(physics::toB2(parkedVelocity_));
            body_->SetAngularVelocity(parkedAngular_ * kDegToRad);
        }
        if (type != RigidbodyType2D::Static) body_->SetAwake(true);
    } else if (wasDynamic) {
        velocity_ = {};
        angularVelocity_ = 0;
    } else if (resume) {
        velocity_ = parkedVelocity_;
        angularVelocity_ = parkedAngular_;
    }
}

// --- motion ------------------------------------------------------------------------------------------------

Vec2 Rigidbody2D::velocity() const {
    return body_ ? physics::fromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!finite(v)) {
        Log::error("Rigidbody2D on '" + gameObject().name() +
                   "': velocity is not a number; it stays as it was");
        return;
    }
    // One flag covers both velocities, so setting either one discards the parked pair. This
    // happens even for Static, which then ignores the new value.
    if (bodyType_ != RigidbodyType2D::Dynamic) parked_ = false;  // a velocity set now replaces the parked one
    if (bodyType_ == RigidbodyType2D::Static) return;
    if (body_)
        body_->SetLinearVelocity(physics::toB2(v));
    else
        velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * physics::kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (bodyType_ != RigidbodyType2D::Dynamic) parked_ = false;
    if (bodyType_ == RigidbodyType2D::Static) return;
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        angularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!finite(force)) {
        Log::error("Rigidbody2D on '" + gameObject().name() + "': a force that is not a number was ignored");
        return;
    }
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (body_) {
        if (mode == ForceMode2D::Impulse)
            body_->ApplyLinearImpulseToCenter(physics::toB2(force), true);
        else
            body_->ApplyForceToCenter(physics::toB2(force), true);
    } else if (mode == ForceMode2D::Impulse) {
        // With no body to take the impulse, it becomes a velocity change at once: an impulse of 6
        // on mass 2 adds 3. The floor avoids dividing by zero.
        velocity_ += force / std::max(mass_, 1e-4f);
    } else {
        // A force needs a step to act over, so without a body it is added to a running sum.
        pendingForce_ += force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque) || bodyType_ != RigidbodyType2D::Dynamic) return;
    if (body_) {
        if (mode == ForceMode2D::Impulse)
            body_->ApplyAngularImpulse(torque, true);
        else
            body_->ApplyTorque(torque, true);
    } else if (mode == ForceMode2D::Force) {
        pendingTorque_ += torque;
    }
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!finite(p)) return;
    // Only records the target: position() still gives the old place on return, and a later call
    // replaces this one.
    moveTo_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    turnTo_ = true;
    turnTarget_ = degrees;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? physics::fromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * physics::kRadToDeg : transform().eulerZ();
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// --- settings ----------------------------------------------------------------------------------------------

void Rigidbody2D::setMass(float m) {
    // Written as !(m > 0) so that NaN is refused along with zero and negatives.
    if (!(m > 0) || !std::isfinite(m)) {
        Log::error("Rigidbody2D on '" + gameObject().name() + "': mass " + std::to_string(m) +
                   " is not above zero; the mass stays " + std::to_string(mass_));
        return;
    }
    mass_ = m;
    applyMass();
}

// Scales the mass the colliders give to the amount in mass_, keeping its centre and distribution.
// It must run again after any Box2D call that recomputes mass.
void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts from the colliders' own figures instead of those set by an earlier call.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float m = std::isfinite(mass_) && mass_ > 0 ? mass_ : 1.0f;
    const float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        // The colliders give the shape of the mass (centre and inertia); the field gives its amount.
        const float centralI = (md.I - md.mass * c2) * (m / md.mass);
        md.mass = m;
        md.I = centralI > 1e-9f ? centralI + m * c2 : 0;
        if (md.I > 0 && md.I - m * c2 <= 0) md.I = 0;  // rounding must not hand Box2D a negative inertia
    } else {
        // No collider contributes mass, so all of it sits at the body origin with no inertia.
        md.mass = m;
        md.center.SetZero();
        md.I = 0;
    }
    body_->SetMassData(&md);
}

void Rigidbody2D::setGravityScale(float s) {
    if (!std::isfinite(s)) return;
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // A sleeping body is not integrated, so without this the new scale would show only once
        // something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setDrag(float d) {
    if (!std::isfinite(d)) return;
    // Negative drag would speed the body up, so it is clamped to zero.
    drag_ = std::max(0.0f, d);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
    if (!std::isfinite(d)) return;
    angularDrag_ = std::max(0.0f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (body_) {
        body_->SetFixedRotation(on);
        // SetFixedRotation resets the mass to the colliders' own, so the mass from the field has
        // to be put back.
        applyMass();
    }
}

void Rigidbody2D::setSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    // Turning this on while the component is disabled or its object inactive leaves the body
    // switched off.
    if (body_) system_->bodyEnabled(*this, on && isActiveAndEnabled());
}

}  // namespace hl
