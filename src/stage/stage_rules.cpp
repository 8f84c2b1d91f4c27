/*
 * Independent calculations on plain values: none keeps state, so they can be called in any order.
 * The clock texts split the seconds in double and pad each part through ClockPart, and the short
 * NewBestTime hands over to the long one.
 */
#include "stage/stage_rules.h"

#include <cmath>

namespace hl {

std::optional<float> LifeTextShift(int lives) {
    // The limits must stay in ascending order because the first match wins: 12'345 passes two of
    // them and gives 0.2.
    if (lives < 0) return std::nullopt;
    if (lives < 100) return 0.0f;
    if (lives < 10'000) return 0.1f;
    if (lives < 1'000'000) return 0.2f;
    if (lives < 100'000'000) return 0.3f;
    return 0.4f;
}

std::string FormatGrouped(float value) {
    // Rounding comes before the sign test, so -0.4 gives "0", not "-0".
    const long long whole = std::llround(double(value));
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // Working from the right keeps the remaining positions valid: 1234567 gets its commas at 4,
    // then at 1.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
    return whole < 0 ? "-" + digits : digits;
}

std::string ClockPart(int value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

std::string FormatTotalTime(float seconds) {
    const double t = seconds;
    const int hours = int(t / 3600);
    // 3725 s is 1 hour with 125 s over, so 2 minutes and 5 seconds.
    const double inHour = std::fmod(t, 3600.0);
    const int minutes = int(inHour / 60);
    const int secs = int(std::fmod(inHour, 60.0));
    return ClockPart(hours) + " : " + ClockPart(minutes) + " : " + ClockPart(secs);
}

std::string FormatLevelTime(float seconds) {
    const double inHour = std::fmod(double(seconds), 3600.0);
    const int minutes = int(inHour / 60);
    const int secs = int(std::fmod(inHour, 60.0));
    return ClockPart(minutes) + " : " + ClockPart(secs);
}

LevelStep NextLevel(int world, int level) {
    if (level == 10) return {world + 1, 1};
    return {world, level + 1};
}

bool IsLastLevel(int world, int level) {
    return world == 8 && level == 10;
}

bool NoLifeLeft(int livesAfterLoss) {
    return livesAfterLoss <= 0;
}

std::optional<float> NewBestTime(float storedBest, float runSeconds) {
    return NewBestTime(storedBest, false, runSeconds, false);
}

std::optional<float> NewBestTime(float storedBest, bool storedAssisted, float runSeconds, bool runAssisted) {
    // This must come first: with no record, an assisted run would otherwise lose to an unset mark
    // below.
    if (storedBest <= 0.0f) return runSeconds;
    if (runAssisted != storedAssisted) return runAssisted ? std::nullopt : std::optional<float>(runSeconds);
    // An equal time leaves the record alone.
    if (runSeconds < storedBest) return runSeconds;
    return std::nullopt;
}

}  // namespace hl
