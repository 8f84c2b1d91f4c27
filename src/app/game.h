#pragma once
// Putting the game together: every scene and template registered, the world's subsystems added, the record
// opened, the first scene chosen from the command line.

#include "app/command_line.h"
#include "game/game_world.h"

namespace hl {

class World;

/// Registers scenes and templates (once per process) and assembles `world` (game/game_world.h).
void SetUpGame(World& world, GameWorldParts parts = {});
/// Opens the saved record in the folder the options name (or the user's data folder). False when it cannot
/// be used at all; the reason has been logged and the game runs with an in-memory record.
bool OpenRecord(const Options& options);
/// The scene the game opens with: the loading screen for --level, else the title.
void OpenFirstScene(World& world, const Options& options);
/// Runs the game until the frame limit (headless: a limit is required). Returns the process exit code.
int RunGame(const Options& options);

}  // namespace hl
