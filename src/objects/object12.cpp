/*
 * A step timer walks obj_number through a fixed table of lit pairs and applies each row through
 * setSlot. An optional delay runs out first, and a pause stops both clocks.
 */
#include "objects/object12.h"

#include "frame/world.h"

namespace hl {

void Object12::describe(ClassBuilder<Object12>& c) {
    c.name("Object12");
    c.field("obj", &Object12::obj);
    c.field("index", &Object12::index);
    c.field("i", &Object12::i);
    c.field("obj_number", &Object12::obj_number);
    c.field("i_time", &Object12::i_time);
    c.field("obj_time", &Object12::obj_time);
    c.field("delay_mode", &Object12::delay_mode);
    c.field("delay_time", &Object12::delay_time);
    c.field("d_time", &Object12::d_time);
    c.field("isPaused", &Object12::isPaused);
    c.method(msg::PauseObject, &Object12::PauseObject);
    c.check(&Object12::checkFields);
}

void Object12::checkFields(const Object12& o, FieldProblems& out) {
    if (o.index < 1)
        out.add("index", "must be 1 or more steps (4 for the plain round), found " + std::to_string(o.index));
    if (!(o.obj_time > 0)) out.add("obj_time", "must be more than 0 seconds a step");
    if (o.obj.size() < size_t(kSlots)) out.add("obj", "needs 4 slots, has " + std::to_string(o.obj.size()));
}

// Slots out of range or empty are passed over, so callers need no checks of their own.
void Object12::setSlot(int slot, bool on) {
    if (slot >= 0 && slot < int(obj.size()))
        if (GameObject* go = obj[size_t(slot)].get()) go->setActive(on);
}

void Object12::onCreate() {
    // index may be longer than the list, hence the second bound.
    for (i = 0; i < index && i < int(obj.size()); ++i) setSlot(i, true);
}

void Object12::onFrame() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    if (delay_mode) {
        // Counted in the frame's own time, so that the delay lasts as long at any frame rate.
        d_time += dt;
        if (d_time > delay_time) delay_mode = false;
        return;
    }
    i_time += dt;
    if (i_time <= obj_time) return;
    static constexpr bool kLit[4][4] = {
        {true, true, false, false}, {false, true, true, false}, {false, false, true, true}, {true, false, false, true}};
    const int n = obj_number;
    // Only steps 0 to 3 have a row in the table; a later step changes no slot but still uses up
    // its time.
    if (n >= 0 && n < 4)
        for (int s = 0; s < kSlots; ++s) setSlot(s, kLit[n][s]);
    i_time = 0;
    // With index 6 the steps run 0 to 5 and wrap to 0, so the pair 3-0 set by step 3 stays lit for
    // three steps.
    obj_number = n + 1 >= index ? 0 : n + 1;
}

}  // namespace hl
