#pragma once
// Rigidbody2D: makes its object (and the colliders on it and below it) a Box2D body.
//
// The body exists while the component is active: made when it is first needed (its own onEnable, or a
// collider below it coming alive first), taken out of the simulation by onDisable, destroyed by onDestroy.
// Settings may be changed at any time, before the body exists too; they apply at once.
//
// Pose: before each step a body whose transform (or an ancestor's) changed since the physics last wrote it is
// moved to the transform's pose, keeping its velocity. After the step each body that moved writes its world
// position and rotation back, parents before children. See docs/physics.md for the carry rule.

#include <vector>

#include "frame/script.h"
#include "platform/physics/physics_types.h"

class b2Body;

namespace hl {

class Collider2D;
class PhysicsSystem;

class Rigidbody2D final : public Script<Rigidbody2D> {
  public:
    static void describe(ClassBuilder<Rigidbody2D>& c);

    // --- body type -----------------------------------------------------------------------------------------
    RigidbodyType2D bodyType() const { return bodyType_; }
    /// Leaving Dynamic parks the body's velocity and stops it where it is; coming back to Dynamic resumes the
    /// parked velocity unless a velocity was set meanwhile. A kinematic body still moves by a velocity set on
    /// it.
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    /// true: Kinematic; false: Dynamic.
    void setIsKinematic(bool on) { setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // --- motion --------------------------------------------------------------------------------------------
    /// World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// Force: acts during the next physics step only (call it every step for a steady push). Impulse: changes
    /// the velocity now by impulse / mass. Only dynamic bodies respond.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `position` during the next physics step, sweeping through what lies between (for
    /// kinematic bodies: pushes what it meets). The velocity is what it was afterwards.
    void MovePosition(Vec2 position);
    /// Turns the body to `degrees` during the next physics step.
    void MoveRotation(float degrees);
    /// The body's world position and rotation (degrees) as the physics sees them.
    Vec2 position() const;
    float rotation() const;
    bool IsSleeping() const;
    void WakeUp();

    // --- settings ------------------------------------------------------------------------------------------
    float mass() const { return mass_; }
    void setMass(float m);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    /// Linear damping: the velocity shrinks by the factor 1 / (1 + step * drag) each step.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation2D i) { interpolation_ = i; }
    /// Off: the body and its colliders leave the simulation (no contacts, triggers or casts) and keep their
    /// state for when it comes back.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    /// Colliders whose shapes are on this body now.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsSystem;
    friend class Collider2D;

    void applyMass();

    // fields
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    bool simulated_ = true;

    // state kept while there is no Box2D body yet
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    Vec2 pendingForce_;
    float pendingTorque_ = 0;

    // parked by a switch away from Dynamic
    bool parked_ = false;
    Vec2 parkedVelocity_;
    float parkedAngular_ = 0;

    // requested by MovePosition / MoveRotation for the next step
    bool moveTo_ = false, turnTo_ = false;
    Vec2 moveTarget_;
    float turnTarget_ = 0;
    bool restoreVelocity_ = false;  // the step's move velocity is replaced by these afterwards
    Vec2 savedVelocity_;
    float savedAngular_ = 0;

    PhysicsSystem* system_ = nullptr;
    size_t index_ = 0;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    uint64_t syncedStamp_ = 0;  // transform stamp right after the physics last wrote or read the pose
    float lastX_ = 0, lastY_ = 0, lastAngle_ = 0;  // pose as last written or read
    bool reportedNoSystem_ = false;
};

}  // namespace hl
