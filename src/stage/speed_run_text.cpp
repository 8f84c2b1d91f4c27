#include "stage/speed_run_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hl {
namespace {

// Hundredths as whole numbers, so 59.999 never prints as "59.100".
std::string Clock(long long hundredths) {
    const long long cs = hundredths % 100;
    const long long s = (hundredths / 100) % 60;
    const long long m = (hundredths / 6000) % 60;
    const long long h = hundredths / 360000;
    char buf[48];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld.%02lld", h, m, s, cs);
    else if (m > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", m, s, cs);
    else
        std::snprintf(buf, sizeof buf, "%lld.%02lld", s, cs);
    return buf;
}

long long Hundredths(double seconds, bool rounded) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    const double h = seconds * 100;
    // A day of play is far inside a long long; the cap only keeps a damaged record from overflowing it.
    constexpr double kCap = 1e15;
    return (long long)(std::min(rounded ? std::round(h) : std::floor(h + 1e-6), kCap));
}

}  // namespace

std::string FormatTimer(double seconds) {
    return Clock(Hundredths(seconds, false));
}

std::string FormatSplitDiff(double difference) {
    const long long h = Hundredths(std::fabs(difference), true);
    const bool behind = difference > 0 && h > 0;
    return (behind ? "+" : "-") + Clock(h);
}

Color SplitDiffColor(double difference) {
    return Hundredths(std::fabs(difference), true) > 0 && difference > 0 ? kSplitBehind : kSplitAhead;
}

}  // namespace hl
