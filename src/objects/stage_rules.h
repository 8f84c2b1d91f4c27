#pragma once
// What the traps, sequencers and blocks share: the player they react to, the kill every hazard sends, and
// the step of motions tuned per frame.

#include <cmath>

#include "game/player_contact.h"
#include "frame/game_object.h"
#include "game/messages.h"
#include "frame/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace hl::stage {

/// The frame rate the per-frame motions of the stage (a brick's pieces slowing down, a crumbling row's
/// clock, the ice pieces' spin) were tuned at. They are scaled by the frame's duration against it, so they
/// run at the same speed at any frame rate and stand still while the game is paused.
inline constexpr float kTunedFrameRate = 60;

/// `perFrame` at the tuned frame rate, for a frame that lasted `dt` seconds.
inline float PerFrame(float perFrame, float dt) {
    return perFrame * kTunedFrameRate * dt;
}

/// The physics body that moves the partner of a trigger or contact.
inline Rigidbody2D* BodyOf(Collider2D& c) {
    if (Rigidbody2D* rb = c.attachedRigidbody()) return rb;
    return c.gameObject().getComponent<Rigidbody2D>();
}

/// Kills a partner tagged "Player" (never "UNDEAD"): the player's "PlayerDead" with `bulletMode`, which
/// silences its damage sound. True when it was sent.
inline bool KillPlayer(GameObject& partner, bool bulletMode) {
    if (!IsPlayer(partner)) return false;
    partner.world().sendMessage(partner, msg::PlayerDead, bulletMode);
    return true;
}

/// The angle in 0 (inclusive) to 360 (exclusive) degrees.
inline float Degrees360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace hl::stage
