#include "platform/physics/physics_system.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "frame/game_object.h"
#include "frame/log.h"
#include "platform/physics/box2d_link.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {
namespace {

const b2Vec2 kDefaultGravity{0.0f, -9.81f};

struct CollectFixtures : b2QueryCallback {
    std::vector<b2Fixture*>& out;
    explicit CollectFixtures(std::vector<b2Fixture*>& o) : out(o) {}
    bool ReportFixture(b2Fixture* f) override {
        out.push_back(f);
        return true;
    }
};

bool validLayer(int l) {
    return l >= 0 && l < 32;
}

int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<b2World>(kDefaultGravity)) {
    world_->SetContactFilter(&filter_);
    world_->SetContactListener(&contacts_);
    world_->SetAllowSleeping(true);
}

PhysicsSystem::~PhysicsSystem() {
    // The world destroys every object (and so every body and collider) before its subsystems; what is left
    // here belongs to nobody. Box2D frees it all with its world, without calling our listener.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    contacts_.clear();
}

// --- settings ----------------------------------------------------------------------------------------------

void PhysicsSystem::setDefaultGravity(Vec2 g) {
    setGravity(g);
    if (std::isfinite(g.x) && std::isfinite(g.y)) defaultGravity_ = g;
}

Vec2 PhysicsSystem::gravity() const {
    return physics::fromB2(world_->GetGravity());
}

void PhysicsSystem::setGravity(Vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::error("Physics2D.gravity: not a number; gravity stays as it was");
        return;
    }
    world_->SetGravity(physics::toB2(g));
    // Box2D would leave sleeping bodies hanging where they rest; a change of gravity must reach them all.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::error("Physics2D.IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must be 0 to 31; nothing changed");
        return;
    }
    if (filter_.ignores(a, b) == ignore) return;
    filter_.setIgnore(a, b, ignore);
    for (Collider2D* c : colliders_) {
        if (c->layer_ != a && c->layer_ != b) continue;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        if (c->body_) {
            c->body_->SetAwake(true);
            wakeTouching(c->body_);
        }
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    return filter_.ignores(a, b);
}

size_t PhysicsSystem::bodyCount() const {
    return size_t(world_->GetBodyCount());
}

// --- the step ----------------------------------------------------------------------------------------------

void PhysicsSystem::SyncTransforms() {
    prepare(0);
}

PhysicsSystem::QueryBatch::QueryBatch(PhysicsSystem& system) : system_(system) {
    if (system_.queryBatches_++ == 0) system_.batchPrepared_ = false;
}

PhysicsSystem::QueryBatch::~QueryBatch() {
    if (--system_.queryBatches_ == 0) system_.batchPrepared_ = false;
}

void PhysicsSystem::prepare(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
    refreshChangedColliders();
    if (dt <= 0) return;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->moveTo_ && !rb->turnTo_) continue;
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) {
            const b2Vec2 p = rb->moveTo_ ? physics::toB2(rb->moveTarget_) : b->GetPosition();
            const float a = rb->turnTo_ ? rb->turnTarget_ * kDegToRad : b->GetAngle();
            b->SetTransform(p, a);
            wakeTouching(b);
        } else {
            // A velocity that arrives in one step, so the body sweeps through the way instead of jumping.
            rb->restoreVelocity_ = true;
            rb->savedVelocity_ = physics::fromB2(b->GetLinearVelocity());
            rb->savedAngular_ = b->GetAngularVelocity();
            if (rb->moveTo_)
                b->SetLinearVelocity((1.0f / dt) * (physics::toB2(rb->moveTarget_) - b->GetPosition()));
            if (rb->turnTo_) b->SetAngularVelocity((rb->turnTarget_ * kDegToRad - b->GetAngle()) / dt);
            b->SetAwake(true);
        }
        rb->moveTo_ = rb->turnTo_ = false;
    }
}

void PhysicsSystem::finishMoves() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->restoreVelocity_) continue;
        rb->restoreVelocity_ = false;
        rb->body_->SetLinearVelocity(physics::toB2(rb->savedVelocity_));
        rb->body_->SetAngularVelocity(rb->savedAngular_);
    }
}

