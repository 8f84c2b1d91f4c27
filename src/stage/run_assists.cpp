/*
 * Turns the record's assist switches into names and back, with one set of constants behind both
 * directions, so AssistsNamed can read whatever AssistsInUse writes.
 */
#include "stage/run_assists.h"

#include "state/speed_run.h"

namespace hl {

namespace {

constexpr std::string_view kSlower = "slower-game", kHearts = "extra-hearts", kNoCountdown = "no-countdown";

}  // namespace

std::vector<std::string> AssistsInUse() {
    const Assists on = SpeedRunRecord().LoadAssists();
    std::vector<std::string> names;
    if (on.slowerGame) names.emplace_back(kSlower);
    if (on.extraHearts) names.emplace_back(kHearts);
    if (on.noCountdown) names.emplace_back(kNoCountdown);
    return names;
}

bool IsAssistName(std::string_view name) {
    return name == kSlower || name == kHearts || name == kNoCountdown;
}

// One unknown name rejects the whole list, even after others have matched. A repeated name only
// sets its switch again, and an empty list gives a default Assists.
std::optional<Assists> AssistsNamed(const std::vector<std::string>& names) {
    Assists on;
    for (const std::string& n : names) {
        if (n == kSlower)
            on.slowerGame = true;
        else if (n == kHearts)
            on.extraHearts = true;
        else if (n == kNoCountdown)
            on.noCountdown = true;
        else
            return std::nullopt;
    }
    return on;
}

}  // namespace hl
