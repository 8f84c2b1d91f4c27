#pragma once
// PhysicsSystem: the world's 2D physics, on Box2D 2.4.
//
// One fixed step (World::frame calls physicsStep every 0.02 s of game time, after the scripts'
// onPhysicsStep):
//   1. bring bodies to transforms that scripts or moving parents changed; rebuild colliders whose fields,
//      scale, place on their body or layer changed
//   2. our own overlap test for sensor pairs Box2D does not pair (neither body dynamic)
//   3. the Box2D step (velocity iterations 8, position iterations 3)
//   4. bodies that moved write their pose back to their transforms, parents first
//   5. contact and trigger hooks (see contact_tracker.h)
// Casts and overlap queries do step 1 first for transforms (moved, re-parented, rescaled), so they see what
// the transforms say; changed collider fields are picked up by the next step.
//
// Scripts normally reach it through the Physics2D facade (physics2d.h).

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "frame/math.h"
#include "frame/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layer_filter.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/shape_geometry.h"

class b2World;
class b2Body;

namespace hl {

class Collider2D;
class Rigidbody2D;

/// A transform stamp no transform has: forces a collider to be looked at again.
inline constexpr uint64_t kStaleStamp = ~uint64_t(0);

class PhysicsSystem : public Subsystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // --- world settings ------------------------------------------------------------------------------------
    Vec2 gravity() const;
    /// Applies to every body at once: resting bodies wake and respond in the next step.
    void setGravity(Vec2 g);
    /// The gravity of the game: set now, and set again at every scene load, so a change a scene made (a
    /// death stops gravity for its animation) never leaks into the next scene.
    void setDefaultGravity(Vec2 g);
    Vec2 defaultGravity() const { return defaultGravity_; }
    /// Contacts and triggers between layers a and b on (ignore false) or off; both orders, a == b allowed.
    /// Pairs touching now end in the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Casts and overlaps report trigger colliders too.
    bool queriesHitTriggers = true;
    /// Every query first brings bodies and colliders up to date with their transforms and fields. Queries made
    /// while a batch is open share the update its first query made: for a run of casts with no other code
    /// between them, which therefore cannot move or change anything meanwhile.
    class QueryBatch {
      public:
        explicit QueryBatch(PhysicsSystem& system);
        ~QueryBatch();
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;

      private:
        PhysicsSystem& system_;
    };
    /// A cast that starts inside a collider reports it at fraction 0, with the normal facing back along the
    /// cast.
    bool queriesStartInColliders = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    // --- queries -------------------------------------------------------------------------------------------
    /// The first collider on a layer of `mask` met going from `from` to `to`.
    RaycastHit2D Linecast(Vec2 from, Vec2 to, LayerMask mask = LayerMask::Everything());
    /// The first collider met along `direction` (need not be unit length) within `distance`.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         LayerMask mask = LayerMask::Everything());
    /// Every collider met along the line, nearest first.
    std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to, LayerMask mask = LayerMask::Everything());
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything());
    /// A box of `size` centred on `center`, turned by `angle` degrees.
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = LayerMask::Everything());
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::Everything());
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::Everything());
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                           LayerMask mask = LayerMask::Everything());
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              LayerMask mask = LayerMask::Everything());

    /// Step 1 of the step now (steps and queries do it themselves; tools may want it).
    void SyncTransforms();

    // --- figures for tests, tools and benchmarks -----------------------------------------------------------
    size_t bodyCount() const;
    size_t colliderCount() const { return colliders_.size(); }
    size_t contactPairCount() const { return contacts_.pairCount(); }
    b2World& box2d() { return *world_; }

    // --- Subsystem -----------------------------------------------------------------------------------------
    void physicsStep(World& world, float dt) override;
    void afterFrame(World& world) override;
    void sceneUnloaded(World& world) override;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;

    // bodies and colliders (physics_bodies.cpp)
    b2Body* createBody(Rigidbody2D& rb);
    void destroyBody(Rigidbody2D& rb);
    void bodyEnabled(Rigidbody2D& rb, bool on);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c, bool destroying);
    void attach(Collider2D& c, Rigidbody2D* rb);
    void detach(Collider2D& c);
    void rebuildFixtures(Collider2D& c, std::vector<physics::ShapeSpec>* computed = nullptr);
    static void shapeKey(const Collider2D& c, Collider2D::ShapeKey& key);
    void destroyFixtures(Collider2D& c);
    bool computeShapes(Collider2D& c, std::vector<physics::ShapeSpec>& out);
    void refreshCollider(Collider2D& c);
    /// `c` moved, changed layer, had a shape field written or must find its body again: the next refresh
    /// looks at it. Colliders nobody marked are left alone, however many the level holds.
    void colliderChanged(Collider2D& c);
    void refreshChangedColliders();
    void syncBody(Rigidbody2D& rb);
    void wakeTouching(b2Body* body);
    void closePairsOf(Collider2D& c);

    // the step (physics_system.cpp)
    void prepare(float dt);
    /// Before a query: prepare(0), unless an earlier query of the open QueryBatch has done it.
    void prepareQuery() {
        if (queryBatches_ > 0 && batchPrepared_) return;
        prepare(0);
        batchPrepared_ = queryBatches_ > 0;
    }
    int queryBatches_ = 0;
    bool batchPrepared_ = false;
    void overlapKinematicSensors();
    void writeBack();
    void finishMoves();

    std::unique_ptr<b2World> world_;
    LayerFilter filter_;
    ContactTracker contacts_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> changed_;  // marked since the last refresh, in no order
    std::vector<Rigidbody2D*> moved_;
    Vec2 defaultGravity_{0.0f, -9.81f};
};

}  // namespace hl
