/*
 * Carries scores from the stage and from the scene's report controls to the local games service.
 * Plain scores from both sides meet in SendScore, which drops those of an assisted run; the speed
 * run with its run files takes its own path and repeats that check. On start the stage's reports
 * are connected first, then the service is activated and the login begins. The stage-end and
 * all-clear reports ask for a signed-in user first, while the single report controls send without
 * asking.
 */
#include "services/GameServiceManager.h"

#include <functional>

#include "frame/log.h"
#include "platform/services/local_games_service.h"
#include "services/LeaderboardIds.h"
#include "stage/leaderboards.h"
#include "state/speed_run.h"

namespace hl {

namespace {

/// The one rule that keeps the boards fair: nothing of a run played with an assist is reported. True (and
/// logged) when the score must stay home.
bool RefusedForAssist() {
    if (!SpeedRunRecord().RunAssisted()) return false;
    Log::line("ReportLeaderboard Skipped: the run was played with an assist");
    return true;
}

/// Every score the game sends goes through here, from the stage and from the report controls alike.
void SendScore(World& world, int64_t score, const std::string& leaderboardId,
               std::function<void(bool ok)> done) {
    // A refused score ends here without a call to done, so a caller gets no answer for it, neither
    // true nor false.
    if (RefusedForAssist()) return;
    LocalGamesService::of(world).ReportScore(score, leaderboardId, std::move(done));
}

/// The stage names its boards by the game's names; the service knows them by the configured identifiers.
class StageLeaderboards : public LeaderboardService {
  public:
    bool signedIn() const override {
        // With no world running there is no service to ask, which counts as signed out.
        World* w = World::current();
        return w && LocalGamesService::of(*w).IsAuthenticated();
    }
    void report(long long score, std::string_view board, std::function<void(bool ok)> done) override {
        World* w = World::current();
        if (!w) {
            if (done) done(false);
            return;
        }
        // The last branch makes a new string, so the whole choice yields a temporary copy; binding
        // it to a const reference keeps it alive until the function returns. A board with none of
        // the three names goes out under the name it came with.
        const std::string& id = board == leaderboard::leaderboard_coin   ? LeaderboardIds::leaderboard_coin()
                                : board == leaderboard::leaderboard_life ? LeaderboardIds::leaderboard_life()
                                : board == leaderboard::leaderboard_speed_run
                                    ? LeaderboardIds::leaderboard_speed_run()
                                    : std::string(board);
        SendScore(*w, score, id, std::move(done));
    }
    void reportSpeedRun(long long seconds, std::vector<std::filesystem::path> runs,
                        std::function<void(bool ok)> done) override {
        World* w = World::current();
        if (!w) {
            if (done) done(false);
            return;
        }
        // This report doesn't pass through SendScore, so the assist rule has to be applied here.
        if (RefusedForAssist()) return;
        LocalGamesService::of(*w).ReportSpeedRun(seconds, std::move(runs), std::move(done));
    }
};

}  // namespace

void ConnectStageLeaderboards() {
    // Being static, the object outlives this call, which hands out its address; a second call
    // passes the same object again.
    static StageLeaderboards service;
    Leaderboards::use(&service);
}

void GameServiceManager::onStart() {
    ConnectStageLeaderboards();
    LocalGamesService& service = LocalGamesService::of(world());
    service.setDebugLog(true);
    service.Activate();
    ServiceLogin();
}

void GameServiceManager::ServiceLogin() {
    LocalGamesService::of(world()).Authenticate([](bool success) {
        if (!success) Log::line("Login failed for some reason");
    });
}

void GameServiceManager::Report(World& world, int64_t score, const std::string& leaderboardId) {
    // The handler captures nothing, so it doesn't matter whether the caller still exists when the
    // answer comes.
    SendScore(world, score, leaderboardId, [](bool success) {
        Log::line(success ? "ReportLeaderboard Success" : "ReportLeaderboard Fail");
    });
}

void GameServiceManager::ReportTotalCoin(int _coin) {
    Report(world(), _coin, LeaderboardIds::leaderboard_coin());
}
void GameServiceManager::ReportTotalLife(int _life) {
    Report(world(), _life, LeaderboardIds::leaderboard_life());
}
void GameServiceManager::ReportSpeedRun(int _speedRun) {
    Report(world(), _speedRun, LeaderboardIds::leaderboard_speed_run());
}

void GameServiceManager::ShowLeaderboard() {
    LocalGamesService::of(world()).ShowLeaderboardUI();
}

bool GameServiceManager::IsSignedIn(World& world) {
    return LocalGamesService::of(world).IsAuthenticated();
}

// Each report checks the assist rule for itself, so an assisted run logs the skip twice.
void GameServiceManager::ReportStageEnd(World& world, int totalCoins, int lives) {
    if (!IsSignedIn(world)) return;
    Report(world, totalCoins, LeaderboardIds::leaderboard_coin());
    Report(world, lives, LeaderboardIds::leaderboard_life());
}

void GameServiceManager::ReportAllClear(World& world, bool newBestTime, float totalSeconds, int levelCoins,
                                        int lives) {
    if (!IsSignedIn(world)) return;
    // The cast cuts the fraction, so 754.9 seconds are reported as 754.
    if (newBestTime) Report(world, int64_t(totalSeconds), LeaderboardIds::leaderboard_speed_run());
    Report(world, levelCoins, LeaderboardIds::leaderboard_coin());
    Report(world, lives, LeaderboardIds::leaderboard_life());
}

}  // namespace hl
