#pragma once
// `heartleap --verify FILE...`: each kept run played again from its inputs alone, headless, as a
// leaderboard checks a time before it takes it. A run is true when it clears its level in the time its
// file gives; a file that is damaged, of another version or of a changed level is refused unplayed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hl {

struct RunVerdict {
    enum class Kind { Clears, DoesNotClear, WrongTime, Refused };
    Kind kind = Kind::Refused;
    std::string file;
    std::string level;      ///< "1-1", when the file says
    float time = 0;         ///< the level clock at the flag, as played again
    bool assisted = false;  ///< made with an assist: true, but no run for a board
    std::string message;    ///< the line --verify prints
    bool ok() const { return kind == Kind::Clears; }
};

/// Plays the run in `file` again in a world of its own. Uses the process's shared record and random source
/// (call it where nothing else plays: the --verify process).
RunVerdict VerifyRun(const std::filesystem::path& file, const std::filesystem::path& assets);

/// Verifies each file and prints one line per run; 0 when every run clears its level in its time, else 1.
int RunVerify(const std::vector<std::string>& files, const std::filesystem::path& assets);

}  // namespace hl
