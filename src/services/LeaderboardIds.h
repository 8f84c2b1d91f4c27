#pragma once
// The three leaderboards of the game. Their identifiers are issued by the games service for the game's
// account, so they come from the configuration (assets/config/services.json), under these names.

#include <string>

namespace hl {

struct LeaderboardIds {
    /// Coins collected over all levels ever played.
    static const std::string& leaderboard_coin();
    /// Lives left.
    static const std::string& leaderboard_life();
    /// The run's total time in whole seconds, lowest best.
    static const std::string& leaderboard_speed_run();
};

}  // namespace hl
