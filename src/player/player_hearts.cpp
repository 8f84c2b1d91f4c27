// The hearts of a level and the HUD heart that shows them, the same for the runner and the swimmer.

#include "platform/ui/label.h"
#include "platform/ui/ui_sprite.h"
#include "player/player_shared_rules.h"
#include "state/speed_run.h"

namespace hl::player_rules {

int StartingHearts() {
    return SpeedRunRecord().LoadAssists().hearts();
}

void ShowHearts(UISprite* heart, int hearts) {
    if (!heart) return;
    if (hearts <= 0) {
        heart->setAlpha(0);
    } else {
        heart->spriteName = "hud_heart";
        heart->setAlpha(1);
    }
    if (Label* count = heart->gameObject().getComponentInChildren<Label>(true))
        count->setText(hearts > 1 ? "x" + std::to_string(hearts) : "");
}

}  // namespace hl::player_rules
