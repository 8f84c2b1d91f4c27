// Bodies and colliders entering and leaving the Box2D world, and keeping their shapes and poses current.

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/game_object.h"
#include "frame/log.h"
#include "platform/physics/box2d_link.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {
namespace {

// A transform's place as Box2D takes it: x and y, and the angle in radians. ok is false when one
// of the three is infinite or NaN, and p and angle must not reach Box2D then.
struct Pose {
    b2Vec2 p;
    float angle;
    bool ok;
};

Pose poseOf(const Transform& t) {
    const Vec3 p = t.position();
    const float a = t.eulerZ() * kDegToRad;
    return {{p.x, p.y}, a, std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a)};
}

// Differences within these tolerances count as no movement, so the caller neither moves the body
// nor wakes its neighbours. Angles are compared without wrapping: 0 and a full turn are different
// poses.
bool samePose(const b2Body& b, const Pose& pose) {
    const b2Vec2 d = b.GetPosition() - pose.p;
    return std::fabs(d.x) <= 1e-6f && std::fabs(d.y) <= 1e-6f &&
           std::fabs(b.GetAngle() - pose.angle) <= 1e-7f;
}

void reportBadPose(const GameObject& go) {
    Log::error("physics: the transform of '" + go.name() + "' is not a number; its body stays where it was");
}

}  // namespace

// Wakes the bodies at the other end of this body's contacts, not the body itself. Box2D drops
// contacts along with fixtures and when a body is disabled, so callers must do this before either,
// while the list still names the neighbours.
void PhysicsSystem::wakeTouching(b2Body* body) {
    if (!body) return;
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

void PhysicsSystem::closePairsOf(Collider2D& c) {
    contacts_.closeCollider(c, c.world().time().frameCount);
}

// --- bodies ------------------------------------------------------------------------------------------------

b2Body* PhysicsSystem::createBody(Rigidbody2D& rb) {
    // Calling this again for a component that has its body is harmless, and attach relies on that:
    // each collider under a Rigidbody2D asks for the body, and the first to ask creates it.
    if (rb.body_) return rb.body_;
    rb.system_ = this;
    Pose pose = poseOf(rb.transform());
    // A body is made even from a bad transform, at the origin, so the code after this can count on
    // body_ being set.
    if (!pose.ok) {
        reportBadPose(rb.gameObject());
        pose = {{0, 0}, 0, true};
    }
    b2BodyDef def;
    def.type = physics::toB2(rb.bodyType_);
    def.position = pose.p;
    def.angle = pose.angle;
    if (rb.bodyType_ != RigidbodyType2D::Static) {
        def.linearVelocity = physics::toB2(rb.velocity_);
        def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    }
    def.linearDamping = std::max(0.0f, rb.drag_);
    def.angularDamping = std::max(0.0f, rb.angularDrag_);
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.enabled = rb.simulated_ && rb.enabled() && rb.gameObject().activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.applyMass();
    // Forces gathered before the body existed are handed over once. Box2D ignores forces on bodies
    // that are not dynamic, so for those the pending values are simply cleared below.
    if (rb.bodyType_ == RigidbodyType2D::Dynamic) {
        if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0)
            rb.body_->ApplyForceToCenter(physics::toB2(rb.pendingForce_), true);
        if (rb.pendingTorque_ != 0) rb.body_->ApplyTorque(rb.pendingTorque_, true);
    }
    rb.pendingForce_ = {};
    rb.pendingTorque_ = 0;
    // The pose just used is noted as already synced. Otherwise the next syncBody would treat it as
    // a change, and writeBack would compare the body with old values.
    rb.syncedStamp_ = rb.transform().changeStamp();
    rb.lastX_ = pose.p.x;
    rb.lastY_ = pose.p.y;
    rb.lastAngle_ = pose.angle;
    rb.index_ = bodies_.size();
    bodies_.push_back(&rb);
    // Colliders below that stood on their own (or on a body further up) move over at the next refresh.
    for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>())
        if (c->registered_ && c->attachedRaw_ != &rb) {
            // The transform itself has not changed, so a stamp that cannot match is what sends
            // refreshCollider into the branch that looks for the parent body again.
            c->seenStamp_ = kStaleStamp;
            colliderChanged(*c);
        }
    return rb.body_;
}

