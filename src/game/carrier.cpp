#include "game/carrier.h"

#include <algorithm>
#include <vector>

#include "frame/behaviour.h"
#include "frame/game_object.h"
#include "frame/transform.h"
#include "game/player_contact.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {
namespace {

// Every live carrier, so that a rider let go by one can be handed to another it still stands on. A level
// has a few hundred at most, and the list is walked only when a ride ends.
std::vector<Carrier*>& Live() {
    static std::vector<Carrier*> all;
    return all;
}

void SetInterpolation(GameObject& rider, RigidbodyInterpolation2D mode) {
    if (auto* rb = rider.getComponent<Rigidbody2D>()) rb->setInterpolation(mode);
}

}  // namespace

Carrier::Carrier(Behaviour& owner) : owner_(owner) {
    Live().push_back(this);
}

Carrier::~Carrier() {
    std::erase(Live(), this);
}

bool Carrier::canCarry() const {
    return owner_.alive() && owner_.isActiveAndEnabled();
}

GameObject* Carrier::rider() const {
    return colliders_ > 0 ? rider_.get() : nullptr;
}

bool Carrier::holds(const GameObject& rider) const {
    const Transform* parent = rider.transform().parent();
    return parent && owner_.alive() && parent == &owner_.transform();
}

GameObject* Carrier::touch(GameObject& partner) {
    if (!IsPlayerOrUndead(partner)) return nullptr;
    if (rider_.get() != &partner) {
        rider_ = &partner;
        colliders_ = 0;
    }
    if (++colliders_ > 1) return nullptr;
    if (canCarry()) hold(partner);
    return &partner;
}

GameObject* Carrier::leave(GameObject& partner) {
    // The tag may have changed while it stood here (a heart broke): identity decides, not the tag.
    if (rider_.get() != &partner || colliders_ == 0) return nullptr;
    if (--colliders_ > 0) return nullptr;
    if (holds(partner)) release(partner);
    return &partner;
}

void Carrier::keep(GameObject& partner) {
    if (rider_.get() != &partner || colliders_ == 0 || !canCarry()) return;
    const Transform* parent = partner.transform().parent();
    const GameObject* home = home_.get();
    const bool ridesNothing = !parent || (home && parent == &home->transform());
    if (ridesNothing) hold(partner);
}

void Carrier::letGo() {
    if (GameObject* r = rider_.get(); r && holds(*r)) release(*r);
}

void Carrier::hold(GameObject& rider) {
    if (holds(rider)) return;
    Transform* parent = rider.transform().parent();
    // Taken over from another carrier: the way home is the one that carrier knew.
    home_ = parent ? &parent->gameObject() : nullptr;
    for (Carrier* c : Live())
        if (c != this && c->holds(rider)) home_ = c->home_;
    rider.transform().setParent(&owner_.transform());
    SetInterpolation(rider, RigidbodyInterpolation2D::None);
}

void Carrier::release(GameObject& rider) {
    for (Carrier* c : Live()) {
        if (c != this && c->rider() == &rider && c->canCarry()) {
            c->hold(rider);
            return;
        }
    }
    rider.transform().setEulerZ(0);
    GameObject* home = home_.get();
    rider.transform().setParent(home && home->activeInHierarchy() ? &home->transform() : nullptr);
    SetInterpolation(rider, RigidbodyInterpolation2D::Extrapolate);
}

}  // namespace hl
