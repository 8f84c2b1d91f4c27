#include "services/RewardAdManager.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "platform/services/services_config.h"

namespace hl {

RewardAdManager::RewardAdManager()
    : rewardTestID(ServicesConfig::current().rewardTestID), rewardID(ServicesConfig::current().rewardID) {}

void RewardAdManager::onStart() {
    LoadRewardAd();
}

void RewardAdManager::LoadRewardAd() {
    rewardAd = LocalAds::of(world()).CreateRewardedAd(isTestMode ? rewardTestID : rewardID);
    rewardAd->LoadAd(GetAdRequest());
    rewardAd->OnUserEarnedReward(*this, [this] { HandleUserEarnedReward(); });
}

AdRequest RewardAdManager::GetAdRequest() const {
    return AdRequest::Builder().AddTestDevice(ServicesConfig::current().testDevice).Build();
}

void RewardAdManager::ShowRewardAd() {
    if (rewardAd && rewardAd->IsLoaded()) rewardAd->Show();
    // A fresh ad loads while the old one plays (or instead of it); the shown one keeps its handler.
    LoadRewardAd();
}

void RewardAdManager::HandleUserEarnedReward() {
    Log::line("리워드 광고 성공");
    if (GameObject* menu = gamemenu.get()) world().sendMessage(*menu, msg::SendReward);
}

}  // namespace hl
