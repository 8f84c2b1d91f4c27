/*
 * Takes an ice block from whole to cracked to shattered as the player touches it. onContactBegin
 * counts the touches and makes both changes, and at the second it hands over to Moving, which
 * carries the pieces frame by frame and finally switches the whole block off. touchCount holds the
 * state: 0 whole, 1 cracked, 2 shattering.
 */
#include "objects/box_ice.h"

#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "frame/contact.h"
#include "game/tags.h"
#include "frame/world.h"
#include "objects/box_bump.h"
#include "objects/shatter.h"
#include "objects/stage_rules.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "state/run_state.h"

namespace hl {

void BoxIce::describe(ClassBuilder<BoxIce>& c) {
    c.name("BoxIce");
    c.field("snd_ice", &BoxIce::snd_ice);
    c.field("ice_sprite", &BoxIce::ice_sprite);
    c.field("brick", &BoxIce::brick);
    c.field("isMoving", &BoxIce::isMoving);
    c.field("m_time", &BoxIce::m_time);
    c.field("y_speed", &BoxIce::y_speed);
    c.field("i", &BoxIce::i);
    c.field("touchCount", &BoxIce::touchCount);
    c.field("obj_position", &BoxIce::obj_position);
    c.method("Moving", &BoxIce::Moving);
    c.check(&BoxIce::checkFields);
}

// Slots past the fourth are not counted, since the shatter uses just the first four; three filled
// slots report "has 3".
void BoxIce::checkFields(const BoxIce& b, FieldProblems& out) {
    int filled = 0;
    for (size_t k = 0; k < 4 && k < b.brick.size(); ++k) filled += b.brick[k] ? 1 : 0;
    if (filled < 4) out.add("brick", "needs 4 pieces in slots 0 to 3, has " + std::to_string(filled));
}

void BoxIce::onCreate() {
    ice_sprite = gameObject().getComponent<SpriteRenderer>();
}

void BoxIce::onStart() {
    obj_position = transform().position();
}

void BoxIce::onContactBegin(const Contact& contact) {
    if (!contact.gameObject || !IsPlayerOrUndead(*contact.gameObject)) return;
    // Recorded before the touchCount test, so a begin is still paired with the leave in
    // onContactEnd once the block is shattering.
    if (!touches_.enter(*contact.gameObject)) return;
    if (touchCount >= 2) return;  // shattering: a contact reported as the collider goes changes nothing
    // SideOf tests height first: a player 0.2 above and 0.8 to the right counts as above and is
    // thrown up at 3.
    if (Rigidbody2D* rb = contact.rigidbody)
        box::PushAway(*rb, box::SideOf(contact.gameObject->transform().position(), obj_position));
    if (ManagerRunState::isSound) PlayEffect(snd_ice);
    ++touchCount;
    if (touchCount == 1) {
        if (SpriteRenderer* r = ice_sprite.get()) r->sprite = kCracked;
        return;
    }
    // The block object must stay active to run Moving, so its solid colliders and its sprite are
    // switched off one by one instead.
    for (BoxCollider2D* box : gameObject().getComponents<BoxCollider2D>())
        if (!box->isTrigger) box->setEnabled(false);
    if (SpriteRenderer* r = ice_sprite.get()) r->setEnabled(false);
    for (size_t k = 0; k < 4 && k < brick.size(); ++k)
        if (GameObject* piece = brick[k].get()) piece->setActive(true);
    startSequence("Moving");
}

void BoxIce::onContactEnd(const Contact& contact) {
    if (contact.gameObject) touches_.leave(*contact.gameObject);
}

Sequence BoxIce::Moving() {
    gameObject().setTag(tag::Untagged);
    gameObject().setLayer(Layers::Default);
    isMoving = true;
    while (isMoving) {
        const float dt = world().time().deltaTime;
        const bool done = shatter::Frame(brick, 4, y_speed, m_time, dt);
        const float spin = stage::PerFrame(kSpinPerFrame, dt);
        for (size_t k = 0; k < 4 && k < brick.size(); ++k)
            if (GameObject* piece = brick[k].get(); piece && piece->transform().childCount() > 0) {
                // The turn goes to the piece's first child, which leaves the piece's own rotation
                // alone.
                Transform& art = *piece->transform().child(0);
                art.setLocalEulerZ(art.localEulerZ() + spin);
            }
        if (done) {
            isMoving = false;
            gameObject().setActive(false);
            co_return;
        }
        co_await nextFrame();
    }
}

}  // namespace hl
