#pragma once
// The swimmer of the water levels, as the level-data template "pf_LevelData2" assembles it.
//
//   GameObject& swimmer = BuildSwimmer(root);       // "Player": body, colliders, foot points, PlayerWater
//   GameObject& rig = BuildCameraRig(root, 2);      // the runner's rig with the two water layers only
//   LinkSwimmer(swimmer, rig, {leftObj, rightObj, jumpObj, heartSprite});

#include <string_view>

#include "player/player_rig.h"

namespace hl {

/// The bubble a swim stroke lets go: it rises and fades.
inline constexpr std::string_view kPlayerBubbleTemplate = "PlayerBubble";

/// Registers the bubble template (once per process; later calls do nothing).
void RegisterSwimmerTemplates();

/// The object "Player" under `parent` with the runner's shape and the PlayerWater script. Its body sinks
/// slowly (light gravity and water drag), and two foot casts (A and B) find the sea floor.
GameObject& BuildSwimmer(GameObject& parent);

/// Points the swimmer at the rig's camera and its two layers, and at the controls and heart.
void LinkSwimmer(GameObject& swimmer, GameObject& cameraRig, const PlayerLinks& links = {});

}  // namespace hl
