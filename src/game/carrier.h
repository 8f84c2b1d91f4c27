#pragma once
// The one rule by which anything carries the runner: moving platforms, lifts, wheels, conveyors, and the
// enemies that give rides. A carrier script owns a Carrier and hands it its contacts with the player; the
// Carrier decides who rides what.
//
//   - The runner ("Player" or blinking "UNDEAD") rides what it touches: it becomes a child of the carrier,
//     so the carrier's motion takes it along (see docs/physics.md, the carry rule).
//   - Stepping from one carrier onto the next keeps the ride: the newer carrier takes it over, and the one
//     left behind lets go only of a rider it still holds.
//   - When the last of the runner's colliders leaves the carrier that holds it, the runner rides another
//     carrier it still touches, or goes back to the parent it had before its first ride, upright.
//   - A carrier that is switched off or destroyed lets its rider go first (call letGo() from onDisable), so
//     the runner is never switched off or destroyed with it.

#include "frame/ref.h"

namespace hl {

class Behaviour;
class GameObject;

class Carrier {
  public:
    explicit Carrier(Behaviour& owner);
    ~Carrier();
    Carrier(const Carrier&) = delete;
    Carrier& operator=(const Carrier&) = delete;

    /// A collider of `partner` began touching the carrier. The rider on the first of its colliders (the
    /// moment for a landing sound), nullptr for anything else or a further collider.
    GameObject* touch(GameObject& partner);
    /// A collider of `partner` stopped touching. The rider once the last of its colliders has left (and the
    /// carrier has let go of it), nullptr otherwise.
    GameObject* leave(GameObject& partner);
    /// A contact that continues: takes the rider back when it touches this carrier and rides nothing.
    void keep(GameObject& partner);
    /// Lets go of the rider it holds, if any (switched off, destroyed, about to jump elsewhere).
    void letGo();

    /// The runner touching this carrier now, or nullptr.
    GameObject* rider() const;
    bool holds(const GameObject& rider) const;

  private:
    void hold(GameObject& rider);
    void release(GameObject& rider);
    bool canCarry() const;

    Behaviour& owner_;
    Ref<GameObject> rider_;
    int colliders_ = 0;     // colliders of the rider touching this carrier
    Ref<GameObject> home_;  // the rider's parent before its first ride (none at the top level)
};

}  // namespace hl
