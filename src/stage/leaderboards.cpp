#include "stage/leaderboards.h"

#include "frame/log.h"
#include "state/key_value_store.h"

namespace hl {
namespace {
LeaderboardService* g_service = nullptr;
}

void Leaderboards::use(LeaderboardService* service) {
    g_service = service;
}

bool Leaderboards::signedIn() {
    return g_service && g_service->signedIn();
}

void Leaderboards::Report(long long score, std::string_view board) {
    // A record in scratch is a kept run being watched: what its level reaches is no score of the player's.
    if (!signedIn() || KeyValueStore::shared().inScratch()) return;
    g_service->report(score, board, [](bool ok) {
        Log::line(ok ? "ReportLeaderboard Success" : "ReportLeaderboard Fail");
    });
}

void Leaderboards::ReportSpeedRun(long long seconds, std::vector<std::filesystem::path> runs) {
    if (!signedIn() || KeyValueStore::shared().inScratch()) return;
    g_service->reportSpeedRun(seconds, std::move(runs), [](bool ok) {
        Log::line(ok ? "ReportLeaderboard Success" : "ReportLeaderboard Fail");
    });
}

}  // namespace hl
