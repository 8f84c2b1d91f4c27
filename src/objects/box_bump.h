#pragma once
// What the boxes share: which side the player came from, the push that sends the player off that side, and
// one frame of the bump.

#include "frame/math.h"
#include "frame/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace hl::box {

/// Side of the player relative to the box's home, with a margin of 0.1 units: 1 above, 2 below, 3 right,
/// 4 left, 0 none (both offsets within the margin).
inline int SideOf(Vec3 player, Vec3 home) {
    if (player.y > home.y + 0.1f) return 1;
    if (player.y < home.y - 0.1f) return 2;
    if (player.x > home.x + 0.1f) return 3;
    if (player.x < home.x - 0.1f) return 4;
    return 0;
}

/// Sends the toucher off the box's side it came from: up at 3 from above, down at 1 from below, sideways at 1
/// from the right or left (the other axis kept). Side 0 leaves it as it is.
inline void PushAway(Rigidbody2D& rb, int side) {
    const Vec2 v = rb.velocity();
    switch (side) {
        case 1:
            rb.setVelocity({v.x, 3});
            break;
        case 2:
            rb.setVelocity({v.x, -1});
            break;
        case 3:
            rb.setVelocity({1, v.y});
            break;
        case 4:
            rb.setVelocity({-1, v.y});
            break;
        default:
            break;
    }
}

/// One frame of the bump: away from the player's side at 1 unit per second while m_time < 0.1, then back.
/// Passing home on the way back snaps the box to home on that axis (the other kept, depth 0), resets m_time
/// and answers true. Side 0 does not move.
inline bool BumpFrame(Transform& t, Vec3 home, int side, float& m_time, float dt) {
    if (side < 1 || side > 4) return false;
    m_time += dt;
    const bool out = m_time < 0.1f;
    Vec3 p = t.position();
    bool home_reached = false;
    switch (side) {
        case 1:  // from above: down, then up
            p.y += out ? -dt : dt;
            home_reached = !out && p.y > home.y;
            if (home_reached) p.y = home.y;
            break;
        case 2:  // from below: up, then down
            p.y += out ? dt : -dt;
            home_reached = !out && p.y < home.y;
            if (home_reached) p.y = home.y;
            break;
        case 3:  // from the right: left, then right
            p.x += out ? -dt : dt;
            home_reached = !out && p.x > home.x;
            if (home_reached) p.x = home.x;
            break;
        case 4:  // from the left: right, then left
            p.x += out ? dt : -dt;
            home_reached = !out && p.x < home.x;
            if (home_reached) p.x = home.x;
            break;
    }
    if (home_reached) {
        p.z = 0;
        m_time = 0;
    }
    t.setPosition(p);
    return home_reached;
}

}  // namespace hl::box
