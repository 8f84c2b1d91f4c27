#pragma once
// The on-screen controls of a level and the handlers of the runner and the swimmer: left and right with their
// press, release, drag-over and drag-out events, jump with press and release. Both player scripts bind the
// same events the same way, so a control that a level forgets to give an EventTrigger is reported once here.

#include <string>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/ref.h"
#include "platform/ui/event_trigger.h"

namespace hl {

template <class P>
void BindPlayerControls(P& p, const Ref<GameObject>& left, const Ref<GameObject>& right,
                        const Ref<GameObject>& jump) {
    using H = void (P::*)();
    auto bind = [&p](const Ref<GameObject>& control, H press, H release, H dragOver, H dragOut) {
        GameObject* go = control.get();
        EventTrigger* trigger = go ? go->getComponent<EventTrigger>() : nullptr;
        if (!trigger) {
            if (go)
                Log::error(std::string(p.className()) + ": the control '" + go->name() +
                           "' has no EventTrigger; it cannot move the player");
            return;
        }
        trigger->onPress.add(p, [&p, press] { (p.*press)(); });
        trigger->onRelease.add(p, [&p, release] { (p.*release)(); });
        if (dragOver) trigger->onDragOver.add(p, [&p, dragOver] { (p.*dragOver)(); });
        if (dragOut) trigger->onDragOut.add(p, [&p, dragOut] { (p.*dragOut)(); });
    };
    bind(left, &P::OnPressLeft, &P::OnReleaseLeft, &P::OnDragLeft, &P::OnDragOutLeft);
    bind(right, &P::OnPressRight, &P::OnReleaseRight, &P::OnDragRight, &P::OnDragOutRight);
    bind(jump, &P::OnPressJump, &P::OnReleaseJump, nullptr, nullptr);
}

}  // namespace hl
