/*
 * Runs one sequence from onStart that waits out kLifetime and then recycles the puff as its last
 * act.
 */
#include "player/player_hide.h"

#include "game/object_pool.h"

namespace hl {

void PlayerHide::describe(ClassBuilder<PlayerHide>& c) {
    c.name("PlayerHide");
}

void PlayerHide::onStart() {
    startSequence(Vanish());
}

Sequence PlayerHide::Vanish() {
    co_await wait(kLifetime);
    ObjectPoolExtensions::Recycle(*this);
}

}  // namespace hl
