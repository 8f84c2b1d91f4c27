#pragma once
// Which assists help the run being played. A run with any is marked so in its file: it is never kept as a
// level's best run and never passes the speed-run board's check. This is the one place that says which are
// on; the assist options answer here.

#include <string>
#include <vector>

namespace hl {

/// The assist options on now, by name ("slower-game", "extra-hearts", "no-countdown"); empty when the run
/// is unassisted.
std::vector<std::string> AssistsInUse();

}  // namespace hl
