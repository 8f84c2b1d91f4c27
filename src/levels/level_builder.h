#pragma once
// Building a level's own content (the scene object "StageData") from its file: the tiles as few static
// colliders as possible, tagged "TILE" (ground, blocks, platforms) or "TILE2" (walls and markers that turn
// walking enemies and sliding coins), drawn with the theme's tile art; every placed object copied from its
// template with its fields set by name; and the level's clock and start handed to the stage when it starts.

#include <filesystem>
#include <string>
#include <vector>

#include "frame/script.h"
#include "levels/level_file.h"

namespace hl {

class World;
class GameObject;

/// Far above the largest grid (32 rows of 4096) with its objects; a bigger file is no level.
inline constexpr std::size_t kMaxLevelFileBytes = std::size_t(2) << 20;

/// Where the level files are: $HEARTLEAP_LEVELS, else what the game set, else content/levels.
class LevelFiles {
  public:
    static void setFolder(std::filesystem::path folder);
    static std::filesystem::path folder();
    static std::filesystem::path pathFor(int world, int level);
    /// The whole file; false with a reason naming it when it cannot be read, is not a regular file or is
    /// larger than kMaxLevelFileBytes.
    static bool read(const std::filesystem::path& path, std::string& text, std::string& error);
};

/// Physics layer of the invisible turn markers: off the layers anything stands on, so foot casts and ground
/// tests never meet them, while enemies and coins still get their trigger.
inline constexpr int kTurnMarkerLayer = 2;

/// The level's clock and start, kept on "StageData". When the content is let go (before the level's first
/// frame) it sets the stage manager's `startTime`, places the player when the level names a start, keeps the
/// main camera inside the level's ends and puts it where its follow of the player will settle.
class LevelInfo final : public Script<LevelInfo> {
  public:
    int worldNumber = 0;
    int levelNumber = 0;
    float time = 150;
    int theme = 0;
    bool hasStart = false;
    Vec2 start;  // world position of the player's start
    /// Played by the swimmer: StartManager copies the water level's frame.
    bool water = false;
    /// The grid's width in world units: the camera stays between 0 and this.
    float width = 0;

    static void describe(ClassBuilder<LevelInfo>& c) {
        c.name("LevelInfo");
        c.field("world", &LevelInfo::worldNumber);
        c.field("level", &LevelInfo::levelNumber);
        c.field("time", &LevelInfo::time);
        c.field("theme", &LevelInfo::theme);
        c.field("hasStart", &LevelInfo::hasStart);
        c.field("start", &LevelInfo::start);
        c.field("water", &LevelInfo::water);
        c.field("width", &LevelInfo::width);
    }
    void onCreate() override;
};

/// Builds `level` under `stageData`. Template and field problems are added to `errors` (the objects that
/// could be made are kept). Call it while the scene is being built, so that the copies' creation hooks wait.
void BuildLevelContent(World& world, GameObject& stageData, const LevelFile& level,
                       std::vector<LevelError>& errors);

/// The goal rule: exactly one `flag` (kGoalTemplate) is placed. A level without one could never be cleared,
/// and a file cut short after its grid is such a level.
void CheckLevelGoal(const LevelFile& level, std::vector<LevelError>& errors);

/// What building would report, without making anything live: every template exists and every field setting
/// names a field of one of its scripts and parses. Uses (and fills) `world`'s dormant templates.
void CheckLevelObjects(World& world, const LevelFile& level, std::vector<LevelError>& errors);

/// Parses and checks one file; returns every error formatted "file:line:column: message".
std::vector<std::string> CheckLevelFile(World& world, const std::filesystem::path& path);

/// Reads, parses, checks the goal rule and builds level W-L into `stageData`. On any error every message is logged as
/// file:line:column and false is returned; the caller opens the title instead.
bool LoadLevelInto(World& world, GameObject& stageData, int worldNumber, int levelNumber);

/// The sprite name of a tile cell's art, or "" for cells drawn with nothing (empty, turn markers).
std::string TileSpriteName(const LevelFile& level, int x, int y);

}  // namespace hl
