#pragma once
// A purchase button: a click buys `productId` through the purchase service; the outcome fires
// onPurchaseComplete or onPurchaseFailed, whose bindings (e.g. "Shop:Reward100", "Shop:Failed") the scene
// sets. The object needs a Button.

#include <string>

#include "frame/script.h"
#include "platform/ui/ui_event.h"

namespace hl {

class PurchaseButton final : public Script<PurchaseButton> {
  public:
    std::string productId;
    UIEvent onPurchaseComplete;
    UIEvent onPurchaseFailed;

    static void describe(ClassBuilder<PurchaseButton>& c) {
        c.name("PurchaseButton");
        c.field("productId", &PurchaseButton::productId);
        c.field("onPurchaseComplete", &PurchaseButton::onPurchaseComplete);
        c.field("onPurchaseFailed", &PurchaseButton::onPurchaseFailed);
    }

    void onCreate() override;
    void Buy();
};

}  // namespace hl
