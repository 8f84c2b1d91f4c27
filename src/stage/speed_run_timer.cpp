/*
 * Writes the level and game clocks of the stage's manager into two labels, at the start and again
 * each frame, keeping no time of its own.
 */
#include "stage/speed_run_timer.h"

#include "frame/world.h"
#include "game/messages.h"
#include "stage/manager.h"
#include "stage/speed_run_text.h"

namespace hl {

void SpeedRunTimer::describe(ClassBuilder<SpeedRunTimer>& c) {
    c.name("SpeedRunTimer");
    c.field("levelLb", &SpeedRunTimer::levelLb);
    c.field("gameLb", &SpeedRunTimer::gameLb);
}

void SpeedRunTimer::onStart() {
    if (GameObject* gm = world().find(objname::GameManager)) manager_ = gm->getComponent<manager>();
    show();
}

void SpeedRunTimer::onFrame() {
    show();
}

void SpeedRunTimer::show() {
    // With no manager found both clocks are 0, which FormatTimer writes as "0.00". Either label
    // may be missing.
    const double level = manager_ ? manager_->levelSeconds() : 0;
    const double game = manager_ ? manager_->gameSeconds() : 0;
    if (Label* lb = levelLb.get()) lb->setText(FormatTimer(level));
    if (Label* lb = gameLb.get()) lb->setText(FormatTimer(game));
}

}  // namespace hl
