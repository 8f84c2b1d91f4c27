/*
 * Forwards the start and end of a hold on the control to four lists of bindings.
 */
#include "platform/ui/event_trigger.h"

#include "frame/world.h"

namespace hl {

void EventTrigger::describe(ClassBuilder<EventTrigger>& c) {
    c.name("EventTrigger");
    c.field("onPress", &EventTrigger::onPress);
    c.field("onRelease", &EventTrigger::onRelease);
    c.field("onDragOver", &EventTrigger::onDragOver);
    c.field("onDragOut", &EventTrigger::onDragOut);
    describeControl(c);
}

void EventTrigger::onHoldBegin(HoldStart how) {
    (how == HoldStart::Press ? onPress : onDragOver).fire(world());
}

// Only DragOut is told apart; any other way a hold ends fires onRelease.
void EventTrigger::onHoldEnd(HoldEnd how) {
    (how == HoldEnd::DragOut ? onDragOut : onRelease).fire(world());
}

}  // namespace hl
