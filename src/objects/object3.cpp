/*
 * Steps through a row of slots on a frame clock, hiding the current object and showing the next,
 * with a sound if the player is in the trigger area. The first step is also the first time a slot
 * is switched, so what shows before it is up to the level.
 */
#include "objects/object3.h"

#include "game/sound_effects.h"
#include "frame/world.h"
#include "platform/physics/collider2d.h"
#include "state/run_state.h"

namespace hl {

void Object3::describe(ClassBuilder<Object3>& c) {
    c.name("Object3");
    c.field("obj", &Object3::obj);
    c.field("index", &Object3::index);
    c.field("c_time", &Object3::c_time);
    c.field("delay_time", &Object3::delay_time);
    c.field("d_time", &Object3::d_time);
    c.field("isSoundOn", &Object3::isSoundOn);
    c.field("snd_obj", &Object3::snd_obj);
    c.field("isPaused", &Object3::isPaused);
    c.method(msg::PauseObject, &Object3::PauseObject);
    c.check(&Object3::checkFields);
}

void Object3::checkFields(const Object3& o, FieldProblems& out) {
    if (o.index < 0 || o.index >= kSlots)
        out.add("index", "must be 0 to 4 (the object shown first), found " + std::to_string(o.index));
    if (o.obj.size() < size_t(kSlots))
        out.add("obj", "needs 5 slots, has " + std::to_string(o.obj.size()));
}

void Object3::setSlot(int slot, bool on) {
    // An empty slot is a gap in the rhythm: nothing shows for that second.
    if (slot >= 0 && slot < int(obj.size()))
        if (GameObject* go = obj[size_t(slot)].get()) go->setActive(on);
}

void Object3::onFrame() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    d_time += dt;
    // d_time is never reset, so the delay is waited out once, not every round.
    if (d_time <= delay_time) return;
    c_time += dt;
    if (c_time <= kStep) return;
    if (isSoundOn && ManagerRunState::isSound) PlayEffect(snd_obj);
    setSlot(index, false);
    // Slot 4 wraps to 0, and so does a negative index; setSlot has already ignored a slot out of
    // range.
    if (index > kSlots - 2 || index < 0) {
        setSlot(0, true);
        index = 0;
    } else {
        setSlot(index + 1, true);
        ++index;
    }
    // The surplus is dropped: with frames of 0.3 s the step comes at 1.2 s and counting restarts
    // at 0.
    c_time = 0;
}

void Object3::onTriggerEnter(Collider2D& other) {
    if (IsPlayerOrUndead(other.gameObject()) && touches_.enter(other.gameObject())) isSoundOn = true;
}

void Object3::onTriggerLeave(Collider2D& other) {
    if (touches_.leave(other.gameObject()) && IsPlayerOrUndead(other.gameObject())) isSoundOn = false;
}

}  // namespace hl
