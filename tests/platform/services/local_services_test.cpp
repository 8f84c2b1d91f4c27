// The local stand-ins: configuration errors, the ad network's loading and sponsor screen, the games
// service's boards kept in the save folder, and the purchase dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <optional>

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

// Reads the shipped configuration, so these tests also fail when that file breaks. A file that
// cannot be opened gives an empty string, and the callers then report the parse error.
std::string GameConfigText() {
    std::ifstream in(std::string(HEARTLEAP_SOURCE_DIR) + "/assets/config/services.json");
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a new World with the UI installed and the shipped configuration made current.
// The log capture is static and would otherwise still hold lines from an earlier test.
struct ServicesTest : ::testing::Test {
    ServicesTest() {
        Log::setEcho(false);
        Log::clearCaptured();
        std::string error;
        auto c = ServicesConfig::parse(GameConfigText(), error);
        EXPECT_TRUE(c) << error;
        // EXPECT_TRUE does not leave the constructor, so a failed parse gets this far and must not
        // be dereferenced.
        if (c) ServicesConfig::use(*c);
        UISystem::install(world);
    }
    // The store is shared by the whole process; left open, it would still point at this test's
    // folder when the next test starts.
    ~ServicesTest() override { KeyValueStore::shared().close(); }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame: 1.1 s
    // gives 66.5, cut to 66, where a float product just under 66 would otherwise lose a frame.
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
    // The order counts as well as the amounts: the next test damages the 250 pack and expects the
    // error to name products[1].
    EXPECT_EQ(lives, (std::vector<int>{100, 250, 500}));
}

// Each replaced case damages one spot of the good file, so the error it expects can only come from
// that spot.
TEST(ServicesConfigTest, BadFilesSayWhatIsWrongAndWhere) {
    const std::string good = GameConfigText();
    // Swaps only the first match. A pattern that the shipped file no longer contains is reported
    // by its text, which tells a changed file from a changed parser.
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
    // Paths in the errors count from zero: the first board with the order "low" is the third in
    // the file, hence leaderboards[2]. Renaming leaderboard_life leaves a well-formed board, so
    // that error is about a required name that is gone.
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
        // Only a part of the message is compared, so the parser may put more words around it.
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
    // The test unit loads only for a request that names the registered test device; the next test
    // sends the same unit without one and gets a failure.
    ad->LoadAd(AdRequest::Builder().AddTestDevice(config.testDevice).Build());
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();  // not loaded: nothing
    EXPECT_FALSE(ads.showing());
    // Loading runs on the world's frames, not on real time. The extra 0.1 s is six frames, so that
    // rounding cannot stop the wait just short of the end.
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
    // Waiting through a whole second countdown is what shows that the repeated Show() earns
    // nothing; checking at once would pass even if the ad had started again.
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
    // The same unit as in the test before; the empty request, without a test device, is the
    // difference.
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
    // Signing in takes effect by the next frame, so scores reported before it would be refused
    // like the first one.
    world.frame(1 / 60.0f);
    ASSERT_TRUE(games.IsAuthenticated());
    games.ReportScore(120, "heartleap.board.coins", note);
    games.ReportScore(80, "heartleap.board.coins", note);
    // A whole game's time comes with the runs that prove it (the board's check is the next test's).
    LocalGamesService::setRunChecker([](const std::vector<std::filesystem::path>&) {
        // The proof adds up to 650.5 s, below both reported times. A time may not be less than its
        // runs, so 900 and 700 both pass the check.
        return RunsProof{true, false, LocalGamesService::kLevelsInAGame, 650.5, ""};
    });
    const std::vector<std::filesystem::path> runs(LocalGamesService::kLevelsInAGame);
    games.ReportSpeedRun(900, runs, note);
    games.ReportSpeedRun(700, runs, note);
    games.ReportScore(1, "no.such.board", note);
    // Runs frames until no check is pending and all six answers are in. The pause gives the
    // checking thread time to work, and the limit of 5000 rounds ends the test if an answer never
    // comes.
    for (int f = 0; f < 5000 && (games.checking() || answers.size() < 6); ++f) {
        world.frame(1 / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The checker is static and outlives this world, so it is cleared before another test can meet
    // it.
    LocalGamesService::setRunChecker({});
    // The first three answers belong to the plain reports and keep their places. The other three
    // are the unknown board and two checks in no fixed order; false sorts before true, which gives
    // the expected false, true, true.
    std::sort(answers.begin() + 3, answers.end());  // the checks answer when they are done
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false, true, true}));
    EXPECT_EQ(games.best("heartleap.board.coins"), 120);
    // The later 80 replaces the last score but leaves the best at 120.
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
    // The best time of 700 s is 11 minutes (660 s) and 40 s.
    EXPECT_EQ(speed->getText(), "YOUR BEST  00 : 11 : 40");
    EXPECT_NE(again.find("LeaderboardScreen/Board_leaderboard_life"), nullptr);
}

