/*
 * Looks up each board's identifier in the current services configuration by a fixed name.
 */
#include "services/LeaderboardIds.h"

#include "platform/services/services_config.h"

namespace hl {
namespace {

const std::string& idOf(const char* name) {
    // Static, so that the reference returned for a board that isn't configured outlives the call.
    static const std::string none;
    const LeaderboardInfo* b = ServicesConfig::current().leaderboard(name);
    return b ? b->id : none;
}

}  // namespace

const std::string& LeaderboardIds::leaderboard_coin() {
    return idOf("leaderboard_coin");
}
const std::string& LeaderboardIds::leaderboard_life() {
    return idOf("leaderboard_life");
}
const std::string& LeaderboardIds::leaderboard_speed_run() {
    return idOf("leaderboard_speed_run");
}

}  // namespace hl
