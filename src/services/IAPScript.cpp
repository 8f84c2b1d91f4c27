/*
 * Adds a pack's lives to the stored total, saturating instead of overflowing, and shows it.
 */
#include "services/IAPScript.h"

namespace hl {

void IAPScript::Reward(int lives) {
    const int total = addSaturating(user.LoadTotalLife(), lives);
    user.SetTotalLife(total);
    if (Label* lb = lifeLb.get()) lb->setText(std::to_string(total));
}

}  // namespace hl
