#pragma once
// Rules the runner (Player) and the swimmer (PlayerWater) share word for word; each script keeps only where
// it differs (what its fall-out check sends). Their heart-break blinks stay in each script's own sequence:
// clang 14 cannot assemble that coroutine, shared, under the sanitizers' and the fuzzer's instrumentation.

#include "frame/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {
class UISprite;
}

namespace hl::player_rules {

/// Hearts at the start of a level: one, and the assist's extra ones when it is on.
int StartingHearts();
/// The HUD heart for `hearts` left: a whole heart while one is left, with the count beside it when there is
/// more than one (the extra hearts of the assist); nothing once the last has broken.
void ShowHearts(UISprite* heart, int hearts);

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

}  // namespace hl::player_rules
