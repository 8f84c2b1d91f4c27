#include "platform/physics/contact_tracker.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/physics/box2d_link.h"
#include "platform/physics/collider2d.h"

namespace hl {
namespace {

// Hooks run by one flush may switch further colliders off, whose partners then get their ends in another
// round of the same flush. Each round ends pairs for good, so this bound is never reached by a sane scene;
// it only keeps a pathological one from spinning.
constexpr int kMaxEndRounds = 64;

template <class F>
void forEachScript(GameObject& go, F hook) {
    const auto& comps = go.components();
    const size_t n = comps.size();  // scripts added by a hook hear from the next event on
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        if (go.isDestroyed() || !go.activeInHierarchy()) return;
        Behaviour* b = comps[i].get();
        if (b->alive()) hook(*b);
    }
}

}  // namespace

// --- recording ---------------------------------------------------------------------------------------------

ContactTracker::Pair* ContactTracker::find(const Collider2D* a, const Collider2D* b) const {
    auto it = index_.find(keyOf(a, b));
    return it == index_.end() ? nullptr : it->second;
}

ContactTracker::Pair& ContactTracker::pairFor(Collider2D& a, Collider2D& b) {
    if (Pair* p = find(&a, &b)) return *p;
    auto owned = std::make_unique<Pair>();
    Pair& p = *owned;
    p.a = &a;
    p.b = &b;
    p.refA = Ref<Collider2D>(&a);
    p.refB = Ref<Collider2D>(&b);
    order_.push_back(std::move(owned));
    index_[keyOf(&a, &b)] = &p;
    return p;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = physics::colliderOf(contact->GetFixtureA());
    Collider2D* b = physics::colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    pairFor(*a, *b).contacts.push_back(contact);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Pair* p = find(physics::colliderOf(contact->GetFixtureA()), physics::colliderOf(contact->GetFixtureB()));
    if (!p) return;
    std::erase(p->contacts, contact);
}

void ContactTracker::beginOverlapPass() {
    for (auto& p : order_) p->overlap = false;
}

void ContactTracker::markOverlap(Collider2D& a, Collider2D& b) {
    if (&a == &b) return;
    pairFor(a, b).overlap = true;
}

void ContactTracker::closeCollider(const Collider2D& c, uint64_t frame) {
    for (auto& p : order_) {
        if (p->closing || (p->a != &c && p->b != &c)) continue;
        p->closing = true;
        p->closedFrame = frame;
        p->contacts.clear();
        p->overlap = false;
        // Out of the index at once: a collider made later at the same address starts a pair of its own.
        index_.erase(keyOf(p->a, p->b));
        ++closing_;
    }
}

bool ContactTracker::touching(const Collider2D& a, const Collider2D& b) const {
    const Pair* p = find(&a, &b);
    return p && p->touchingNow();
}

void ContactTracker::clear() {
    index_.clear();
    order_.clear();
    closing_ = 0;
}

void ContactTracker::dropDeadPairs() {
    for (auto& p : order_) {
        if (p->refA && p->refB) continue;
        if (!p->closing) {
            index_.erase(keyOf(p->a, p->b));
            p->closing = true;
            ++closing_;
        }
        p->reported = false;
        p->told[0] = p->told[1] = false;
    }
    compact();
}

void ContactTracker::compact() {
    std::erase_if(order_, [this](const std::unique_ptr<Pair>& p) {
        if (p->reported || p->told[0] || p->told[1]) return false;
        if (!p->closing && p->touchingNow()) return false;
        if (p->closing)
            --closing_;
        else
            index_.erase(keyOf(p->a, p->b));
        return true;
    });
}

// --- delivery ----------------------------------------------------------------------------------------------

void ContactTracker::flush(World& world, bool withStep) {
    if (delivering_) return;
    if (!withStep && closing_ == 0) return;
    delivering_ = true;

    if (withStep) {
        // Kept between steps, so a step allocates nothing for its lists; flush never runs inside itself.
        std::vector<Pair*>& ends = ends_;
        std::vector<Pair*>& begins = begins_;
        std::vector<Pair*>& stays = stays_;
        ends.clear();
        begins.clear();
        stays.clear();
        for (auto& owned : order_) {
            Pair* p = owned.get();
            const bool now = p->touchingNow();
            // A collider switched between solid and trigger while touching: the old kind ends, the new
            // begins.
            const bool kind = now ? (p->a->appliedTrigger_ || p->b->appliedTrigger_) : p->trigger;
            const bool kindChanged = p->reported && now && kind != p->trigger;
            if (p->reported && (!now || kindChanged)) ends.push_back(p);
            if (now && (!p->reported || kindChanged))
                begins.push_back(p);
            else if (now && p->reported)
                stays.push_back(p);
        }
        // Ends before begins: a body stepping from one carrier onto the next leaves the first before it is
        // taken by the second.
        for (Pair* p : ends) deliver(world, *p, Event::End);
        for (Pair* p : begins) deliver(world, *p, Event::Begin);
        for (Pair* p : stays) deliver(world, *p, Event::Stay);
    }

    for (int round = 0; round < kMaxEndRounds; ++round) {
        std::vector<Pair*>& ends = ends_;
        ends.clear();
        for (auto& p : order_)
            if (p->closing && p->reported) ends.push_back(p.get());
        if (ends.empty()) break;
        for (Pair* p : ends) deliver(world, *p, Event::End);
    }
    compact();
    delivering_ = false;
}

