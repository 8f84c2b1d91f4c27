/*
 * A landing starts the DropObject sequence once; the sequence shakes the platform, makes its body
 * dynamic and finally deactivates it, unless PauseObject cuts it short.
 */
#include "objects/object13.h"

#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "frame/contact.h"
#include "game/tags.h"
#include "frame/world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/tweens.h"
#include "state/run_state.h"

namespace hl {

void Object13::onContactBegin(const Contact& contact) {
    if (!isFirst || !contact.gameObject || !IsPlayerOrUndead(*contact.gameObject)) return;
    // Compares the two pivots' heights, not the contact's direction; equal heights do not count as
    // landing.
    if (!(contact.gameObject->transform().position().y > transform().position().y)) return;
    if (ManagerRunState::isSound) PlayClipAtPoint(snd_wood, transform().position(), ManagerRunState::sfxVolume);
    if (GameObject* c = collider_obj.get()) c->setLayer(Layers::UsedObject);
    startSequence("DropObject");
    isFirst = false;
}

Sequence Object13::DropObject() {
    Tween::ShakePosition(gameObject(), {kShake, 0, 0}, kShakeTime);
    co_await wait(kHold);
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) {
        rb->setBodyType(RigidbodyType2D::Dynamic);
        rb->setGravityScale(kGravityScale);
    }
    co_await wait(kFallTime);
    gameObject().setActive(false);
    co_await nextFrame();
}

void Object13::PauseObject() {
    // The sequence must stop before the body is frozen: one still waiting in the hold would later
    // make it dynamic again, and one in the fall would deactivate the platform.
    stopSequence("DropObject");
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) {
        rb->setBodyType(RigidbodyType2D::Kinematic);
        rb->setVelocity({0, 0});
    }
}

}  // namespace hl
