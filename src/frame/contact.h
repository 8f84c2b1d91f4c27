#pragma once
// What a contact hook receives. The physics layer fills it after the step; the partner is read from it.

#include <vector>

#include "frame/math.h"

namespace hl {

class GameObject;
class Collider2D;
class Rigidbody2D;

struct Contact {
    Collider2D* collider = nullptr;       ///< the partner's collider
    Collider2D* otherCollider = nullptr;  ///< this object's own collider
    GameObject* gameObject = nullptr;     ///< the partner's scene object
    Rigidbody2D* rigidbody = nullptr;     ///< the partner's body, when it has one
    Vec2 normal;                          ///< from this object toward the partner
    std::vector<Vec2> points;             ///< world points of contact (up to two)
    Vec2 relativeVelocity;                ///< partner's velocity minus this object's
};

}  // namespace hl
