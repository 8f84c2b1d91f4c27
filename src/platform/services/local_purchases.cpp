/*
 * Runs one purchase at a time through a confirmation dialog. Purchase() stores the product and
 * handlers and opens the dialog, the player's answer closes it, and finish() turns that answer
 * into a queued call. An open dialog or a non-empty productId_ means busy. Handlers run from
 * beforeFrame(), never inside the call that decided the outcome.
 */
#include "platform/services/local_purchases.h"

#include "frame/log.h"
#include "platform/services/modal_screen.h"
#include "platform/services/services_config.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_sprite.h"

namespace hl {

// The fail switch is read once, when the subsystem is created; a configuration chosen later
// changes the products but not this flag.
LocalPurchases::LocalPurchases(World& world)
    : world_(world), failAll_(ServicesConfig::current().purchasesFail) {}

LocalPurchases& LocalPurchases::of(World& world) {
    if (auto* s = world.subsystem<LocalPurchases>()) return *s;
    return world.addSubsystem(std::unique_ptr<LocalPurchases>(new LocalPurchases(world)));
}

const std::vector<ProductInfo>& LocalPurchases::catalogue() const {
    return ServicesConfig::current().products;
}

void LocalPurchases::beforeFrame(World&) {
    // The queue is emptied before the calls run, because a handler may start another purchase and
    // push onto pending_. What it pushes waits for the next call instead of disturbing this loop.
    auto now = std::exchange(pending_, {});
    for (auto& fn : now) fn();
}

void LocalPurchases::Purchase(const std::string& productId, Success onSuccess, Failure onFailure) {
    if (dialog_ || !productId_.empty()) {  // one purchase at a time, as a store allows
        if (onFailure) pending_.push_back([=] { onFailure(productId, "another purchase is in progress"); });
        return;
    }
    const ProductInfo* product = ServicesConfig::current().product(productId);
    productId_ = productId;
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    // An unknown product opens no dialog. The handlers are already stored above, since finish()
    // takes them from the members.
    if (!product) {
        finish(false, "'" + productId + "' is not in the catalogue");
        return;
    }

    using namespace widgets;
    World& w = world_;
    GameObject& root = modal::Open(w, "PurchaseDialog");
    dialog_ = &root;
    const int d = modal::kDepth + 1;
    Box(w, &root, "Card", {0, 0}, "ui_panel", {672, 432}, d);
    Picture(w, &root, "Icon", {0, 140}, "ui_icon_shop", 3, d + 1);
    Text(w, &root, "Title", {0, 80}, "BUY " + product->title + "?", 4, kGold, d + 1);
    Text(w, &root, "Note", {0, 10}, "FREE IN THIS VERSION\nNO MONEY IS CHARGED", 2, kInk,
         d + 1);
    Button& yes = CaptionButton(w, &root, "BuyBtn", {-130, -110}, "BUY", "ui_button_green", 2, d + 1);
    yes.onClick.add([this] { confirm(); });
    Button& no = CaptionButton(w, &root, "CancelBtn", {130, -110}, "CANCEL", "ui_button_red", 2, d + 1);
    no.controlName = "back";
    no.onClick.add([this] { cancel(); });
    modal::Focus(w, yes);
}

void LocalPurchases::confirm() {
    if (!dialog_) return;
    modal::Close(world_, dialog_.get());
    dialog_ = {};
    if (failAll_)
        finish(false, "the store cannot be reached");
    else
        finish(true, {});
}

void LocalPurchases::cancel() {
    if (!dialog_) return;
    modal::Close(world_, dialog_.get());
    dialog_ = {};
    finish(false, "cancelled by the player");
}

void LocalPurchases::finish(bool ok, const std::string& reason) {
    // Emptying the three members ends the busy state before the result is delivered, so a handler
    // can call Purchase() again. The queued call works on its own copies.
    auto id = std::exchange(productId_, {});
    auto success = std::exchange(onSuccess_, {});
    auto failure = std::exchange(onFailure_, {});
    Log::line(ok ? "purchase of '" + id + "' completed (test purchase)"
                 : "purchase of '" + id + "' failed: " + reason);
    pending_.push_back([=] {
        if (ok && success) success(id);
        if (!ok && failure) failure(id, reason);
    });
}

}  // namespace hl
