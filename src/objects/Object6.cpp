/*
 * Turns an object about z, either round and round or swinging between limits. onFrame reads the
 * angle, lets the mode flip rotate_direction, then applies the turn. With player_ride_mode the
 * contact handlers run the carrier and hold the rider upright; without it a contact only makes a
 * sound. The trigger matters only in stage8_fire2_mode, where it reports the player dead.
 */
#include "objects/Object6.h"

#include <cmath>

#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"

namespace hl {

void Object6::describe(ClassBuilder<Object6>& c) {
    c.name("Object6");
    DescribeCarrierFields(c, "MyTransform");
    c.field("rotate_velocity", &Object6::rotate_velocity);
    c.field("rotate_direction", &Object6::rotate_direction);
    c.field("half_mode", &Object6::half_mode);
    c.field("stage8_fire2_mode", &Object6::stage8_fire2_mode);
    c.field("exp", &Object6::exp);
    c.field("player_ride_mode", &Object6::player_ride_mode);
    c.field("isCat", &Object6::isCat);
    c.field("anim", &Object6::anim);
    c.field("snd_obj2", &Object6::snd_obj2);
    c.method(msg::PauseEnemy, &Object6::PauseEnemy);
}

void Object6::onCreate() {
    if (isCat && !anim) anim = gameObject().getComponentInChildren<Animator>(true);
    if (stage8_fire2_mode)
        if (EffectControl* e = exp.get()) ObjectPoolExtensions::CreatePool(*e);
    find(*this);
}

float Object6::angle() const {
    // fmod keeps the sign of its input, so -30 stays -30 and the added 360 makes it 330. The
    // limits in onFrame rely on an angle that is not negative.
    float a = std::fmod(transform().eulerZ(), 360.0f);
    return a < 0 ? a + 360.0f : a;
}

void Object6::onFrame() {
    if (isPaused) return;
    const float a = angle();
    // Between 140 and 220 the direction is kept, which carries the swing across that arc until it
    // passes one end. half_mode wins if both modes are set.
    if (half_mode) {
        if (a < 140) rotate_direction = 1;
        if (a > 220) rotate_direction = -1;
    } else if (stage8_fire2_mode) {
        // It turns back once past 90 degrees either way. Taking the whole far half (not only the ten degrees
        // after each end) keeps a fast bar or a long frame from stepping over the end and spinning round.
        if (a > 90 && a < 180)
            rotate_direction = -1;
        else if (a >= 180 && a < 270)
            rotate_direction = 1;
    }
    transform().setLocalEulerZ(transform().localEulerZ() +
                               rotate_velocity * float(rotate_direction) * FrameSeconds(*this));
}

void Object6::onDisable() {
    carry_.letGo();
}

void Object6::onContactBegin(const Contact& c) {
    if (!IsPlayerOrUndead(*c.gameObject)) return;
    // Without riding, nothing is handed to the carrier, and a body that passes only the wider test
    // above makes no sound.
    if (!player_ride_mode) {
        if (IsPlayer(*c.gameObject)) soundEffect(snd_obj2);
        return;
    }
    if (GameObject* rider = carry_.touch(*c.gameObject)) {
        soundEffect(snd_obj2);
        rider->transform().setEulerZ(0);
    }
}

void Object6::onContactStay(const Contact& c) {
    if (!player_ride_mode) return;
    GameObject& partner = *c.gameObject;
    if (carry_.rider() != &partner) return;
    // The wheel turns, its rider stays upright.
    partner.transform().setEulerZ(0);
    carry_.keep(partner);
}

void Object6::onContactEnd(const Contact& c) {
    if (player_ride_mode) carry_.leave(*c.gameObject);
}

void Object6::onTriggerEnter(Collider2D& other) {
    if (!stage8_fire2_mode) return;
    GameObject& go = other.gameObject();
    if (!IsPlayer(go)) return;
    // Without exp only the effect is left out; the message is still sent.
    if (EffectControl* e = exp.get()) ObjectPoolExtensions::Spawn(*e, go.transform().position());
    world().sendMessage(go, msg::PlayerDead, true);
}

void Object6::PauseEnemy() {
    isPaused = true;
    if (isCat)
        if (Animator* a = anim.get()) a->Stop();
}

}  // namespace hl
