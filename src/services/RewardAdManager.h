#pragma once
// The rewarded advertisement of the main menu. It always holds one ad that is loading or loaded; the menu's
// advertisement button shows it when it is ready and at once starts loading the next. When the user has
// watched an ad to the end, "SendReward" goes to the menu object, which grants the lives.

#include <memory>
#include <string>

#include "frame/script.h"
#include "platform/services/local_ads.h"

namespace hl {

class RewardAdManager final : public Script<RewardAdManager> {
  public:
    bool isTestMode = false;
    Ref<GameObject> gamemenu;
    /// The ad units, from the configuration.
    std::string rewardTestID;
    std::string rewardID;
    std::shared_ptr<RewardedAd> rewardAd;

    static void describe(ClassBuilder<RewardAdManager>& c) {
        c.name("RewardAdManager");
        c.field("isTestMode", &RewardAdManager::isTestMode);
        c.field("gamemenu", &RewardAdManager::gamemenu);
        c.method("ShowRewardAd", &RewardAdManager::ShowRewardAd);
    }

    RewardAdManager();
    void onStart() override;
    void ShowRewardAd();

  private:
    void LoadRewardAd();
    AdRequest GetAdRequest() const;
    void HandleUserEarnedReward();
};

}  // namespace hl
