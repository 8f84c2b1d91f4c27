/*
 * Checks stored numbers against a table of ranges and writes a replacement for each one that
 * fails, logging it. Integer and float keys share one path by going through double, which holds
 * every int and float exactly.
 */
#include "state/record_ranges.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "frame/log.h"

namespace hl {
namespace {

// Nine significant digits are enough to tell any two floats apart; integers are printed without
// decimals.
std::string shown(double v, bool isFloat) {
    char buf[64];
    std::snprintf(buf, sizeof buf, isFloat ? "%.9g" : "%.0f", v);
    return buf;
}

}  // namespace

int putInRange(KeyValueStore& store, std::string_view prefix, std::span<const KeyRange> ranges) {
    int replaced = 0;
    for (const KeyRange& r : ranges) {
        const std::string k = std::string(prefix) + std::string(r.name);
        if (!store.HasKey(k)) continue;
        // A value of another type reads as whatever fallback is asked for; a stored one never reads as two.
        const bool wrongType = r.isFloat ? store.GetFloat(k, 0.0f) == 0.0f && store.GetFloat(k, 1.0f) == 1.0f
                                         : store.GetInt(k, 0) == 0 && store.GetInt(k, 1) == 1;
        const double v = r.isFloat ? double(store.GetFloat(k)) : double(store.GetInt(k));
        double fixed = v;
        std::string why;
        // The order matters: v means nothing when the type is wrong, and nan compares false with
        // both bounds, so it would otherwise be kept. A value of 120 in a range of 0 to 99 becomes
        // 99.
        if (wrongType) {
            fixed = r.start;
            why = "is not a" + std::string(r.isFloat ? " number" : "n integer");
        } else if (!std::isfinite(v)) {
            fixed = r.start;
            why = "is " + shown(v, true);
        } else if (v < r.lo) {
            fixed = r.lo;
            why = "is " + shown(v, r.isFloat) + ", less than " + shown(r.lo, r.isFloat);
        } else if (v > r.hi) {
            fixed = r.hi;
            why = "is " + shown(v, r.isFloat) + ", more than " + shown(r.hi, r.isFloat);
        } else {
            continue;
        }
        Log::error("the saved record's " + k + " " + why + "; using " + shown(fixed, r.isFloat));
        if (r.isFloat)
            store.SetFloat(k, static_cast<float>(fixed));
        else
            store.SetInt(k, static_cast<int>(fixed));
        ++replaced;
    }
    return replaced;
}

}  // namespace hl
