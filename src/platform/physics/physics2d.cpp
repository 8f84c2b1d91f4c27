/*
 * Forwards static physics calls to the PhysicsSystem of the current world. The system is looked up
 * again on each call, so no pointer outlives a change of world. Where there is none, queries give
 * an empty hit, an empty list or null, setters do nothing, and gravity reads as (0, -9.81).
 */
#include "platform/physics/physics2d.h"

#include "frame/log.h"
#include "frame/world.h"
#include "platform/physics/physics_system.h"

namespace hl {

PhysicsSystem* Physics2D::system() {
    World* w = World::current();
    PhysicsSystem* s = w ? w->subsystem<PhysicsSystem>() : nullptr;
    if (!s) {
        // One flag serves both messages: after the first failed lookup of either kind, later ones
        // return null silently, even if the reason has changed.
        static bool reported = false;
        if (!reported)
            Log::error(
                w ? "Physics2D: the world has no PhysicsSystem; physics calls do nothing until one is added"
                  : "Physics2D: there is no world; physics calls do nothing");
        reported = true;
    }
    return s;
}

Vec2 Physics2D::gravity() {
    PhysicsSystem* s = system();
    return s ? s->gravity() : Vec2{0, -9.81f};
}

void Physics2D::setGravity(Vec2 g) {
    if (PhysicsSystem* s = system()) s->setGravity(g);
}

RaycastHit2D Physics2D::Linecast(Vec2 from, Vec2 to, LayerMask mask) {
    PhysicsSystem* s = system();
    return s ? s->Linecast(from, to, mask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    PhysicsSystem* s = system();
    return s ? s->Raycast(origin, direction, distance, mask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 from, Vec2 to, LayerMask mask) {
    PhysicsSystem* s = system();
    return s ? s->LinecastAll(from, to, mask) : std::vector<RaycastHit2D>{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    PhysicsSystem* s = system();
    return s ? s->OverlapPoint(point, mask) : nullptr;
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    PhysicsSystem* s = system();
    return s ? s->OverlapBox(center, size, angle, mask) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    PhysicsSystem* s = system();
    return s ? s->OverlapCircle(center, radius, mask) : nullptr;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsSystem* s = system()) s->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = system();
    // Without a system no pair counts as ignored, which matches the matrix a LayerFilter starts
    // with.
    return s && s->GetIgnoreLayerCollision(a, b);
}

void Physics2D::SyncTransforms() {
    if (PhysicsSystem* s = system()) s->SyncTransforms();
}

}  // namespace hl
