#pragma once
// Object7: the swinging hazard. It swings about its own pivot like a pendulum around angle 0 (hanging
// straight down): while it leans to one side its turning speed `v0` grows toward the other, by
// `obj_velocity` every physics step. Its trigger kills a "Player" (never a blinking "UNDEAD" one);
// "PauseEnemy" freezes it (tag "ENEMY").

#include "game/player_contact.h"
#include "game/messages.h"
#include "frame/script.h"

namespace hl {

class Object7 final : public Script<Object7> {
  public:
    int direction = -1;       ///< sign of the turn
    float v0 = 0;             ///< turning speed now, degrees per second
    float obj_velocity = 1;   ///< change of v0 every physics step
    bool delay_mode = false;  ///< wait delay_time seconds of physics time before it moves
    float delay_time = 0;
    float d_time = 0;
    bool isPaused = false;

    static void describe(ClassBuilder<Object7>& c) {
        c.name("Object7");
        c.field("direction", &Object7::direction);
        c.field("v0", &Object7::v0);
        c.field("obj_velocity", &Object7::obj_velocity);
        c.field("delay_mode", &Object7::delay_mode);
        c.field("delay_time", &Object7::delay_time);
        c.field("d_time", &Object7::d_time);
        c.field("isPaused", &Object7::isPaused);
        c.method(msg::PauseEnemy, &Object7::PauseEnemy);
    }
    void onPhysicsStep() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void onDisable() override { touches_.clear(); }
    void PauseEnemy() { isPaused = true; }

  private:
    PlayerTouches touches_;
};

}  // namespace hl