void PhysicsSystem::destroyBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    const std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached) {
        // The fixtures must go while body_ still names their owner. After that the collider has no
        // body until refreshCollider sees the null body_ and attaches it elsewhere.
        destroyFixtures(*c);
        c->attached_.reset();
        c->attachedRaw_ = nullptr;
        c->body_ = nullptr;
        c->seenStamp_ = kStaleStamp;  // still registered: finds its new body at the next refresh
        colliderChanged(*c);
    }
    rb.colliders_.clear();
    wakeTouching(rb.body_);
    // Keep the motion for a body made again later by the same component (it never is, but be exact).
    rb.velocity_ = physics::fromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * physics::kRadToDeg;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    // The last body fills the gap, so removal needs no shifting: with A, B, C in the list,
    // destroying A leaves C, B and sets C's index_ to 0. The order of bodies_ is therefore not the
    // order of creation.
    if (rb.index_ < bodies_.size() && bodies_[rb.index_] == &rb) {
        bodies_[rb.index_] = bodies_.back();
        bodies_[rb.index_]->index_ = rb.index_;
        bodies_.pop_back();
    }
}

void PhysicsSystem::bodyEnabled(Rigidbody2D& rb, bool on) {
    if (!rb.body_) return;
    const bool want = on && rb.simulated_;
    if (rb.body_->IsEnabled() == want) return;
    if (!want) {
        // Pairs are closed and neighbours woken before the body is disabled, because disabling it
        // destroys its Box2D contacts.
        for (Collider2D* c : rb.colliders_) closePairsOf(*c);
        wakeTouching(rb.body_);
        rb.body_->SetEnabled(false);
        return;
    }
    // Back in the world where its transform now is (a pooled copy is placed before it is switched on).
    syncBody(rb);
    rb.body_->SetEnabled(true);
    if (rb.bodyType_ != RigidbodyType2D::Static) rb.body_->SetAwake(true);
}

// Carries a changed transform over to the body. The change stamp makes the usual case, nothing
// touched since last time, cost one comparison.
void PhysicsSystem::syncBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    const uint64_t stamp = rb.transform().changeStamp();
    if (stamp == rb.syncedStamp_) return;
    // Noted before the pose is checked, so a bad transform is reported once per change and not at
    // each sync.
    rb.syncedStamp_ = stamp;
    const Pose pose = poseOf(rb.transform());
    if (!pose.ok) return reportBadPose(rb.gameObject());
    // Updated even when the body turns out to be in place already, since writeBack compares the
    // body with these values exactly, without the tolerance of samePose.
    rb.lastX_ = pose.p.x;
    rb.lastY_ = pose.p.y;
    rb.lastAngle_ = pose.angle;
    if (samePose(*rb.body_, pose)) return;       // re-parented in place, or touched without moving
    rb.body_->SetTransform(pose.p, pose.angle);  // velocity kept
    if (rb.bodyType_ != RigidbodyType2D::Static) rb.body_->SetAwake(true);
    // Box2D updates contacts during a step, so the list still holds the neighbours from before the
    // move, such as a crate that rested on this body.
    wakeTouching(rb.body_);
}

// --- colliders ---------------------------------------------------------------------------------------------

void PhysicsSystem::addCollider(Collider2D& c) {
    if (c.registered_) return;
    c.system_ = this;
    c.registered_ = true;
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    c.layer_ = c.gameObject().layer();
    attach(c, c.gameObject().getComponentInParent<Rigidbody2D>());
    // This has to follow attach. If attach creates the body, createBody finds this collider
    // registered but not yet attached and marks it stale; the real stamp replaces that mark and
    // spares a second lookup.
    c.seenStamp_ = c.transform().changeStamp();
    rebuildFixtures(c);
    c.gameObject().watchPlace(c);
    colliderChanged(c);  // its fields as written before it was switched on are compared at the next refresh
}

