/*
 * Turns a click on the object's Button into a purchase request and fires the matching scene event
 * with the outcome.
 */
#include "platform/services/purchase_button.h"

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/services/local_purchases.h"
#include "platform/ui/button.h"

namespace hl {

void PurchaseButton::onCreate() {
    if (auto* b = gameObject().getComponent<Button>()) b->onClick.add(*this, [this] { Buy(); });
}

void PurchaseButton::Buy() {
    // The result comes on a later frame, when this object may be gone, so both handlers check the
    // Ref first.
    Ref<PurchaseButton> self(this);
    LocalPurchases::of(world()).Purchase(
        productId,
        [self](const std::string&) {
            if (auto* s = self.get()) s->onPurchaseComplete.fire(s->world());
        },
        [self](const std::string&, const std::string&) {
            if (auto* s = self.get()) s->onPurchaseFailed.fire(s->world());
        });
}

}  // namespace hl
