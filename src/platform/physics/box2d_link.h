#pragma once
// How Box2D objects point back at ours: a fixture's user data is its Collider2D, a body's is its Rigidbody2D
// (zero for the static body a lone collider stands on). Internal to the physics layer.

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include <cstdint>

#include "frame/math.h"
#include "platform/physics/physics_types.h"

namespace hl {
class Collider2D;
class Rigidbody2D;
}  // namespace hl

namespace hl::physics {

inline Collider2D* colliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}
inline Rigidbody2D* rigidbodyOf(b2Body* b) {
    return b ? reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer) : nullptr;
}
inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

inline b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

constexpr float kRadToDeg = 180.0f / kPi;

}  // namespace hl::physics
