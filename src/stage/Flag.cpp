/*
 * Turns the player's contact with the trigger into two messages, the manager's before the
 * player's, and switches the animator with visibility.
 */
#include "stage/Flag.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"

namespace hl {

void Flag::onCreate() {
    anim = gameObject().getComponent<Animator>();
}

void Flag::onBecameVisible() {
    if (anim) anim->setEnabled(true);
}

void Flag::onBecameInvisible() {
    if (anim) anim->setEnabled(false);
}

void Flag::onTriggerEnter(Collider2D& other) {
    GameObject& partner = other.gameObject();
    // A player blinking after a hit is tagged UNDEAD and must still be able to finish.
    if (!IsPlayerOrUndead(partner)) return;
    // Held as a Ref so that the second message is skipped if handling the first removed the
    // player.
    Ref<GameObject> who(partner);
    if (GameObject* gm = world().find(objname::GameManager)) {
        Log::line("ChoiceLife");
        world().sendMessage(*gm, msg::CheckChoiceLife);
    }
    if (who) world().sendMessage(*who, msg::PlayerArrive);
}

}  // namespace hl
