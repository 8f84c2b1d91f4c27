#pragma once
// Object3: shows one of five objects at a time, the next one every second (after `delay_time`), round and
// round. Heard only while the player is inside its trigger area. "PauseObject" (tag "OBJECT") freezes it.

#include <vector>

#include "game/player_contact.h"
#include "game/messages.h"
#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class Object3 final : public Script<Object3> {
  public:
    static constexpr int kSlots = 5;
    static constexpr float kStep = 1;  ///< seconds each object is shown

    std::vector<Ref<GameObject>> obj = std::vector<Ref<GameObject>>(kSlots);
    int index = 0;  ///< the object shown now
    float c_time = 0;
    float delay_time = 0;
    float d_time = 0;
    bool isSoundOn = false;  ///< the player is inside the area
    AudioClipRef snd_obj;
    bool isPaused = false;

    static void describe(ClassBuilder<Object3>& c);
    static void checkFields(const Object3& o, FieldProblems& out);

    void onFrame() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void onDisable() override {
        touches_.clear();
        isSoundOn = false;
    }
    void PauseObject() { isPaused = true; }

  private:
    void setSlot(int slot, bool on);
    PlayerTouches touches_;
};

}  // namespace hl
