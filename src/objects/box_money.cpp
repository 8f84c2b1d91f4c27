/*
 * Pays out a coin box once: onContactBegin does the whole payout at the first player touch and
 * stores the side, then Moving bumps the box away from that side and back.
 */
#include "objects/box_money.h"

#include "frame/contact.h"
#include "frame/world.h"
#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "objects/box_bump.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

void BoxMoney::onStart() {
    obj_position = transform().position();
}

void BoxMoney::onContactBegin(const Contact& contact) {
    if (!contact.gameObject || !IsPlayerOrUndead(*contact.gameObject) || !isFirst) return;
    if (GameObject* c = obj_collision.get()) c->setLayer(Layers::UsedObject);
    direction = box::SideOf(contact.gameObject->transform().position(), obj_position);
    if (Rigidbody2D* rb = contact.rigidbody) box::PushAway(*rb, direction);
    if (ManagerRunState::isSound) PlayEffect(snd_moneybox);
    isFirst = false;
    if (GameObject* e = expEat.get()) e->setActive(true);
    if (GameObject* m = money.get()) m->setActive(false);
    startSequence("Moving");
    ManagerRunState::PayCoins(2);
}

Sequence BoxMoney::Moving() {
    isMoving = true;
    while (isMoving) {
        // direction was fixed at the touch, so a player who moves on does not turn the bump;
        // BumpFrame answers true once home is passed and leaves m_time at 0.
        if (box::BumpFrame(transform(), obj_position, direction, m_time, world().time().deltaTime))
            isMoving = false;
        co_await nextFrame();
    }
}

}  // namespace hl
