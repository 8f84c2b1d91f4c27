#include "stage/control_look.h"

#include "frame/game_object.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_sprite.h"

namespace hl {

void ControlLook::onStart() {
    auto* trigger = gameObject().getComponent<EventTrigger>();
    if (!trigger) return;
    // A press or a drag over holds the control; a release or a drag out lets it go.
    trigger->onPress.add(*this, [this] { show(pressedSprite); });
    trigger->onDragOver.add(*this, [this] { show(pressedSprite); });
    trigger->onRelease.add(*this, [this] { show(normalSprite); });
    trigger->onDragOut.add(*this, [this] { show(normalSprite); });
}

void ControlLook::show(const std::string& sprite) {
    if (sprite.empty()) return;
    if (auto* pic = gameObject().getComponent<UISprite>()) pic->spriteName = sprite;
}

}  // namespace hl