void PhysicsSystem::overlapKinematicSensors() {
    // Box2D pairs nothing unless one body is dynamic. Triggers must still meet when a kinematic body carries
    // one (the camera's area reaching a sleeping object's area, a moving platform crossing a trigger), so
    // those pairs are found here, with Box2D's own broad phase and overlap test.
    contacts_.beginOverlapPass();
    std::vector<b2Fixture*> found;
    CollectFixtures collect(found);
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* cf = physics::colliderOf(f);
            if (!cf) continue;
            found.clear();
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                world_->QueryAABB(&collect, f->GetAABB(i));
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
            for (b2Fixture* g : found) {
                b2Body* other = g->GetBody();
                if (other == body || other->GetType() == b2_dynamicBody || !other->IsEnabled()) continue;
                if (!f->IsSensor() && !g->IsSensor()) continue;
                Collider2D* cg = physics::colliderOf(g);
                if (!cg || cg == cf || !filter_.ShouldCollide(f, g)) continue;
                bool overlap = false;
                const b2Shape* sa = f->GetShape();
                const b2Shape* sb = g->GetShape();
                for (int i = 0; i < sa->GetChildCount() && !overlap; ++i)
                    for (int j = 0; j < sb->GetChildCount() && !overlap; ++j)
                        overlap = b2TestOverlap(sa, i, sb, j, body->GetTransform(), other->GetTransform());
                if (overlap) contacts_.markOverlap(*cf, *cg);
            }
        }
    }
}

void PhysicsSystem::writeBack() {
    moved_.clear();
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* b = rb->body_;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->GetPosition();
        if (p.x != rb->lastX_ || p.y != rb->lastY_ || b->GetAngle() != rb->lastAngle_) moved_.push_back(rb);
    }
    if (moved_.empty()) return;
    // Parents first: a child written before its parent would be carried off its simulated pose again.
    std::vector<std::pair<int, Rigidbody2D*>> order;
    order.reserve(moved_.size());
    for (Rigidbody2D* rb : moved_) order.emplace_back(depthOf(rb->transform()), rb);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });

    // A body moves rigidly with its colliders, so shapes that were current before the write stay current.
    std::vector<Collider2D*> current;
    for (Rigidbody2D* rb : moved_)
        for (Collider2D* c : rb->colliders_)
            if (c->seenStamp_ == c->transform().changeStamp()) current.push_back(c);

    for (auto& [depth, rb] : order) {
        (void)depth;
        Transform& t = rb->transform();
        const b2Vec2 p = rb->body_->GetPosition();
        const float a = rb->body_->GetAngle();
        t.setPosition({p.x, p.y, t.position().z});
        if (a != rb->lastAngle_) t.setEulerZ(a * physics::kRadToDeg);
        rb->lastX_ = p.x;
        rb->lastY_ = p.y;
        rb->lastAngle_ = a;
        rb->syncedStamp_ = t.changeStamp();
    }
    for (Collider2D* c : current) c->seenStamp_ = c->transform().changeStamp();
}

void PhysicsSystem::physicsStep(World& world, float dt) {
    if (!(dt > 0)) return;
    prepare(dt);
    overlapKinematicSensors();
    world_->Step(dt, velocityIterations, positionIterations);
    finishMoves();
    writeBack();
    contacts_.flush(world, true);
}

void PhysicsSystem::afterFrame(World& world) {
    contacts_.flush(world, false);
}

void PhysicsSystem::sceneUnloaded(World&) {
    contacts_.dropDeadPairs();
    if (world_->GetBodyCount() == 0 && bodies_.empty() && colliders_.empty()) {
        // Box2D's broad phase keeps the shape of every tree it has held: a fresh world makes a scene play the
        // same whatever was played before it (a level after five others as on its own), which replays need.
        world_->SetContactListener(nullptr);
        world_->SetContactFilter(nullptr);
        contacts_.clear();
        world_ = std::make_unique<b2World>(physics::toB2(defaultGravity_));
        world_->SetContactFilter(&filter_);
        world_->SetContactListener(&contacts_);
        world_->SetAllowSleeping(true);
    }
    setGravity(defaultGravity_);
}

}  // namespace hl
