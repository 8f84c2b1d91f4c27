#pragma once
// The speed-run timer in the HUD: the level's time and the whole game's time, to hundredths, as the stage
// manager measures them (game time from the end of the ready panel; paused time does not count). The stage
// manager shows it only with the option on; inactive otherwise, it costs nothing then.

#include "frame/script.h"
#include "platform/ui/label.h"

namespace hl {

class manager;

class SpeedRunTimer final : public Script<SpeedRunTimer> {
  public:
    Ref<Label> levelLb, gameLb;

    static void describe(ClassBuilder<SpeedRunTimer>& c);

    void onStart() override;
    void onFrame() override;

  private:
    void show();
    manager* manager_ = nullptr;
};

}  // namespace hl
