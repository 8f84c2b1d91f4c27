/*
 * Rolls a log under its rider by splitting the work between two callbacks. onContactStay picks the
 * signed speed from the rider's side and the log's distance from ori_position, and onFrame applies
 * it. Only the carrier's current rider steers, and its leaving sets the speed to 0.
 */
#include "objects/Object15.h"

#include "frame/world.h"
#include "game/messages.h"
#include "state/run_state.h"

namespace hl {

void Object15::describe(ClassBuilder<Object15>& c) {
    c.name("Object15");
    DescribeCarrierFields(c);
    c.field("speed", &Object15::speed);
    c.field("high_bound", &Object15::high_bound);
    c.field("low_bound", &Object15::low_bound);
    c.field("ori_position", &Object15::ori_position);
    c.field("anim", &Object15::anim);
    c.field("snd_obj", &Object15::snd_obj);
    c.method(msg::PauseObject, &Object15::PauseObject);
    c.check([](const Object15& o, FieldProblems& p) {
        if (o.high_bound < 0) p.add("high_bound", "the reach right of the start cannot be negative");
        if (o.low_bound < 0) p.add("low_bound", "the reach left of the start cannot be negative");
    });
}

void Object15::onCreate() {
    if (!anim) anim = gameObject().getComponentInChildren<Animator>(true);
    find(*this);
}

void Object15::onStart() {
    const Vec3 p = transform().position();
    ori_position = {p.x, p.y};
}

void Object15::onFrame() {
    if (isPaused || speed == 0) return;
    transform().translate({speed * FrameSeconds(*this), 0, 0});
}

void Object15::onDisable() {
    carry_.letGo();
    if (AudioSource* s = snd_obj.get()) s->Stop();
}

void Object15::onContactBegin(const Contact& c) {
    if (!carry_.touch(*c.gameObject)) return;
    if (AudioSource* s = snd_obj.get(); s && ManagerRunState::isSound) {
        s->setVolume(ManagerRunState::sfxVolume);
        s->Play();
    }
}

void Object15::onContactStay(const Contact& c) {
    GameObject& partner = *c.gameObject;
    if (carry_.rider() != &partner || isPaused) return;
    // Starts the sound again if it has run out. The pause test above keeps this from restarting
    // what PauseObject stopped.
    if (AudioSource* s = snd_obj.get(); s && ManagerRunState::isSound && !s->isPlaying()) s->Play();
    carry_.keep(partner);
    if (Animator* a = anim.get()) a->Play(kRollClip);
    const float x = transform().position().x;
    // Only the limit on the rider's side is tested, so a log at its right end can still roll back
    // left. Placed at x 2 with high_bound 0.5, it rolls right while x is below 2.5. A rider
    // exactly at the centre counts as standing on the left.
    if (partner.transform().position().x > x)
        speed = x < ori_position.x + high_bound ? kRoll : 0;
    else
        speed = x > ori_position.x - low_bound ? -kRoll : 0;
}

void Object15::onContactEnd(const Contact& c) {
    // Another body leaving must not stop the log under its rider.
    if (!carry_.leave(*c.gameObject)) return;
    if (AudioSource* s = snd_obj.get(); s && ManagerRunState::isSound) s->Stop();
    if (Animator* a = anim.get(); a && !isPaused) a->Play(kIdleClip);
    speed = 0;
}

void Object15::PauseObject() {
    isPaused = true;
    if (Animator* a = anim.get()) a->Stop();
    if (AudioSource* s = snd_obj.get()) s->Stop();
}

}  // namespace hl
