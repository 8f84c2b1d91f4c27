#pragma once
// Scores for the games service's leaderboards. The stage reports through here only; the games service
// (sign-in, the SDK's report call) plugs in with Leaderboards::use. Until one is in, nobody is signed in and
// nothing is reported, exactly as for a player who has not signed in.

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace hl {

namespace leaderboard {
inline constexpr std::string_view leaderboard_coin = "leaderboard_coin";
inline constexpr std::string_view leaderboard_life = "leaderboard_life";
inline constexpr std::string_view leaderboard_speed_run = "leaderboard_speed_run";
}  // namespace leaderboard

class LeaderboardService {
  public:
    virtual ~LeaderboardService() = default;
    virtual bool signedIn() const = 0;
    /// Sends the score; calls `done` with the outcome when the service answers.
    virtual void report(long long score, std::string_view board, std::function<void(bool ok)> done) = 0;
    /// Sends a whole game's time (whole seconds) to the speed-run board with the runs that prove it.
    virtual void reportSpeedRun(long long seconds, std::vector<std::filesystem::path> runs,
                                std::function<void(bool ok)> done) = 0;
};

class Leaderboards {
  public:
    /// The service scores go to (not owned; nullptr: none).
    static void use(LeaderboardService* service);
    static bool signedIn();
    /// Reports `score` when signed in; the answer writes "ReportLeaderboard Success" or "... Fail" to the
    /// log.
    static void Report(long long score, std::string_view board);
    /// Reports the speed run with its runs (the board takes no time without them), when signed in.
    static void ReportSpeedRun(long long seconds, std::vector<std::filesystem::path> runs);
};

}  // namespace hl
