#pragma once
// heartleap --check-levels: every level file (or the files named) parsed and its objects checked against the
// game's templates and their fields, each problem printed as file:line:column: message.

#include <string>
#include <vector>

namespace hl {

/// Checks `files`, or every *.level of the level folder when it is empty. Errors go to stderr, a summary to
/// stdout. Returns the exit code: 0 when every file is good, 1 otherwise (no file to check included).
int CheckLevels(const std::vector<std::string>& files);

}  // namespace hl
