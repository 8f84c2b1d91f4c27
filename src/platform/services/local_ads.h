#pragma once
// The rewarded-ad network of a desktop build: a local stand-in with the shape of a mobile ads SDK.
//
//   auto ad = LocalAds::of(world).CreateRewardedAd(unitId);
//   ad->OnUserEarnedReward(*this, [this] { ... });    // called once per ad, on the main thread
//   ad->LoadAd(AdRequest::Builder().AddTestDevice(device).Build());
//   if (ad->IsLoaded()) ad->Show();
//
// An ad loads in the background: it is ready `loadSeconds` of real time after LoadAd (configuration), or
// never when the network is set to fail or the unit is not one of the game's. Show() puts a full-screen
// sponsor screen over the game with a countdown of `watchSeconds`; when it reaches zero the reward is earned
// (the handlers run once) and the screen can be closed. An ad is shown at most once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/ref.h"
#include "frame/world.h"
#include "platform/ui/ui_event.h"

namespace hl {

class Label;
class LocalAds;

struct AdRequest {
    std::vector<std::string> testDevices;
    class Builder;
};

class AdRequest::Builder {
  public:
    Builder& AddTestDevice(std::string id) {
        request_.testDevices.push_back(std::move(id));
        return *this;
    }
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};

class RewardedAd {
  public:
    enum class State { Created, Loading, Loaded, FailedToLoad, Showing, Shown };

    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool IsLoaded() const { return state_ == State::Loaded; }
    /// Why the last load failed (empty otherwise).
    const std::string& loadError() const { return loadError_; }

    void LoadAd(const AdRequest& request);
    /// Shows the ad if it is loaded; does nothing otherwise.
    void Show();
    /// Handlers run once when the user has watched long enough; a handler owned by a script is skipped
    /// once that script is gone.
    void OnUserEarnedReward(Behaviour& owner, std::function<void()> handler) {
        reward_.add(owner, std::move(handler));
    }
    void OnUserEarnedReward(std::function<void()> handler) { reward_.add(std::move(handler)); }

  private:
    friend class LocalAds;
    RewardedAd(LocalAds& ads, std::string unitId) : ads_(&ads), unitId_(std::move(unitId)) {}
    LocalAds* ads_;
    std::string unitId_;
    State state_ = State::Created;
    std::string loadError_;
    float loadLeft_ = 0;
    UIEvent reward_;
};

class LocalAds : public Subsystem {
  public:
    /// The world's ad network, added on first use.
    static LocalAds& of(World& world);

    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string unitId);
    /// Makes every load from now on fail (a device without network, for testing the game's side).
    void setFailToLoad(bool on) { failToLoad_ = on; }
    bool failToLoad() const { return failToLoad_; }

    /// The sponsor screen is up.
    bool showing() const { return bool(screen_); }
    /// Seconds left on the sponsor screen's countdown (0 when none is up or the reward is earned).
    int secondsLeft() const;
    /// Closes the sponsor screen, as its close button does once the reward is earned.
    void closeScreen();

    void beforeFrame(World& world) override;
    void sceneUnloaded(World& world) override;

  private:
    friend class RewardedAd;
    explicit LocalAds(World& world);
    void startLoad(RewardedAd& ad, const AdRequest& request);
    void show(RewardedAd& ad);
    void finishWatching();

    World& world_;
    bool failToLoad_;
    std::vector<std::weak_ptr<RewardedAd>> ads_;
    std::shared_ptr<RewardedAd> playing_;
    float watchLeft_ = 0;
    bool earned_ = false;
    Ref<GameObject> screen_;
    Ref<Label> countdown_;
    Ref<GameObject> closeBtn_;
};

}  // namespace hl
