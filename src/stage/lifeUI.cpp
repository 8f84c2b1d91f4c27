/*
 * Becoming active starts a timed sequence that switches the object off again.
 */
#include "stage/lifeUI.h"

#include "frame/game_object.h"

namespace hl {

void lifeUI::onEnable() {
    startSequence("CheckTime");
}

Sequence lifeUI::CheckTime() {
    co_await wait(2.0f);
    gameObject().setActive(false);
}

}  // namespace hl