// The flag mirrors membership in changed_, so a collider is listed once however often it is marked
// before the next refresh.
void PhysicsSystem::colliderChanged(Collider2D& c) {
    if (c.changeQueued_) return;
    c.changeQueued_ = true;
    changed_.push_back(&c);
}

void PhysicsSystem::refreshChangedColliders() {
    // In the order of the list of colliders, as a walk over all of them went, so that fixtures are made in
    // the same order as ever (Box2D's pairs, and so every replay, depend on it). One marked while the walk
    // runs is refreshed in this walk when it comes later in the list, as it was.
    auto later = [](const Collider2D* a, const Collider2D* b) { return a->index_ > b->index_; };
    std::vector<Collider2D*> queue;
    size_t next = 0;  // the walk has passed every slot below this one
    for (;;) {
        // Marks made by the last refresh are picked up on each turn. With slot 5 just done, next
        // is 6: a collider in slot 9 joins the heap now, while one in slot 2 stays in changed_ for
        // the next call.
        for (Collider2D* c : changed_) {
            if (c->index_ < next) continue;  // behind the walk: stays marked for the next refresh
            c->changeQueued_ = false;
            queue.push_back(c);
            std::push_heap(queue.begin(), queue.end(), later);
        }
        // A cleared flag means the collider has moved to the heap, so only those behind the walk
        // remain listed.
        std::erase_if(changed_, [](const Collider2D* c) { return !c->changeQueued_; });
        if (queue.empty()) return;
        std::pop_heap(queue.begin(), queue.end(), later);
        Collider2D* c = queue.back();
        queue.pop_back();
        next = c->index_ + 1;
        refreshCollider(*c);
    }
}

void PhysicsSystem::removeCollider(Collider2D& c, bool) {
    if (!c.registered_) return;
    closePairsOf(c);
    detach(c);
    c.gameObject().unwatchPlace(c);
    // A queued collider must leave changed_ here, or the next refresh would follow a pointer to a
    // collider that may be gone.
    if (c.changeQueued_) {
        c.changeQueued_ = false;
        std::erase(changed_, &c);
    }
    if (c.index_ < colliders_.size() && colliders_[c.index_] == &c) {
        colliders_[c.index_] = colliders_.back();
        colliders_[c.index_]->index_ = c.index_;
        colliders_.pop_back();
    }
    c.registered_ = false;
}

