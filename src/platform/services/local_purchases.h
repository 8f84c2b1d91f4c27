#pragma once
// The in-app purchase service of a desktop build. Its catalogue is the configuration's products (the life
// packs); a purchase asks the player to confirm on a full-screen dialog and then completes offline as a test
// purchase (no money changes hands), or fails: cancelled by the player, the store set to fail, or a product
// that is not in the catalogue. Results arrive on a later frame, on the main thread.
//
// Scenes use it through PurchaseButton (purchase_button.h), whose success and failure events call the bound
// reward methods once per completed purchase.

#include <functional>
#include <string>
#include <vector>

#include "frame/ref.h"
#include "frame/world.h"

namespace hl {

struct ProductInfo;

class LocalPurchases : public Subsystem {
  public:
    using Success = std::function<void(const std::string& productId)>;
    using Failure = std::function<void(const std::string& productId, const std::string& reason)>;

    static LocalPurchases& of(World& world);

    const std::vector<ProductInfo>& catalogue() const;
    /// Set every purchase from now on to fail, as an offline store would.
    void setFailAll(bool on) { failAll_ = on; }

    /// Starts a purchase: shows the confirmation; exactly one of the handlers runs later.
    void Purchase(const std::string& productId, Success onSuccess, Failure onFailure);
    bool confirming() const { return bool(dialog_); }
    /// The confirmation's two answers (its buttons call these).
    void confirm();
    void cancel();

    void beforeFrame(World& world) override;

  private:
    explicit LocalPurchases(World& world);
    void finish(bool ok, const std::string& reason);

    World& world_;
    bool failAll_;
    std::string productId_;
    Success onSuccess_;
    Failure onFailure_;
    Ref<GameObject> dialog_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace hl
