#include "objects/object8.h"

#include <algorithm>

#include "frame/world.h"

namespace hl {

void Object8::describe(ClassBuilder<Object8>& c) {
    c.name("Object8");
    c.field("obj", &Object8::obj);
    c.field("index", &Object8::index);
    c.field("i", &Object8::i);
    c.field("obj_number", &Object8::obj_number);
    c.field("obj_time", &Object8::obj_time);
    c.field("i_time", &Object8::i_time);
    c.field("delay_mode", &Object8::delay_mode);
    c.field("delay_time", &Object8::delay_time);
    c.field("d_time", &Object8::d_time);
    c.field("isPaused", &Object8::isPaused);
    c.method(msg::PauseObject, &Object8::PauseObject);
    c.check(&Object8::checkFields);
}

void Object8::checkFields(const Object8& o, FieldProblems& out) {
    if (o.index < kWindow || o.index > int(o.obj.size()))
        out.add("index", "must be " + std::to_string(kWindow) + " to " + std::to_string(o.obj.size()) +
                                    " (a window of five travels round the ring), found " +
                                    std::to_string(o.index));
    // A step each frame would race the window round faster than anyone can read it.
    if (!(o.obj_time > 0)) out.add("obj_time", "must be more than 0 seconds a step");
}

int Object8::ringSize() const {
    return std::clamp(index, 0, int(obj.size()));
}

void Object8::setSlot(int slot, bool on) {
    if (slot >= 0 && slot < int(obj.size()))
        if (GameObject* go = obj[size_t(slot)].get()) go->setActive(on);
}

void Object8::onCreate() {
    // Objects of the template beyond the ring take no part in it.
    for (i = 0; i < int(obj.size()); ++i) setSlot(i, false);
    for (i = 0; i < kWindow && i < ringSize(); ++i) setSlot(i, true);
}

void Object8::onFrame() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    if (delay_mode) {
        d_time += dt;
        if (d_time > delay_time) delay_mode = false;
        return;
    }
    i_time += dt;
    if (i_time <= obj_time) return;
    const int n = obj_number, size = ringSize();
    if (size > 0) {
        // The window moves from slots n-1 .. n+3 to n .. n+4, round the ring.
        setSlot((n - 1 + size) % size, false);
        setSlot((n + kWindow - 1) % size, true);
    }
    i_time = 0;
    obj_number = n + 1 >= size ? 0 : n + 1;
}

}  // namespace hl
