#pragma once
// Which assists help the run being played. A run with any is marked so in its file: it is never kept as a
// level's best run and never passes the speed-run board's check. This is the one place that says which are
// on; the assist options answer here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/speed_run.h"

namespace hl {

/// The assist options on now, by name ("slower-game", "extra-hearts", "no-countdown"); empty when the run
/// is unassisted.
std::vector<std::string> AssistsInUse();

/// Whether `name` is one of the names AssistsInUse gives.
bool IsAssistName(std::string_view name);

/// The assists of those names, to play a kept run again as it was made; nothing when one is no assist's name.
std::optional<Assists> AssistsNamed(const std::vector<std::string>& names);

}  // namespace hl
