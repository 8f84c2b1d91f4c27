#pragma once
// Object8: a window of five lit objects travelling round a ring of `index` objects, one slot every
// `obj_time` seconds (after an optional delay). The ring's size is `index`, up to the slots of `obj`.
// "PauseObject" (tag "OBJECT") holds the window where it is.

#include <vector>

#include "game/messages.h"
#include "frame/script.h"

namespace hl {

class Object8 final : public Script<Object8> {
  public:
    static constexpr int kSlots = 30;
    static constexpr int kWindow = 5;  ///< objects lit at once

    std::vector<Ref<GameObject>> obj = std::vector<Ref<GameObject>>(kSlots);  ///< the ring
    int index = kSlots;  ///< objects in the ring
    int i = 0;
    int obj_number = 0;  ///< the ring's step
    float obj_time = 0.5f;
    float i_time = 0;
    bool delay_mode = false;
    float delay_time = 0;
    float d_time = 0;
    bool isPaused = false;

    static void describe(ClassBuilder<Object8>& c);
    static void checkFields(const Object8& o, FieldProblems& out);

    void onCreate() override;
    void onFrame() override;
    void PauseObject() { isPaused = true; }

  private:
    int ringSize() const;
    void setSlot(int slot, bool on);
};

}  // namespace hl
