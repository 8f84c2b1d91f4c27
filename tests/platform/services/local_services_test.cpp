// The local stand-ins: configuration errors, the ad network's loading and sponsor screen, the games
// service's boards kept in the save folder, and the purchase dialog.

#include <gtest/gtest.h>

#include <fstream>

#include "frame/log.h"
#include "frame/world.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_games_service.h"
#include "platform/services/local_purchases.h"
#include "platform/services/services_config.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "state/key_value_store.h"
#include "state/temp_folder.h"

namespace hl::test {
namespace {

std::string GameConfigText() {
    std::ifstream in(std::string(HEARTLEAP_SOURCE_DIR) + "/assets/config/services.json");
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ServicesTest : ::testing::Test {
    ServicesTest() {
        Log::setEcho(false);
        Log::clearCaptured();
        std::string error;
        auto c = ServicesConfig::parse(GameConfigText(), error);
        EXPECT_TRUE(c) << error;
        if (c) ServicesConfig::use(*c);
        UISystem::install(world);
    }
    ~ServicesTest() override { KeyValueStore::shared().close(); }
    void seconds(float s) { world.frames(int(s * 60 + 0.5f)); }
    World world;
};

TEST(ServicesConfigTest, GameFileNamesEveryBoardProductAndUnit) {
    std::string error;
    auto c = ServicesConfig::parse(GameConfigText(), error);
    ASSERT_TRUE(c) << error;
    EXPECT_FALSE(c->rewardID.empty());
    EXPECT_FALSE(c->testDevice.empty());
    ASSERT_TRUE(c->leaderboard("leaderboard_speed_run"));
    EXPECT_TRUE(c->leaderboard("leaderboard_speed_run")->lowerIsBetter);
    std::vector<int> lives;
    for (auto& p : c->products) lives.push_back(p.lives);
    EXPECT_EQ(lives, (std::vector<int>{100, 250, 500}));
}

TEST(ServicesConfigTest, BadFilesSayWhatIsWrongAndWhere) {
    const std::string good = GameConfigText();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object at the top"},
        {replaced("\"rewardID\"", "\"rewardId\""), "ads.rewardID: missing"},
        {replaced("\"watchSeconds\": 5", "\"watchSeconds\": 0"),
         "ads.watchSeconds: expected a whole number from 1"},
        {replaced("\"order\": \"low\"", "\"order\": \"least\""), "games.leaderboards[2].order"},
        {replaced("\"name\": \"leaderboard_life\"", "\"name\": \"lives\""),
         "no board named 'leaderboard_life'"},
        {replaced("\"lives\": 250", "\"lives\": \"many\""),
         "purchases.products[1].lives: expected a whole number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ServicesConfig::parse(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
    std::string error;
    EXPECT_FALSE(ServicesConfig::load("/nonexistent/services.json", error));
    EXPECT_NE(error.find("/nonexistent/services.json: missing"), std::string::npos) << error;
}

TEST_F(ServicesTest, RewardedAdLoadsInTheBackgroundAndRewardsOnceAtTheEndOfTheCountdown) {
    const ServicesConfig& config = ServicesConfig::current();
    LocalAds& ads = LocalAds::of(world);
    auto ad = ads.CreateRewardedAd(config.rewardTestID);
    int rewards = 0;
    ad->OnUserEarnedReward([&] { ++rewards; });
    ad->LoadAd(AdRequest::Builder().AddTestDevice(config.testDevice).Build());
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();  // not loaded: nothing
    EXPECT_FALSE(ads.showing());
    seconds(config.adLoadSeconds + 0.1f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_TRUE(ads.showing());
    ads.closeScreen();  // cannot be closed before the reward
    EXPECT_TRUE(ads.showing());
    seconds(float(config.adWatchSeconds) + 0.1f);
    EXPECT_EQ(rewards, 1);
    ads.closeScreen();
    EXPECT_FALSE(ads.showing());
    ad->Show();  // an ad plays once
    seconds(float(config.adWatchSeconds) + 0.1f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(ServicesTest, AdsFailToLoadWhenToldOrForUnknownUnitsOrUnregisteredTestDevices) {
    const ServicesConfig& config = ServicesConfig::current();
    LocalAds& ads = LocalAds::of(world);
    auto unknown = ads.CreateRewardedAd("someone-elses-unit");
    unknown->LoadAd({});
    auto noDevice = ads.CreateRewardedAd(config.rewardTestID);
    noDevice->LoadAd({});
    ads.setFailToLoad(true);
    auto offline = ads.CreateRewardedAd(config.rewardID);
    offline->LoadAd({});
    seconds(config.adLoadSeconds + 0.1f);
    for (auto* ad : {unknown.get(), noDevice.get(), offline.get()}) {
        EXPECT_EQ(ad->state(), RewardedAd::State::FailedToLoad) << ad->unitId();
        EXPECT_FALSE(ad->loadError().empty());
    }
}

TEST_F(ServicesTest, BoardsKeepTheBestScoreInTheSaveFolder) {
    TempFolder folder;
    KeyValueStore::shared().open(folder.path());
    LocalGamesService& games = LocalGamesService::of(world);
    std::vector<bool> answers;
    auto note = [&](bool ok) { answers.push_back(ok); };
    games.ReportScore(5, "heartleap.board.coins", note);  // nobody signed in yet
    games.Authenticate(nullptr);
    world.frame(1 / 60.0f);
    ASSERT_TRUE(games.IsAuthenticated());
    games.ReportScore(120, "heartleap.board.coins", note);
    games.ReportScore(80, "heartleap.board.coins", note);
    games.ReportScore(900, "heartleap.board.speedrun", note);
    games.ReportScore(700, "heartleap.board.speedrun", note);
    games.ReportScore(1, "no.such.board", note);
    world.frame(1 / 60.0f);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true, false}));
    EXPECT_EQ(games.best("heartleap.board.coins"), 120);
    EXPECT_EQ(games.last("heartleap.board.coins"), 80);
    EXPECT_EQ(games.best("heartleap.board.speedrun"), 700) << "the speed run keeps the fastest";
    ASSERT_TRUE(std::filesystem::exists(folder.path() / LocalGamesService::kFileName));

    // Another run reads them back.
    World again;
    UISystem::install(again);
    LocalGamesService& next = LocalGamesService::of(again);
    next.Authenticate(nullptr);
    again.frame(1 / 60.0f);
    EXPECT_EQ(next.best("heartleap.board.coins"), 120);
    next.ShowLeaderboardUI();
    ASSERT_NE(again.find("LeaderboardScreen"), nullptr);
    auto* speed = again.find("LeaderboardScreen/Score_leaderboard_speed_run")->getComponent<Label>();
    EXPECT_EQ(speed->getText(), "YOUR BEST  00 : 11 : 40");
    EXPECT_NE(again.find("LeaderboardScreen/Board_leaderboard_life"), nullptr);
}

TEST_F(ServicesTest, DamagedBoardFileIsMovedAsideAndNamed) {
    TempFolder folder;
    KeyValueStore::shared().open(folder.path());
    std::ofstream(folder.path() / LocalGamesService::kFileName) << "{ not json";
    LocalGamesService& games = LocalGamesService::of(world);
    games.Authenticate(nullptr);
    world.frame(1 / 60.0f);
    EXPECT_TRUE(Log::contains("leaderboards.json: not valid JSON"));
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.path()))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST_F(ServicesTest, PurchaseAsksForConfirmationAndCompletesOrFails) {
    LocalPurchases& shop = LocalPurchases::of(world);
    std::vector<std::string> outcome;
    auto buy = [&](const std::string& id) {
        shop.Purchase(
            id, [&](const std::string& p) { outcome.push_back("ok " + p); },
            [&](const std::string& p, const std::string& why) {
                outcome.push_back("fail " + p + ": " + why);
            });
    };
    buy("heartleap.lives.100");
    EXPECT_TRUE(shop.confirming());
    EXPECT_NE(world.find("PurchaseDialog/BuyBtn"), nullptr);
    world.frame(1 / 60.0f);
    EXPECT_TRUE(outcome.empty()) << "nothing happens before the answer";
    shop.confirm();
    world.frame(1 / 60.0f);
    buy("heartleap.lives.500");
    shop.cancel();
    world.frame(1 / 60.0f);
    buy("heartleap.lives.9999");
    world.frame(1 / 60.0f);
    shop.setFailAll(true);
    buy("heartleap.lives.250");
    shop.confirm();
    world.frame(1 / 60.0f);
    EXPECT_EQ(outcome, (std::vector<std::string>{
                           "ok heartleap.lives.100",
                           "fail heartleap.lives.500: cancelled by the player",
                           "fail heartleap.lives.9999: 'heartleap.lives.9999' is not in the catalogue",
                           "fail heartleap.lives.250: the store cannot be reached",
                       }));
}

TEST(FormatClockTest, HoursMinutesSeconds) {
    EXPECT_EQ(FormatClock(0), "00 : 00 : 00");
    EXPECT_EQ(FormatClock(3725), "01 : 02 : 05");
    EXPECT_EQ(FormatClock(360000), "100 : 00 : 00");
}

}  // namespace
}  // namespace hl::test
