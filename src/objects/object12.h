#pragma once
// Object12: two neighbouring objects of four lit at a time, the pair moving on by one every `obj_time`
// seconds (0-1, 1-2, 2-3, 3-0); all four are lit until the first step. `index` is the length of the pattern:
// steps past the fourth leave the objects as they are, a pause in the rhythm. "PauseObject" (tag "OBJECT")
// holds it.

#include <vector>

#include "game/messages.h"
#include "frame/script.h"

namespace hl {

class Object12 final : public Script<Object12> {
  public:
    static constexpr int kSlots = 4;

    std::vector<Ref<GameObject>> obj = std::vector<Ref<GameObject>>(kSlots);
    int index = kSlots;  ///< steps in the pattern
    int i = 0;
    int obj_number = 0;
    float i_time = 0;
    float obj_time = 0.5f;
    bool delay_mode = false;
    float delay_time = 0;
    float d_time = 0;
    bool isPaused = false;

    static void describe(ClassBuilder<Object12>& c);
    static void checkFields(const Object12& o, FieldProblems& out);

    void onCreate() override;
    void onFrame() override;
    void PauseObject() { isPaused = true; }

  private:
    void setSlot(int slot, bool on);
};

}  // namespace hl
