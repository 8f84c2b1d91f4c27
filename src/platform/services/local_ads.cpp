/*
 * Simulates rewarded ads with timers that advance once per frame. RewardedAd forwards loading and
 * showing to LocalAds, whose beforeFrame counts down the pending loads and then the ad on screen.
 * While `playing_` is set it holds the ad being shown, and `earned_` splits that time into
 * watching and waiting to be closed. The ad ends as Shown either through closeScreen or because
 * its screen or scene went away.
 */
#include "platform/services/local_ads.h"

#include <algorithm>
#include <cmath>

#include "frame/log.h"
#include "platform/services/modal_screen.h"
#include "platform/services/services_config.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_sprite.h"

namespace hl {

void RewardedAd::LoadAd(const AdRequest& request) {
    ads_->startLoad(*this, request);
}

void RewardedAd::Show() {
    if (IsLoaded()) ads_->show(*this);
}

LocalAds::LocalAds(World& world) : world_(world), failToLoad_(ServicesConfig::current().adFailToLoad) {}

LocalAds& LocalAds::of(World& world) {
    if (auto* ads = world.subsystem<LocalAds>()) return *ads;
    // The constructor is private, so std::make_unique could not call it.
    return world.addSubsystem(std::unique_ptr<LocalAds>(new LocalAds(world)));
}

std::shared_ptr<RewardedAd> LocalAds::CreateRewardedAd(std::string unitId) {
    std::shared_ptr<RewardedAd> ad(new RewardedAd(*this, std::move(unitId)));
    // The list holds weak references: an ad nobody else keeps is destroyed, and its entry is swept
    // out here at the next creation.
    std::erase_if(ads_, [](const auto& w) { return w.expired(); });
    ads_.push_back(ad);
    return ad;
}

void LocalAds::startLoad(RewardedAd& ad, const AdRequest& request) {
    // Reloading is refused from the moment an ad is shown, which keeps it to one showing and one
    // reward.
    if (ad.state_ == RewardedAd::State::Showing || ad.state_ == RewardedAd::State::Shown) return;
    const ServicesConfig& config = ServicesConfig::current();
    ad.loadError_.clear();
    ad.state_ = RewardedAd::State::Loading;
    ad.loadLeft_ = config.adLoadSeconds;
    // The outcome is settled now but only takes effect in beforeFrame once `loadLeft_` runs out,
    // so a failure takes as long as a success. Changing the fail switch later does not alter a
    // load already under way.
    if (failToLoad_)
        ad.loadError_ = "no ad network";
    else if (ad.unitId_.empty() || (ad.unitId_ != config.rewardID && ad.unitId_ != config.rewardTestID))
        ad.loadError_ = "unknown ad unit '" + ad.unitId_ + "'";
    else if (ad.unitId_ == config.rewardTestID &&
             std::find(request.testDevices.begin(), request.testDevices.end(), config.testDevice) ==
                 request.testDevices.end())
        ad.loadError_ = "the test unit serves registered test devices only";
}

void LocalAds::beforeFrame(World& world) {
    // Unscaled time, so ads keep loading and counting down when the game's time scale is zero.
    const float dt = world.time().unscaledDeltaTime;
    for (auto& weak : ads_) {
        auto ad = weak.lock();
        if (!ad || ad->state_ != RewardedAd::State::Loading) continue;
        ad->loadLeft_ -= dt;
        if (ad->loadLeft_ > 0) continue;
        if (ad->loadError_.empty()) {
            ad->state_ = RewardedAd::State::Loaded;
        } else {
            ad->state_ = RewardedAd::State::FailedToLoad;
            Log::line("rewarded ad failed to load: " + ad->loadError_);
        }
    }
    if (!playing_) return;
    if (!screen_) {  // the screen went with its scene
        playing_->state_ = RewardedAd::State::Shown;
        playing_.reset();
        return;
    }
    if (earned_) return;
    watchLeft_ -= dt;
    if (Label* lb = countdown_.get()) lb->setText("REWARD IN " + std::to_string(secondsLeft()));
    if (watchLeft_ <= 0) finishWatching();
}

int LocalAds::secondsLeft() const {
    if (!playing_ || earned_) return 0;
    // Rounds up, so 4.2 seconds left shows as 5 and 0 appears only when the time is really over.
    return std::max(0, int(std::ceil(watchLeft_)));
}

void LocalAds::show(RewardedAd& ad) {
    if (playing_) return;  // one full-screen ad at a time
    // Finds the shared owner behind the plain reference. Holding it in `playing_` keeps the ad
    // alive while it is on screen, even if the game drops its own pointer.
    for (auto& weak : ads_)
        if (auto p = weak.lock(); p.get() == &ad) playing_ = p;
    if (!playing_) return;
    ad.state_ = RewardedAd::State::Showing;
    // This and `earned_` must be set before the countdown label is built, because secondsLeft()
    // reads both.
    watchLeft_ = float(ServicesConfig::current().adWatchSeconds);
    earned_ = false;

    using namespace widgets;
    World& w = world_;
    GameObject& root = modal::Open(w, "SponsorScreen");
    screen_ = &root;
    const int d = modal::kDepth + 1;
    Text(w, &root, "Kind", {0, 300}, "SPONSORED", 3, kGold, d);
    Box(w, &root, "Card", {0, 40}, "ui_panel", {576, 384}, d);
    Picture(w, &root, "Logo", {0, 130}, "title_logo", 1, d + 1);
    Text(w, &root, "Pitch", {0, 20}, "A TEST ADVERT OF THE LOCAL AD NETWORK\n\nNO DATA LEAVES THIS COMPUTER",
         2, kInk, d + 1);
    Picture(w, &root, "Heart", {0, -90}, "hud_life", 3, d + 1);
    countdown_ =
        &Text(w, &root, "Countdown", {0, -230}, "REWARD IN " + std::to_string(secondsLeft()), 3, kInk, d);
    Button& close =
        CaptionButton(w, &root, "CloseBtn", {0, -300}, "CLOSE", "ui_button", 2, d, "ui_icon_close");
    close.onClick.add([this] { closeScreen(); });
    close.controlName = "back";
    closeBtn_ = &close.gameObject();
    close.gameObject().setActive(false);  // a rewarded ad is watched to the end before it can be closed
}

void LocalAds::finishWatching() {
    // Set before the handlers run: it stops beforeFrame from finishing the ad again and lets a
    // handler call closeScreen().
    earned_ = true;
    if (Label* lb = countdown_.get()) lb->setText("REWARD EARNED");
    if (GameObject* b = closeBtn_.get()) {
        b->setActive(true);
        if (auto* button = b->getComponent<Button>()) modal::Focus(world_, *button);
    }
    // The copy keeps the ad alive through fire() even when a handler closes the screen and so
    // resets `playing_`.
    auto ad = playing_;  // a handler may show or create ads
    ad->reward_.fire(world_);
}

void LocalAds::closeScreen() {
    // Does nothing until the reward is earned, so calling this directly cannot cut the countdown
    // short.
    if (!playing_ || !earned_) return;
    modal::Close(world_, screen_.get());
    playing_->state_ = RewardedAd::State::Shown;
    playing_.reset();
}

void LocalAds::sceneUnloaded(World&) {
    if (playing_) {
        playing_->state_ = RewardedAd::State::Shown;
        playing_.reset();
    }
}

}  // namespace hl