void ContactTracker::deliver(World& world, Pair& p, Event e) {
    switch (e) {
        case Event::Begin:
            if (p.closing) return;  // one of them left the simulation before its turn came
            p.reported = true;
            p.trigger = p.a->appliedTrigger_ || p.b->appliedTrigger_;
            p.quietAt[0] = p.quietAt[1] = 0;
            for (int side = 0; side < 2 && !p.closing; ++side) deliverSide(world, p, side, e);
            break;
        case Event::Stay:
            for (int side = 0; side < 2 && !p.closing; ++side)
                if (p.told[side]) deliverSide(world, p, side, e);
            break;
        case Event::End:
            p.reported = false;
            for (int side = 0; side < 2; ++side)
                if (p.told[side]) {
                    p.told[side] = false;
                    deliverSide(world, p, side, e);
                }
            break;
    }
}

void ContactTracker::deliverSide(World& world, Pair& p, int side, Event e) {
    Collider2D* self = side == 0 ? p.a : p.b;
    Collider2D* other = side == 0 ? p.b : p.a;
    const bool selfAlive = bool(side == 0 ? p.refA : p.refB);
    if (!selfAlive) return;
    GameObject& go = self->gameObject();
    if (go.isDestroyed() || !go.activeInHierarchy()) return;
    if (e == Event::Stay) {
        // Most resting pairs have no script that hears their stay (the ground under an enemy): skip working
        // out the contact's points for nobody.
        const unsigned hook = p.trigger ? kHookTriggerStay : kHookContactStay;
        const auto& comps = go.components();
        if (p.quietAt[side] == comps.size()) return;
        if (std::none_of(comps.begin(), comps.end(),
                         [&](const auto& c) { return c->alive() && c->hasHook(hook); })) {
            p.quietAt[side] = comps.size();
            return;
        }
    }
    const bool otherAlive = bool(side == 0 ? p.refB : p.refA);
    if (e != Event::End) {
        if (!otherAlive || !self->isSimulated() || !other->isSimulated()) return;
    } else if (!otherAlive && p.closedFrame != world.time().frameCount) {
        // The partner was destroyed in an earlier frame; its memory may be gone, so its end goes unheard.
        return;
    }
    if (e == Event::Begin) p.told[side] = true;

    if (p.trigger) {
        forEachScript(go, [&](Behaviour& b) {
            if (e == Event::Begin)
                b.onTriggerEnter(*other);
            else if (e == Event::Stay)
                b.onTriggerStay(*other);
            else
                b.onTriggerLeave(*other);
        });
        return;
    }

    // One Contact reused for every delivery (hooks get it by const reference for the call only), so a step
    // with hundreds of resting contacts allocates nothing for their points.
    Contact& ct = scratch_;
    ct.points.clear();
    ct.normal = {};
    ct.relativeVelocity = {};
    ct.collider = other;
    ct.otherCollider = self;
    ct.gameObject = &other->gameObject();
    ct.rigidbody = otherAlive ? other->attachedRigidbody() : nullptr;
    if (e != Event::End) {
        b2Vec2 at{0, 0};
        bool haveNormal = false;
        for (b2Contact* c : p.contacts) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Box2D's normal points from its fixture A to B; ours from this object toward the partner.
            const bool selfIsA = physics::colliderOf(c->GetFixtureA()) == self;
            if (!haveNormal) {
                ct.normal = physics::fromB2(selfIsA ? wm.normal : -wm.normal);
                haveNormal = true;
            }
            for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
                if (ct.points.empty()) at = wm.points[i];
                ct.points.push_back(physics::fromB2(wm.points[i]));
            }
        }
        if (self->body_ && other->body_) {
            if (ct.points.empty()) at = self->body_->GetWorldCenter();
            ct.relativeVelocity = physics::fromB2(other->body_->GetLinearVelocityFromWorldPoint(at) -
                                                  self->body_->GetLinearVelocityFromWorldPoint(at));
        }
    }
    forEachScript(go, [&](Behaviour& b) {
        if (e == Event::Begin)
            b.onContactBegin(ct);
        else if (e == Event::Stay)
            b.onContactStay(ct);
        else
            b.onContactEnd(ct);
    });
}

}  // namespace hl
