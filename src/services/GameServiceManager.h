#pragma once
// The game's side of the games service: switches it on and signs the local user in when its scene starts,
// and reports scores to the three leaderboards. Every report's answer is only written to the log.
//
// The static Report* functions are what the stage manager calls during play: they report only while the
// user is signed in, in the order the caller makes them.

#include <cstdint>

#include "frame/script.h"

namespace hl {

class GameServiceManager final : public Script<GameServiceManager> {
  public:
    static void describe(ClassBuilder<GameServiceManager>& c) {
        c.name("GameServiceManager");
        c.method("ServiceLogin", &GameServiceManager::ServiceLogin);
        c.method("ShowLeaderboard", &GameServiceManager::ShowLeaderboard);
    }

    void onStart() override;
    void ServiceLogin();
    void ReportTotalCoin(int _coin);
    void ReportTotalLife(int _life);
    void ReportSpeedRun(int _speedRun);
    void ShowLeaderboard();

    /// Whether the local user is signed in to the world's games service.
    static bool IsSignedIn(World& world);
    /// Reports `score` to the board with `leaderboardId`, writing "ReportLeaderboard Success" or "... Fail".
    static void Report(World& world, int64_t score, const std::string& leaderboardId);
    /// The reports of a stage clear or a game over: the coin total, then the lives; nothing when signed out.
    static void ReportStageEnd(World& world, int totalCoins, int lives);
    /// The reports of the all clear: the speed run first (only when it replaced the record, in whole seconds
    /// with the fraction dropped), then the last level's coins and the lives; nothing when signed out.
    static void ReportAllClear(World& world, bool newBestTime, float totalSeconds, int levelCoins, int lives);
};

/// Sends the stage manager's leaderboard reports (Leaderboards in stage/leaderboards.h) to the games service
/// of the running world. GameServiceManager connects it when its scene starts; the app may do so at once.
void ConnectStageLeaderboards();

}  // namespace hl
