#pragma once
// How the speed-run timer and the splits write times, in the HUD, on the clear panel and on the ending, and
// the mark shown by a time made with an assist.

#include <string>
#include <string_view>

#include "frame/math.h"

namespace hl {

/// Shown by every time of a run played with an assist.
inline constexpr std::string_view kAssistMark = "ASSISTED";

/// A split ahead of the best (or level with it) is green, one behind it red.
inline constexpr Color kSplitAhead{0.35f, 0.95f, 0.4f, 1};
inline constexpr Color kSplitBehind{1.0f, 0.35f, 0.3f, 1};

/// "12.34", "1:02.34", "1:02:03.45": seconds to hundredths (cut, not rounded, as a stopwatch does), with
/// minutes and hours only once there are any. Nothing below 0.
std::string FormatTimer(double seconds);
/// The difference of a split from the best, to hundredths: "-1.23" ahead, "+0.45" behind, "+1:02.00" for a
/// minute or more. A difference that rounds to 0 reads "-0.00": level with the best counts as ahead.
std::string FormatSplitDiff(double difference);
/// The colour of a difference as FormatSplitDiff writes it.
Color SplitDiffColor(double difference);

}  // namespace hl
