/*
 * Runs three service calls in a chain, each started from the answer to the one before: sign in,
 * load the achievements, report progress. A failed sign-in ends the chain, but an empty list is
 * only logged and the report still goes out.
 */
#include "services/SocialExample.h"

#include "frame/log.h"
#include "platform/services/local_games_service.h"

namespace hl {

void SocialExample::onStart() {
    // The answer may come after the script is gone; the Ref then yields null and the chain stops.
    Ref<SocialExample> self(this);
    LocalGamesService::of(world()).Authenticate([self](bool success) {
        if (auto* s = self.get()) s->ProcessAuthentication(success);
    });
}

void SocialExample::ProcessAuthentication(bool success) {
    if (!success) {
        Log::line("Failed to authenticate");
        return;
    }
    Log::line("Authenticated, checking achievements");
    Ref<SocialExample> self(this);
    LocalGamesService::of(world()).LoadAchievements([self](std::vector<LocalGamesService::Achievement> list) {
        if (list.empty())
            Log::line("Error: no achievements found");
        else
            Log::line("Got " + std::to_string(list.size()) + " achievements");
        if (auto* s = self.get()) s->ReportAchievement();
    });
}

void SocialExample::ReportAchievement() {
    LocalGamesService::of(world()).ReportProgress("Achievement01", 100.0, [](bool success) {
        Log::line(success ? "Successfully reported achievement progress" : "Failed to report achievement");
    });
}

}  // namespace hl
