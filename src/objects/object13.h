#pragma once
// Object13: the wooden platform that gives way. Landed on from above it creaks, shakes for a moment, and
// half a second later falls (gravity 0.4) for 3 seconds before it is gone. A touch from the side or from
// below leaves it firm. "PauseObject" (tag "OBJECT") stops a fall where it is.

#include "game/messages.h"
#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class Object13 final : public Script<Object13> {
  public:
    static constexpr float kShake = 0.01f, kShakeTime = 0.2f, kHold = 0.5f, kFallTime = 3.0f;
    static constexpr float kGravityScale = 0.4f;

    bool isFirst = true;            ///< not stepped on yet
    Ref<GameObject> collider_obj;   ///< moved to layer 8 when the platform gives way
    AudioClipRef snd_wood;

    static void describe(ClassBuilder<Object13>& c) {
        c.name("Object13");
        c.field("isFirst", &Object13::isFirst);
        c.field("collider_obj", &Object13::collider_obj);
        c.field("snd_wood", &Object13::snd_wood);
        c.method("DropObject", &Object13::DropObject);
        c.method(msg::PauseObject, &Object13::PauseObject);
    }
    void onContactBegin(const Contact& contact) override;
    Sequence DropObject();
    void PauseObject();
};

}  // namespace hl
