#pragma once
// Which colliders touch, and the hooks that tell scripts so.
//
// Box2D reports contacts per fixture (an edge chain has one per segment) and may begin or end them while we
// rebuild a shape; scripts want one story per pair of colliders. So Box2D's begin/end only update the list of
// touching Box2D contacts of each collider pair (nothing else happens inside its callbacks), our own overlap
// test adds the sensor pairs Box2D never pairs (neither body dynamic), and after each step the difference
// between what scripts were told and what touches now becomes the hooks: ends first, then begins, then stays.
//
// Rules scripts can rely on (docs/physics.md says the same for script authors):
// - Every begin/enter a script received is followed by exactly one end/leave, unless its own object goes
// away.
// - A begin or stay is delivered only while both colliders are in the simulation. When one leaves it
// (switched
//   off, deactivated, destroyed, body not simulated), the sides that were told get their end/leave at the
//   next flush: the end of the hook batch it happened in, or the end of the frame. A partner destroyed in an
//   earlier frame may be released already, so such an end is dropped rather than handed a dangling partner.
// - Pairs are delivered in the order they first touched, to collider A's scripts and then B's.

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frame/contact.h"
#include "frame/ref.h"

class b2Contact;

namespace hl {

class Collider2D;
class World;

class ContactTracker : public b2ContactListener {
  public:
    // Box2D callbacks: they only record.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// Our own overlap pass: clear the marks of the last step, then mark each sensor pair found now.
    void beginOverlapPass();
    void markOverlap(Collider2D& a, Collider2D& b);

    /// A collider left the simulation: its pairs end at the next flush.
    void closeCollider(const Collider2D& c, uint64_t frame);

    /// After a step: ends, begins and stays. Between steps (withStep false): only the ends of closed pairs.
    void flush(World& world, bool withStep);
    /// A scene was unloaded: pairs with a released collider are dropped unheard.
    void dropDeadPairs();
    void clear();

    bool touching(const Collider2D& a, const Collider2D& b) const;
    size_t pairCount() const { return order_.size(); }

  private:
    struct Pair {
        Collider2D* a = nullptr;  // identities; dereferenced only while alive (or closed this frame)
        Collider2D* b = nullptr;
        Ref<Collider2D> refA, refB;
        std::vector<b2Contact*> contacts;  // Box2D contacts of the two colliders, touching now
        bool overlap = false;              // found by our own sensor pass this step
        bool closing = false;              // one collider left the simulation
        uint64_t closedFrame = 0;
        bool reported = false;  // a begin was delivered and its end not yet
        bool trigger = false;   // the kind of touch reported
        bool told[2] = {false, false};
        // Per side, the number of its object's components when none of them heard this kind of stay (0: not
        // known). Components are only ever added, and a hook a class leaves alone stays alone, so the answer
        // holds while the count does; a begin (a new kind of touch) forgets it.
        size_t quietAt[2] = {0, 0};
        bool touchingNow() const { return !closing && (!contacts.empty() || overlap); }
    };
    struct Key {
        const void* a;
        const void* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
    static Key keyOf(const Collider2D* a, const Collider2D* b) { return a < b ? Key{a, b} : Key{b, a}; }
    Pair& pairFor(Collider2D& a, Collider2D& b);
    Pair* find(const Collider2D* a, const Collider2D* b) const;

    enum class Event { Begin, Stay, End };
    void deliver(World& world, Pair& p, Event e);
    void deliverSide(World& world, Pair& p, int side, Event e);
    void compact();

    std::unordered_map<Key, Pair*, KeyHash> index_;
    std::vector<std::unique_ptr<Pair>> order_;
    std::vector<Pair*> ends_, begins_, stays_;  // one flush's lists
    size_t closing_ = 0;
    bool delivering_ = false;
    Contact scratch_;
};

}  // namespace hl
