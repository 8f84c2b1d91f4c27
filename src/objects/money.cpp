/*
 * Creation readies the effect pool and switches the animator off, the visibility callbacks toggle
 * it from then on, and a player's touch pays out and then gives the coin up.
 */
#include "objects/money.h"

#include "frame/log.h"
#include "game/object_pool.h"
#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "platform/physics/collider2d.h"
#include "state/run_state.h"

namespace hl {

void Money::onCreate() {
    if (exp) ObjectPoolExtensions::CreatePool(*exp);
    if (!animator) {
        Log::error("Coin - Assign animator in the inspector before proceeding.");
        setEnabled(false);
        return;
    }
    // Starts switched off; onBecameVisible turns it on.
    animator->setEnabled(false);
}

void Money::onBecameVisible() {
    if (Animator* a = animator.get(); a && !a->enabled()) a->setEnabled(true);
}

void Money::onBecameInvisible() {
    if (Animator* a = animator.get(); a && a->enabled()) a->setEnabled(false);
}

void Money::onTriggerEnter(Collider2D& other) {
    if (!IsPlayerOrUndead(other.gameObject())) return;
    if (ManagerRunState::state == ManagerRunState::STATE::LOST) return;
    if (ManagerRunState::isSound) PlayEffect(snd_money);
    if (exp) ObjectPoolExtensions::Spawn(*exp, transform().position());
    ManagerRunState::PayCoins(1);
    // Recycling comes last, because the steps before it still read this coin's own fields and
    // position.
    ObjectPoolExtensions::Recycle(*this);
}

}  // namespace hl
