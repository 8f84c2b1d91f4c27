#pragma once
// Physics2D: the physics of the running world (World::current()) under the names scripts expect.
//
//   Physics2D::setGravity({0, -4});
//   if (Physics2D::Linecast(foot1, foot2, groundMask)) grounded = true;
//   Physics2D::IgnoreLayerCollision(Layers::nameToLayer("ENEMY"), Layers::nameToLayer("ENEMY"));
//
// With no world or no PhysicsSystem in it, each call logs one error and answers as an empty world would.

#include <limits>
#include <vector>

#include "platform/physics/physics_types.h"

namespace hl {

class PhysicsSystem;

struct Physics2D {
    /// The current world's system, or nullptr (with an error logged once).
    static PhysicsSystem* system();

    static Vec2 gravity();
    static void setGravity(Vec2 g);

    static RaycastHit2D Linecast(Vec2 from, Vec2 to, LayerMask mask = LayerMask::Everything());
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                LayerMask mask = LayerMask::Everything());
    static std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to,
                                                 LayerMask mask = LayerMask::Everything());
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything());
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                  LayerMask mask = LayerMask::Everything());
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::Everything());

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SyncTransforms();
};

}  // namespace hl
