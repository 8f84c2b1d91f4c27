#pragma once
// Object16: the vanishing platform. A 4-second cycle: shown for a second, a second of warning, gone (moved
// out of the playfield, so a player on it falls) for a second, and back with the warning for the last one.
// "PauseObject" (tag "OBJECT") holds it where it is in its cycle.

#include "game/messages.h"
#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class SpriteRenderer;

class Object16 final : public Script<Object16> {
  public:
    static constexpr const char* kShown = "stage7_object21a";
    static constexpr const char* kWarning = "stage7_object21b";
    static constexpr float kAwayHeight = 20;  ///< out of the playfield, far above the view

    float obj_time = 0;  ///< the cycle clock
    float y = 0;         ///< home height, taken before the first frame
    Ref<SpriteRenderer> sprite;  ///< found on creation
    bool delay_mode = false;
    float delay_time = 0;
    float d_time = 0;
    bool isSoundOn = false;  ///< make a sound on contact
    AudioClipRef snd_obj;
    bool isPaused = false;

    static void describe(ClassBuilder<Object16>& c) {
        c.name("Object16");
        c.field("obj_time", &Object16::obj_time);
        c.field("y", &Object16::y);
        c.field("sprite", &Object16::sprite);
        c.field("delay_mode", &Object16::delay_mode);
        c.field("delay_time", &Object16::delay_time);
        c.field("d_time", &Object16::d_time);
        c.field("isSoundOn", &Object16::isSoundOn);
        c.field("snd_obj", &Object16::snd_obj);
        c.field("isPaused", &Object16::isPaused);
        c.method(msg::PauseObject, &Object16::PauseObject);
    }
    void onCreate() override;
    void onStart() override { y = transform().position().y; }
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
    void PauseObject() { isPaused = true; }

  private:
    void show(const char* name);
};

}  // namespace hl
