#pragma once
// The one place where a world gets the subsystems the game runs on, in the order the frame calls them, with
// the game's own physics settings. The game, the scenario tests and the benchmarks all assemble their world
// here, so a test runs the physics set-up the player gets.
//
// Order (each frame calls the subsystems' hooks in this order; see World::frame):
//   1. RecordFlush         end of frame: writes the saved record when something changed
//   2. PhysicsSystem       each step: bodies, contacts and triggers; after the frame: poses written back
//   3. AudioSystem         after the frame: the mixer's clock and sources
//   4. UISystem            before the frame: pointers and focus; after it: tweens and the canvas
//   5. InputSystem         before the frame: keys, pads and the replayed timeline press the controls
//   6. the run keepers     (optional) after the input: the level's run recorded, a kept run watched
//      RecordedBindings    at each scene load: the record's key and pad bindings to the input system
//   7. a step observer     (optional) after physics in each step, e.g. the --trace writer
//   8. RenderSystem        after the frame: visibility, then drawing when a backend gives it a target
//   9. the local games service, rewarded ads and store: their answers arrive at the start of a frame
// A subsystem cannot be added once frames run inside this list (World::addSubsystem refuses during a frame),
// so nothing may be left to be added lazily later: everything the game's scripts ask for is here.

#include <memory>
#include <vector>

#include "frame/math.h"
#include "frame/world.h"

namespace hl {

class AudioClips;

/// The game's gravity (units per second squared). The player sets it again when it starts and a death
/// suspends it; a scene load always brings it back.
inline constexpr Vec2 kGameGravity{0, -4};

struct GameWorldParts {
    GameWorldParts() = default;
    GameWorldParts(AudioClips* library) : clips(library) {}  // NOLINT: {clips} reads as what it is
    /// The clip library (not owned); nullptr gives empty clips that keep their names (tests).
    AudioClips* clips = nullptr;
    /// Runs in each physics step after the physics (the --trace writer).
    std::unique_ptr<Subsystem> stepObserver;
    /// Run after the input system, before the drawing: the stage's run recorder and watched-run player.
    std::vector<std::unique_ptr<Subsystem>> runKeepers;
};

/// Adds every subsystem of the game to a new world, sets the layer matrix and the gravity. Call once, before
/// the first frame.
void AssembleGameWorld(World& world, GameWorldParts parts = {});

}  // namespace hl
