#pragma once
// The game's command line. Every bad value is reported with the option's name and what was expected.

#include <optional>
#include <string>
#include <vector>

namespace hl {

/// A window or screen size in pixels, as `--size 1920x1080` gives it.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<int> frames;         // stop after this many frames
    std::optional<std::string> level;  // "W-L": start that level through the loading screen
    std::optional<std::string> saveDir;
    std::optional<unsigned long long> seed;
    bool fullscreen = false;
    std::string renderer = "auto";          // auto | gpu | software
    std::optional<std::string> screenshot;  // PNG written after the last frame
    std::optional<std::string> record;      // input timeline written when the run ends
    std::optional<std::string> replay;      // input timeline played from the first frame
    std::optional<std::string> trace;       // CSV, one row per physics step of the player
    bool checkLevels = false;               // validate level files and exit
    std::vector<std::string> levelFiles;    // with checkLevels: these files instead of every level
    std::optional<std::string> contactSheet;  // PNG of every sprite and clip frame, then exit
    std::optional<std::string> exportAudio;   // folder to write every clip into as WAV, then exit
    bool devLevelJump = false;              // open the developer level-jump screen (resets the record)
    std::optional<std::string> solve;       // "W-L": search for a route that clears it, write it, exit
    std::vector<std::string> verify;        // kept runs to play again headless and judge, then exit
    bool watch = false;                     // with --level in a window: rebuild the level when its file changes
    std::optional<ScreenSize> size;         // the window's size at start (headless: the screen drawn for)
    bool bench = false;                     // measure a level along its replay, print a table, exit
    int benchRuns = 5;                      // with bench: runs of each kind
    std::optional<std::string> benchRun;    // "window" or "headless": one measured run (what bench starts)
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// "WIDTHxHEIGHT" within the sizes a window may have; nullopt for anything else.
std::optional<ScreenSize> ParseScreenSize(const std::string& text);
std::string Usage();

}  // namespace hl