TEST_F(ServicesTest, TheSpeedRunBoardTakesATimeOnlyWithEightyRunsThatHold) {
    TempFolder folder;
    KeyValueStore::shared().open(folder.path());
    LocalGamesService& games = LocalGamesService::of(world);
    games.setDebugLog(true);
    games.Authenticate(nullptr);
    world.frame(1 / 60.0f);
    const int n = LocalGamesService::kLevelsInAGame;
    struct Case {
        const char* what;
        int64_t seconds;
        size_t runs;
        // In order: whether the runs hold, whether an assist was used, how many different levels
        // they cover, the seconds they add up to, and the reason when they do not hold.
        RunsProof proof;
        bool kept;
        const char* logged;
    };
    // The kept time comes first and is the slowest. Every refused time, 2000, would beat 3001 on a
    // board that keeps the fastest, so one accepted by mistake would show in best() after the
    // loop.
    const Case cases[] = {
        {"runs that hold", 3001, size_t(n), {true, false, n, 3000.9, ""}, true, "kept"},
        {"a time without its runs", 2000, 0, {}, false, "0 runs, not one for each of the 80 levels"},
        {"79 runs", 2000, size_t(n - 1), {true, false, n - 1, 1900, ""}, false, "79 runs"},
        {"a run that does not hold", 2000, size_t(n), {false, false, n, 1999, "1-3.run: does not clear 1-3"}, false,
         "a run does not hold: 1-3.run: does not clear 1-3"},
        {"an assisted run", 2000, size_t(n), {true, true, n, 1999, ""}, false, "made with an assist"},
        {"a level twice, one missing", 2000, size_t(n), {true, false, n - 1, 1999, ""}, false, "not one of each level"},
        {"a time faster than its runs", 2000, size_t(n), {true, false, n, 2500, ""}, false,
         "less than its runs add up to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a reason logged by an earlier case could satisfy the search below.
        Log::clearCaptured();
        // The lambda holds its own copy of the proof, because it is called from the checking
        // thread.
        LocalGamesService::setRunChecker([proof = c.proof](const std::vector<std::filesystem::path>&) { return proof; });
        // Empty until the callback runs, which tells a missing answer from a refusal.
        std::optional<bool> answer;
        // The paths are empty; only their number matters, since the checker above ignores them.
        games.ReportSpeedRun(c.seconds, std::vector<std::filesystem::path>(c.runs), [&](bool ok) { answer = ok; });
        // The check runs on a thread of its own: frames go on until it answers.
        for (int f = 0; f < 5000 && !answer; ++f) {
            world.frame(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.kept);
        std::string log;
        for (const auto& l : Log::captured()) log += l + "\n";
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    EXPECT_EQ(games.best("heartleap.board.speedrun"), 3001) << "only the proven time is on the board";
    // Straight to the board, a time proves nothing.
    std::optional<bool> plain;
    // 100 s would be the fastest time by far, yet a plain score is refused on this board within
    // one frame, with no check to wait for.
    games.ReportScore(100, "heartleap.board.speedrun", [&](bool ok) { plain = ok; });
    world.frame(1 / 60.0f);
    EXPECT_EQ(plain, false);

    // Where no check can be made (a browser page starts no copy of the game), every time is refused, and
    // the log says why.
    Log::clearCaptured();
    LocalGamesService::setRunChecker({}, "a browser page cannot start a copy of the game");
    std::optional<bool> unchecked;
    // A full set of eighty runs, so the missing checker is the only ground for refusing.
    games.ReportSpeedRun(1000, std::vector<std::filesystem::path>(size_t(n)), [&](bool ok) { unchecked = ok; });
    world.frame(1 / 60.0f);
    EXPECT_EQ(unchecked, false);
    std::string log;
    for (const auto& l : Log::captured()) log += l + "\n";
    EXPECT_NE(log.find("runs cannot be checked here (a browser page cannot start a copy of the game)"),
              std::string::npos) << log;
    EXPECT_EQ(games.best("heartleap.board.speedrun"), 3001);
    LocalGamesService::setRunChecker({});
}

TEST_F(ServicesTest, DamagedBoardFileIsMovedAsideAndNamed) {
    TempFolder folder;
    KeyValueStore::shared().open(folder.path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service looks for it.
    std::ofstream(folder.path() / LocalGamesService::kFileName) << "{ not json";
    LocalGamesService& games = LocalGamesService::of(world);
    games.Authenticate(nullptr);
    world.frame(1 / 60.0f);
    EXPECT_TRUE(Log::contains("leaderboards.json: not valid JSON"));
    // The damaged file gets a new name of which the test knows only the ".corrupt-" part, so it
    // searches the folder instead of opening a fixed path.
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.path()))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST_F(ServicesTest, PurchaseAsksForConfirmationAndCompletesOrFails) {
    LocalPurchases& shop = LocalPurchases::of(world);
    std::vector<std::string> outcome;
    // Both callbacks write to one list, so the final comparison checks the order of the outcomes
    // and that each purchase answers exactly once.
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
    // The answer is given here, and its callback has run by the end of the next frame.
    shop.confirm();
    world.frame(1 / 60.0f);
    buy("heartleap.lives.500");
    shop.cancel();
    world.frame(1 / 60.0f);
    // Neither confirmed nor cancelled: an id outside the catalogue fails without an answer from
    // the player.
    buy("heartleap.lives.9999");
    world.frame(1 / 60.0f);
    // The 250 pack is in the catalogue and gets confirmed, so this switch alone makes it fail.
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
    // 3725 s is one hour (3600), two minutes (120) and 5 s.
    EXPECT_EQ(FormatClock(3725), "01 : 02 : 05");
    // Hours neither wrap into days nor stop at two digits: 360000 / 3600 is 100.
    EXPECT_EQ(FormatClock(360000), "100 : 00 : 00");
}

}  // namespace
}  // namespace hl::test
