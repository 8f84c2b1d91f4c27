#pragma once
// heartleap --solve W-L: finds an input timeline that clears a level, by searching the game's own headless
// run (the same scenes, scripts and physics as play), and measures the route it found.
//
// The search is a beam over short stretches of held controls (run left or right or stand, with the jump
// held, tapped or let go). Every stretch is played from a snapshot of the whole game (snapshot_tree.h), so
// no try replays what came before it. Each round keeps the tries that got nearest the flag with their heart
// whole, spread over the places they reached; a try that loses a life, runs out of time or falls out of the
// level is dropped. The search is bounded by the level's clock, a number of rounds and the wall clock, so a
// level that cannot be cleared ends in "no route found" with how far the best try got.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/input/input_timeline.h"

namespace hl {

struct SolveSettings {
    int world = 1;
    int level = 1;
    uint64_t seed = 1;
    std::filesystem::path assets;  ///< the folder with the game's art and sound
    int jobs = 0;                  ///< tries run at once; 0: one per usable CPU
    int beamWidth = 12;            ///< tries kept from each round
    double wallSeconds = 900;      ///< the whole search gives up after this long
    int stepBacks = 10;            ///< times the search may go back some rounds when every try was lost
    bool simplify = true;          ///< leave out the presses the route clears without
    bool measureWindows = true;    ///< time every press of the found route (the slow part of the metrics)
    bool progress = false;         ///< a line on standard error every few seconds
};

/// What a clear along the found route shows. docs/levels.md explains each figure.
struct LevelMetrics {
    float clockUsed = 0;       ///< seconds of the level's clock at the flag (what the clear panel shows)
    uint64_t clearFrame = 0;   ///< frame of the "stage clear"
    int jumps = 0;             ///< take-offs from the ground, or a swimmer's strokes
    int presses = 0;           ///< jump presses in the route (the ones whose windows are measured)
    /// The press with the least room: it could have come `earlier` frames sooner or `later` frames later
    /// (each at most kWindowReach) and the route would still clear. window = earlier + later + 1.
    int window = 0, earlier = 0, later = 0;
    uint64_t windowFrame = 0;
    std::string windowControl;
    int pits = 0;              ///< pits crossed
    int enemies = 0;           ///< enemies passed or stomped
    int shots = 0;             ///< shots that passed the runner
    int hazards() const { return pits + enemies + shots; }
    int coinsTaken = 0;
    int coinsInLevel = 0;      ///< loose coins, the coins under timed boxes and 2 for each coin box
    bool heartBroken = false;  ///< the route took a hit (and survived it)
    bool swimmer = false;      ///< a water level: `jumps` counts strokes (presses of jump)
};

/// How far a press is moved each way when its window is measured.
inline constexpr int kWindowReach = 4;

struct SolveResult {
    bool cleared = false;
    InputTimeline route;
    LevelMetrics metrics;
    std::string message;  ///< why no route was found, with how far the best try got
    float startX = 0, flagX = 0, bestX = 0;
    double seconds = 0;
    long tries = 0;
    int rounds = 0;
};

/// Searches for a route; never runs longer than the settings allow.
SolveResult SolveLevel(const SolveSettings& settings);

/// The metrics as the solver prints them, one figure a line.
std::string FormatMetrics(const LevelMetrics& m);

/// The command: solves options.solve, writes the route (to options.record, else W-L.run beside the level
/// file), prints the metrics. Returns the exit code: 0 cleared, 1 no route or the file not written.
int RunSolver(const Options& options);

}  // namespace hl
