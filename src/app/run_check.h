#pragma once
// The speed-run board's check of a whole game's runs, as the game installs it (LocalGamesService::
// setRunChecker): what the files say (levels, times, assists) read here, and whether each run holds told by
// `heartleap --verify` in a process of its own, so the check shares nothing with the game that is running.

#include <filesystem>
#include <vector>

#include "platform/services/local_games_service.h"

namespace hl {

/// Checks `runs` with the game at `executable`. Safe on any thread: it reads files and waits for a child.
RunsProof CheckRuns(const std::filesystem::path& executable, const std::vector<std::filesystem::path>& runs);

}  // namespace hl
