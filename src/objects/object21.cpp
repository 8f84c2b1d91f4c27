/*
 * Carries the player between two gates by splitting detection from movement. Trigger calls only
 * raise or clear the two flags, while the repeating CheckGate reads them, moves the player and
 * lowers the flag it used. This relies on onStart having laid the trigger boxes round the gates,
 * since without a stay call no flag is ever raised.
 */
#include "objects/object21.h"

#include <algorithm>
#include <vector>

#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "game/messages.h"
#include "frame/world.h"
#include "platform/physics/box_collider2d.h"
#include "state/run_state.h"

namespace hl {

void Object21::describe(ClassBuilder<Object21>& c) {
    c.name("Object21");
    c.field("player", &Object21::player);
    c.field("gate1", &Object21::gate1);
    c.field("gate2", &Object21::gate2);
    c.field("gate1Transform", &Object21::gate1Transform);
    c.field("gate2Transform", &Object21::gate2Transform);
    c.field("playerTransform", &Object21::playerTransform);
    c.field("isOpenGate1", &Object21::isOpenGate1);
    c.field("isOpenGate2", &Object21::isOpenGate2);
    c.field("snd_gate", &Object21::snd_gate);
    c.method("CheckGate", &Object21::CheckGate);
    c.check(&Object21::checkFields);
}

void Object21::checkFields(const Object21& o, FieldProblems& out) {
    if (!o.gate1) out.add("gate1", "the pair needs both gates; gate1 is empty");
    if (!o.gate2) out.add("gate2", "the pair needs both gates; gate2 is empty");
    // Compared only when gate1 is set, so two empty fields are not also reported as the same gate.
    if (o.gate1 && o.gate1 == o.gate2) out.add("gate2", "must be another gate than gate1");
}

void Object21::onCreate() {
    // A found object replaces whatever the field held; otherwise the field stays. playerTransform
    // is copied afterwards so that it follows the result.
    if (GameObject* p = world().find(objname::Player)) player = p;
    gate1Transform = gate1;
    gate2Transform = gate2;
    playerTransform = player;
}

void Object21::onStart() {
    // Each gate gets an area of its own, wherever the level has put it: a player who walks away from a
    // gate leaves that area, and the gate forgets it before the next check.
    std::vector<BoxCollider2D*> areas;
    for (BoxCollider2D* b : gameObject().getComponents<BoxCollider2D>())
        if (b->isTrigger) areas.push_back(b);
    const Ref<GameObject>* gates[2] = {&gate1, &gate2};
    const Vec3 scale = transform().lossyScale();
    // Box sizes are local, so the world size is divided by the scale: at scale 2, the 1.0 by 1.4
    // area becomes 0.5 by 0.7. The floor of 1e-4 prevents a division by zero.
    const float sx = std::max(std::abs(scale.x), 1e-4f), sy = std::max(std::abs(scale.y), 1e-4f);
    for (size_t k = 0; k < 2 && k < areas.size(); ++k) {
        if (!*gates[k]) continue;
        const Vec3 g = (*gates[k])->transform().position();
        // The reach round the gate's pivot, and the player's height above it.
        areas[k]->offset = transform().inverseTransformPoint({g.x, g.y + kAreaRise * 0.5f});
        areas[k]->size = {2 * kReach / sx, (2 * kReach + kAreaRise) / sy};
    }
}

void Object21::onEnable() {
    invokeRepeating("CheckGate", 0, kInterval);
}

void Object21::onDisable() {
    cancelInvoke();
}

bool Object21::isPlayer(const GameObject& go) const {
    return IsPlayerOrUndead(go) && (!player || player.get() == &go);
}

void Object21::onTriggerStay(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (!isPlayer(go)) return;
    auto near = [&](const Ref<GameObject>& gate) {
        if (!gate) return false;
        const Vec3 p = go.transform().position(), g = gate->transform().position();
        const float dx = p.x - g.x, dy = p.y - g.y;
        // Squared lengths save a root: 0.3 across and 0.3 up gives 0.18, within 0.25. The box
        // corners therefore do not count.
        return dx * dx + dy * dy <= kReach * kReach;
    };
    if (near(gate1)) isOpenGate1 = true;
    if (near(gate2)) isOpenGate2 = true;
}

void Object21::onTriggerLeave(Collider2D& other) {
    if (!isPlayer(other.gameObject())) return;
    // Leaving either area clears both flags; a later stay call raises again the one that still
    // holds.
    isOpenGate1 = false;
    isOpenGate2 = false;
}

void Object21::moveTo(const GameObject& gate) {
    if (ManagerRunState::isSound) PlayEffect(snd_gate);
    GameObject* p = player.get();
    if (!p) return;
    const Vec3 g = gate.transform().position();
    // This spot lies within kReach of the gate, so a player who stays there is sent back at a
    // later check.
    p->transform().setPosition({g.x, g.y - kDrop, 0});
}

void Object21::CheckGate() {
    if (ManagerRunState::state == ManagerRunState::STATE::LOST) return;
    if (isOpenGate1 && gate2) {
        moveTo(*gate2);
        isOpenGate1 = false;
    }
    if (isOpenGate2 && gate1) {
        moveTo(*gate1);
        isOpenGate2 = false;
    }
}

}  // namespace hl
