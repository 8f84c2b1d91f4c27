/*
 * Reacts to the player touching this object, by solid contact or inside a trigger area. Each
 * callback first passes the other object through playerIn, which filters out everything else and
 * fills in the player links if creation came too early for them. Begin and enter start the sound,
 * end and leave stop it, and the stay callbacks apply forces for as long as the touch lasts.
 * Riding is handed to carry_, which must hear of both the touch and the parting.
 */
#include "player/player_control.h"

#include "frame/world.h"
#include "game/messages.h"
#include "game/player_contact.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

void PlayerControl::describe(ClassBuilder<PlayerControl>& c) {
    c.name("PlayerControl");
    c.field("isLeft", &PlayerControl::isLeft);
    c.field("isRight", &PlayerControl::isRight);
    c.field("isParent", &PlayerControl::isParent);
    c.field("isWaterUp", &PlayerControl::isWaterUp);
    c.field("isWaterDown", &PlayerControl::isWaterDown);
    c.field("player", &PlayerControl::player);
    c.field("prevTransform", &PlayerControl::prevTransform);
    c.field("playerTransform", &PlayerControl::playerTransform);
    c.field("myTransform", &PlayerControl::myTransform);
    c.field("snd_obj", &PlayerControl::snd_obj);
    c.method(msg::PauseObject, &PlayerControl::PauseObject);
}

void PlayerControl::onCreate() {
    myTransform = &gameObject();
    player = world().find(objname::Player);
    if (GameObject* p = player.get()) {
        playerTransform = p;
        Transform* parent = p->transform().parent();
        // Null here means that the player stood at the top of the scene, without a parent.
        prevTransform = parent ? &parent->gameObject() : nullptr;
    }
}

GameObject* PlayerControl::playerIn(GameObject& other) {
    if (!IsPlayerOrUndead(other)) return nullptr;
    if (!playerTransform) {
        // The level's objects can come to life before its frame brings the player in.
        playerTransform = player = &other;
        Transform* parent = other.transform().parent();
        prevTransform = parent ? &parent->gameObject() : nullptr;
    }
    return &other;
}

void PlayerControl::startSound() {
    if (!ManagerRunState::isSound) return;
    if (AudioSource* s = snd_obj.get()) {
        // The volume is taken at each start, so a changed setting is heard from the next touch on.
        s->setVolume(ManagerRunState::sfxVolume);
        s->Play();
    }
}

void PlayerControl::stopSound() {
    if (!ManagerRunState::isSound) return;
    if (AudioSource* s = snd_obj.get()) s->Stop();
}

void PlayerControl::onContactBegin(const Contact& c) {
    GameObject* p = playerIn(*c.gameObject);
    if (!p) return;
    startSound();
    if (isParent) carry_.touch(*p);
}

void PlayerControl::onDisable() {
    // The rider is a child of this object, so it has to be released before it goes off along with
    // its carrier.
    carry_.letGo();
}

void PlayerControl::onContactEnd(const Contact& c) {
    // The rider may have gone blinking since it landed, so the carrier goes by identity, not the tag.
    if (isParent) carry_.leave(*c.gameObject);
    if (playerIn(*c.gameObject)) stopSound();
}

void PlayerControl::onContactStay(const Contact& c) {
    GameObject* p = playerIn(*c.gameObject);
    if (!p) return;
    // isLeft wins when both flags are set; with neither, the push is 0 and the body is left alone.
    const float push = isLeft ? -kConveyorPush : isRight ? kConveyorPush : 0.0f;
    if (push == 0) return;
    if (auto* rb = p->getComponent<Rigidbody2D>()) {
        const float vx = rb->velocity().x;
        // The limit holds in both directions: on a right-hand belt a player at 1.6 gets the push,
        // but one at 1.7 or at -1.8 gets none.
        if (-kConveyorTopSpeed < vx && vx < kConveyorTopSpeed) rb->AddForce({push, 0});
    }
}

void PlayerControl::onTriggerEnter(Collider2D& other) {
    if (playerIn(other.gameObject())) startSound();
}

void PlayerControl::onTriggerLeave(Collider2D& other) {
    if (playerIn(other.gameObject())) stopSound();
}

void PlayerControl::onTriggerStay(Collider2D& other) {
    GameObject* p = playerIn(other.gameObject());
    if (!p) return;
    auto* rb = p->getComponent<Rigidbody2D>();
    if (!rb) return;
    // isWaterUp takes precedence even while its speed limit withholds the lift, so an area with
    // both flags set never pulls down.
    if (isWaterUp) {
        if (rb->velocity().y < kLiftTopSpeed) rb->AddForce({0, kLift});
    } else if (isWaterDown) {
        rb->AddForce({0, -kSink});
    }
}

void PlayerControl::PauseObject() {
    // Unlike stopSound, this stops the source whatever isSound says.
    if (AudioSource* s = snd_obj.get()) s->Stop();
}

}  // namespace hl