// Puts the collider on the body of rb, or on a static body of its own when there is no Rigidbody2D
// above it. It makes no fixtures, and it adds to rb's list without looking for duplicates, so a
// collider that is already attached must go through detach first.
void PhysicsSystem::attach(Collider2D& c, Rigidbody2D* rb) {
    b2Body* body = rb ? createBody(*rb) : nullptr;
    if (body) {
        if (c.ownBody_) {
            wakeTouching(c.ownBody_);
            world_->DestroyBody(c.ownBody_);
            c.ownBody_ = nullptr;
        }
        c.attached_ = Ref<Rigidbody2D>(rb);
        c.attachedRaw_ = rb;
        rb->colliders_.push_back(&c);
        c.body_ = body;
        return;
    }
    c.attached_.reset();
    c.attachedRaw_ = nullptr;
    if (!c.ownBody_) {
        Pose pose = poseOf(c.transform());
        if (!pose.ok) {
            reportBadPose(c.gameObject());
            pose = {{0, 0}, 0, true};
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.p;
        def.angle = pose.angle;
        c.ownBody_ = world_->CreateBody(&def);
    }
    c.body_ = c.ownBody_;
}

// Undoes attach. Fixtures go first because destroying them needs body_, and the mass is applied
// again once this collider has left the body's list.
void PhysicsSystem::detach(Collider2D& c) {
    destroyFixtures(c);
    if (c.attachedRaw_) {
        std::erase(c.attachedRaw_->colliders_, &c);
        c.attachedRaw_->applyMass();
    }
    c.attached_.reset();
    c.attachedRaw_ = nullptr;
    if (c.ownBody_) {
        wakeTouching(c.ownBody_);
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.body_ = nullptr;
}

void PhysicsSystem::destroyFixtures(Collider2D& c) {
    if (!c.body_ || c.fixtures_.empty()) {
        c.fixtures_.clear();
        return;
    }
    // Box2D does not wake what rested on a fixture it destroys; a body left in the air must fall.
    wakeTouching(c.body_);
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
}

// Works out the collider's shapes in the frame of the body that carries them. On false, out is
// empty and the collider simply has no fixtures for now.
bool PhysicsSystem::computeShapes(Collider2D& c, std::vector<physics::ShapeSpec>& out) {
    out.clear();
    const Transform& bodyT = c.attachedRaw_ ? c.attachedRaw_->transform() : c.transform();
    Collider2D::ShapeSpace space;
    space.local = &c.transform();
    space.bodyPosition = bodyT.position().xy();
    const float a = bodyT.eulerZ() * kDegToRad;
    space.bodyCos = std::cos(a);
    space.bodySin = std::sin(a);
    const Vec3 s = c.transform().lossyScale();
    // One factor stands for both axes, the larger magnitude: a scale of (-2, 1) gives 2.
    space.scale = std::max(std::fabs(s.x), std::fabs(s.y));
    // An object scaled to nothing (popping in, shrinking away) has no shape for now; that is not an error.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    std::string why;
    if (c.buildShapes(space, out, why)) return true;
    out.clear();
    // The flag holds back repeats while the shape stays bad; refreshCollider clears it once the
    // fields really differ.
    if (!c.reportedBadShape_)
        Log::error(std::string(c.className()) + " on '" + c.gameObject().name() + "': " + why +
                   "; the collider takes no part in physics until its fields change");
    c.reportedBadShape_ = true;
    return false;
}

namespace {

}  // namespace

// Used both to record the key and to compare against it, so the values must be added in the same
// order each time. A setting that is baked into fixtures belongs here, or changing it would not
// rebuild them.
void PhysicsSystem::shapeKey(const Collider2D& c, Collider2D::ShapeKey& key) {
    key.add(c.isTrigger ? 1.0f : 0.0f);
    key.add(c.offset.get().x);
    key.add(c.offset.get().y);
    key.add(c.friction.get());
    key.add(c.bounciness.get());
    key.add(c.density.get());
    c.appendShapeKey(key);
}

// Replaces the fixtures with ones made from the current fields. Shapes passed in computed are
// moved out of the caller's vector; without them they are worked out here.
void PhysicsSystem::rebuildFixtures(Collider2D& c, std::vector<physics::ShapeSpec>* computed) {
    std::vector<physics::ShapeSpec> wanted;
    if (computed)
        wanted = std::move(*computed);
    else
        computeShapes(c, wanted);
    destroyFixtures(c);
    c.built_ = std::move(wanted);
    c.key_.clear();
    Collider2D::ShapeKey record = Collider2D::ShapeKey::recording(c.key_);
    shapeKey(c, record);
    c.appliedTrigger_ = c.isTrigger;
    // The shapes and key are recorded even without a body; fixtures follow when refreshCollider
    // attaches one.
    if (!c.body_) return;

    b2FixtureDef def;
    // Negative, infinite and NaN settings become 0 before they reach Box2D. There is no upper
    // limit.
    def.density = std::isfinite(c.density.get()) ? std::max(0.0f, c.density.get()) : 0.0f;
    def.friction = std::isfinite(c.friction.get()) ? std::max(0.0f, c.friction.get()) : 0.0f;
    def.restitution = std::isfinite(c.bounciness.get()) ? std::max(0.0f, c.bounciness.get()) : 0.0f;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const physics::ShapeSpec& s : c.built_) {
        switch (s.kind) {
            case physics::ShapeSpec::Kind::Circle: {
                b2CircleShape circle;
                circle.m_p = s.points[0];
                circle.m_radius = s.radius;
                // CreateFixture clones the shape, so a local that ends with this case is enough.
                def.shape = &circle;
                c.fixtures_.push_back(c.body_->CreateFixture(&def));
                break;
            }
            case physics::ShapeSpec::Kind::Polygon: {
                // Box2D polygons need at least 3 points and at most b2_maxPolygonVertices; a piece
                // outside that range is left out and the others are still made.
                if (s.points.size() < 3 || s.points.size() > size_t(b2_maxPolygonVertices)) break;
                b2PolygonShape poly;
                poly.Set(s.points.data(), int32(s.points.size()));
                def.shape = &poly;
                c.fixtures_.push_back(c.body_->CreateFixture(&def));
                break;
            }
            case physics::ShapeSpec::Kind::Chain: {
                // Box2D chains collide on one side only; one chain each way makes the line solid from both.
                for (int dir = 0; dir < 2; ++dir) {
                    std::vector<b2Vec2> v = s.points;
                    if (dir == 1) std::reverse(v.begin(), v.end());
                    b2ChainShape chain;
                    if (s.loop) {
                        chain.CreateLoop(v.data(), int32(v.size()));
                    } else {
                        // An open chain needs a neighbour point beyond each end. Extending the end
                        // segments straight on adds no corner: a chain starting (0,0), (1,0) gets
                        // (-1,0) in front. It is computed from v, so the reversed chain gets its
                        // own pair.
                        const b2Vec2 prev = v[0] + (v[0] - v[1]);
                        const b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
                        chain.CreateChain(v.data(), int32(v.size()), prev, next);
                    }
                    chain.m_radius = std::max(s.radius, b2_polygonRadius);
                    def.shape = &chain;
                    c.fixtures_.push_back(c.body_->CreateFixture(&def));
                }
                break;
            }
        }
    }
    // Box2D recomputes a body's mass as fixtures come and go, so the component's own mass settings
    // are applied after the last fixture.
    if (c.attachedRaw_) c.attachedRaw_->applyMass();
}

// Brings one collider up to date with its fields, its place in the hierarchy and its layer, doing
// only the work that the differences call for.
void PhysicsSystem::refreshCollider(Collider2D& c) {
    const uint64_t stamp = c.transform().changeStamp();
    bool keyChanged = false;
    if (c.fieldsWritten_) {
        c.fieldsWritten_ = false;
        // A write may have stored the same value, so the key decides whether anything differs.
        Collider2D::ShapeKey compare = Collider2D::ShapeKey::comparing(c.key_);
        shapeKey(c, compare);
        keyChanged = !compare.same();
    }
    if (stamp != c.seenStamp_ || keyChanged) {
        c.seenStamp_ = stamp;
        if (keyChanged) c.reportedBadShape_ = false;
        Rigidbody2D* rb = c.gameObject().getComponentInParent<Rigidbody2D>();
        if (rb != c.attachedRaw_ || !c.body_) {
            detach(c);  // re-parented under another body, or its body came or went
            attach(c, rb);
            rebuildFixtures(c);
        } else {
            if (c.ownBody_) {
                // A collider's own static body has no Rigidbody2D and so is not reached by
                // syncBody; it follows its transform here.
                const Pose pose = poseOf(c.transform());
                if (!pose.ok) {
                    reportBadPose(c.gameObject());
                } else if (!samePose(*c.ownBody_, pose)) {
                    c.ownBody_->SetTransform(pose.p, pose.angle);
                    wakeTouching(c.ownBody_);
                }
            }
            std::vector<physics::ShapeSpec> wanted;
            computeShapes(c, wanted);
            // Shapes are relative to the body, so moving the whole object normally gives the same
            // ones and the fixtures, with their contacts, are kept. A changed key forces a rebuild
            // because friction or density can differ while the outline does not.
            if (keyChanged || !physics::sameShapes(wanted, c.built_)) rebuildFixtures(c, &wanted);
        }
    }
    const int layer = c.gameObject().layer();
    if (layer != c.layer_) {
        c.layer_ = layer;
        // Refilter makes Box2D ask ShouldCollide again for this fixture's pairs, which now reads
        // the new layer_. The bodies are woken as well, since one may have been resting on a
        // contact that is no longer allowed.
        for (b2Fixture* f : c.fixtures_) f->Refilter();
        if (c.body_) {
            c.body_->SetAwake(true);
            wakeTouching(c.body_);
        }
    }
}

}  // namespace hl
