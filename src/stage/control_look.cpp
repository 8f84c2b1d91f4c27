#include "stage/control_look.h"

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_sprite.h"

namespace hl {

void ControlLook::onCreate() {
    // Bound at creation, not before the first frame: a control shown by the ready sequence can be pressed in
    // the very frame it appears.
    auto* trigger = gameObject().getComponent<EventTrigger>();
    if (!trigger) return;
    // A press or a drag over holds the control; a release or a drag out lets it go.
    trigger->onPress.add(*this, [this] { show(pressedSprite); });
    trigger->onDragOver.add(*this, [this] { show(pressedSprite); });
    trigger->onRelease.add(*this, [this] { show(normalSprite); });
    trigger->onDragOut.add(*this, [this] { show(normalSprite); });
}

void ControlLook::onEnable() {
    const auto* trigger = gameObject().getComponent<EventTrigger>();
    show(trigger && trigger->held() ? pressedSprite : normalSprite);
}

void ControlLook::afterFrame() {
    const InputSystem* input = world().subsystem<InputSystem>();
    // A watched run plays the controls itself: they are not the viewer's to see.
    const float alpha = !input || (input->pointerInUse() && !input->timelineOnly()) ? opacity : 0.0f;
    if (auto* pic = gameObject().getComponent<UISprite>(); pic && pic->alpha() != alpha) pic->setAlpha(alpha);
}

void ControlLook::show(const std::string& sprite) {
    if (sprite.empty()) return;
    if (auto* pic = gameObject().getComponent<UISprite>()) pic->spriteName = sprite;
}

}  // namespace hl
