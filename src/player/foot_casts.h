#pragma once
// The ground test of the runner and the swimmer: line casts from points inside the feet to points just
// below them, against the ground layers.

#include <initializer_list>
#include <utility>

#include "frame/game_object.h"
#include "frame/ref.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"

namespace hl {

using FootCast = std::pair<const Ref<GameObject>&, const Ref<GameObject>&>;

/// True when any cast (from its first point to its second) meets a solid collider on `mask`. Casts with a
/// missing point are skipped.
inline bool FootCastsHit(std::initializer_list<FootCast> casts, LayerMask mask) {
    PhysicsSystem* physics = Physics2D::system();
    if (!physics) return false;
    // Only solid ground carries the player: coins, the camera's area and other trigger areas on a ground
    // layer must not count as a floor under the feet.
    const bool hitTriggers = physics->queriesHitTriggers;
    physics->queriesHitTriggers = false;
    bool hit = false;
    const PhysicsSystem::QueryBatch batch(*physics);  // nothing but the casts runs until it closes
    for (const auto& [from, to] : casts) {
        if (!from || !to) continue;
        const Vec3 a = from->transform().position(), b = to->transform().position();
        if (physics->Linecast({a.x, a.y}, {b.x, b.y}, mask)) {
            hit = true;
            break;
        }
    }
    physics->queriesHitTriggers = hitTriggers;
    return hit;
}

}  // namespace hl
