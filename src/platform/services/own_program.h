#pragma once
// The running game's own program file, for starting a copy of it (the speed-run board plays runs again in
// one). Where programs cannot start others, there is none to give: a browser page is such a place.

#include <filesystem>
#include <optional>
#include <string>

namespace hl {

/// The program this game runs from; nothing, with `why` set to a sentence for the log, where there is no
/// program to start a copy of.
std::optional<std::filesystem::path> ownProgram(std::string& why);

}  // namespace hl
