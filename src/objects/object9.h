#pragma once
// Object9: the crumbling row. It sleeps (switched off) until the camera wakes it, then waits for the player
// to come into its trigger area; from then on it crumbles in cycles of 100 frames at 60 fps (1.67 s at any
// rate): the row shakes for half of it, then one piece picked at random sinks 1.2 units, then another is
// picked. Sunk
// pieces stay down; a later cycle may pick one again and lower it further. "PauseObject" (tag "OBJECT")
// stops it where it is.

#include <vector>

#include "game/player_contact.h"
#include "game/messages.h"
#include "frame/script.h"

namespace hl {

class Object9 final : public Script<Object9> {
  public:
    static constexpr int kSlots = 20;
    static constexpr float kClockPerFrame = 0.01f;  ///< the cycle clock's step a frame, at the tuned rate
    static constexpr float kShakeUntil = 0.5f, kFallFrom = 0.6f, kFallUntil = 1.0f;
    static constexpr float kFallSpeed = 1.8f;  ///< units per second

    std::vector<Ref<GameObject>> obj = std::vector<Ref<GameObject>>(kSlots);  ///< the pieces of the row
    int index = 0;           ///< pieces in use: slots 0 to index - 1
    bool activate = false;   ///< crumbling
    float delay_time = 0;    ///< the cycle clock
    int random_number = 0;   ///< the piece that sinks next
    bool isPaused = false;

    static void describe(ClassBuilder<Object9>& c);
    static void checkFields(const Object9& o, FieldProblems& out);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider2D& other) override;
    void PauseObject() { isPaused = true; }

  private:
    void pick();
};

}  // namespace hl
