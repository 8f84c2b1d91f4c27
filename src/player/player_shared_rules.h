#pragma once
// Rules the runner (Player) and the swimmer (PlayerWater) share word for word; each script keeps only where
// it differs (what its fall-out check sends, what else may spare the heart).

#include "frame/game_object.h"
#include "frame/sequence.h"
#include "game/tags.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_sprite.h"

namespace hl::player_rules {

/// The clip tick's first cases: timed out (stands still), arrived (walks on, facing right), hurt (sleeps),
/// dead (nothing). True when one of them took the tick.
template <class P>
bool EndOfStageClip(P& p, Rigidbody2D& rb) {
    if (p.isTimeout) {
        rb.setVelocity({0, 0});
        p.playClip(P::kTimeout);
        return true;
    }
    if (p.isArrive) {
        rb.setVelocity({0.5f, rb.velocity().y});
        p.setFacing(1);
        p.playClip(P::kWinner);
        return true;
    }
    if (p.isDamage) {
        p.playClip(P::kSleep);
        return true;
    }
    return p.crash;
}

/// What the heart-break blink changes on the runner or the swimmer.
struct HeartBreakParts {
    GameObject& body;
    bool& isDamage;
    int& heart_life;
    Ref<UISprite>& heart_sprite;
    Ref<SpriteRenderer>& player_sprite;
};

/// The heart breaks: 1.5 s of blinking, immune to harm ("UNDEAD"), asleep for the first 0.5 s. (A plain
/// function, not a template: clang 14 cannot assemble a coroutine template under the sanitizers.)
Sequence HeartBreak(HeartBreakParts p);

}  // namespace hl::player_rules
