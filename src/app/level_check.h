#pragma once
// heartleap --check-levels: every level file (or the files named) parsed and its objects checked against the
// game's templates and their fields, each problem printed as file:line:column: message.

#include <filesystem>
#include <string>
#include <vector>

namespace hl {

class World;

/// The fair-play rules of one level file that otherwise checks cleanly (levels/level_fairness.h), each as
/// "file:line:column: message".
std::vector<std::string> CheckFairPlay(const std::filesystem::path& path);

/// Checks `files`, or every *.level of the level folder when it is empty. Errors go to stderr, a summary to
/// stdout. Returns the exit code: 0 when every file is good, 1 otherwise (no file to check included).
int CheckLevels(const std::vector<std::string>& files);

/// Whether the shipped levels, together, show everything the game has: every template a level file is
/// meant to place used by at least one of them, and each level's own picture for the main menu.
struct LevelCoverage {
    int levels = 0;                          ///< level files found
    bool complete = false;                   ///< all 80 levels are there
    std::vector<std::string> unusedTemplates;
    std::vector<std::string> missingPictures;  ///< "W-L (sprite screenshotW_L)"
    /// One "warning: ..." line per gap, or "error: ..." once every level exists.
    std::vector<std::string> lines() const;
};
/// Reads every *.level of the level folder; `hasSprite` answers whether the art has a sprite of that name.
LevelCoverage CheckLevelCoverage(bool (*hasSprite)(const std::string&));
/// The templates a level file is meant to place: every registered one except effects, the level frames and
/// what other objects fire or spawn.
std::vector<std::string> PlaceableTemplates();

}  // namespace hl
