#include "stage/run_assists.h"

#include "state/speed_run.h"

namespace hl {

std::vector<std::string> AssistsInUse() {
    const Assists on = SpeedRunRecord().LoadAssists();
    std::vector<std::string> names;
    if (on.slowerGame) names.emplace_back("slower-game");
    if (on.extraHearts) names.emplace_back("extra-hearts");
    if (on.noCountdown) names.emplace_back("no-countdown");
    return names;
}

}  // namespace hl
