#pragma once
// The runner and the camera of a land level, as the level-data templates assemble them.
//
//   GameObject& player = BuildPlayer(root);      // "Player": body, colliders, foot points, sprite, Player
//   GameObject& rig = BuildCameraRig(root);      // "CameraRig" > "Main Camera" > "CameraActive"; bgA..bgC
//   LinkPlayer(player, rig, {leftObj, rightObj, jumpObj, heartSprite, hitEffect});
//
// Called while a template is being built (root is a template object): every reference made here points
// inside the template, so each copy of it is wired to its own copies.

#include <string_view>

#include "frame/ref.h"
#include "platform/physics/physics_types.h"

namespace hl {

class Animator;
class BoxCollider2D;
class EffectControl;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class UISprite;

/// The player's object as both player scripts stand in it: the parts BuildPlayerBody made.
struct PlayerBody {
    GameObject& object;
    Rigidbody2D& body;
    BoxCollider2D& box;
    SpriteRenderer& sprite;
    Animator& animator;
};

/// The object "Player" under `parent` without a script: tag "Player", layer PLAYER, a dynamic body of mass 1,
/// a box collider over a circle at the feet (no friction: the rules' forces are the whole story) and a child
/// "Sprite" with the renderer and animator, showing `firstClip`.
PlayerBody BuildPlayerBody(GameObject& parent, std::string_view firstClip);
/// The foot points of one ground cast, "line<name>1" inside the feet and "line<name>2" just below them, at x.
void AddFootCast(GameObject& player, char name, float x, Ref<GameObject>& top, Ref<GameObject>& bottom);
/// How far the outer foot casts stand from the middle of the feet.
inline constexpr float kFootCastSpread = 0.07f;
/// The layers the player stands on: Default, used objects and tiles.
LayerMask PlayerGroundLayers();

/// The dust puff the runner spawns while it runs fast.
inline constexpr std::string_view kPlayerDustTemplate = "PlayerDust";

/// Registers the dust puff template (once per process; later calls do nothing).
void RegisterPlayerTemplates();

/// The object "Player" under `parent`: tag "Player", layer PLAYER, a dynamic body, a box collider over a
/// circle at the feet (no friction: the rules' forces are the whole story), the six foot points, a child
/// "Sprite" with the renderer and animator, and the Player script with its sounds, ground layers, dust and
/// hit effect.
GameObject& BuildPlayer(GameObject& parent);

/// The object "CameraRig" under `parent`, shaken during a stomp window. Below it the world camera
/// "Main Camera" (tag MainCamera) at the height that puts y = 0 at the bottom of the view, with its
/// kinematic trigger area "CameraActive" (the view and a margin), and three background layers "bgA", "bgB",
/// "bgC" (sky, middle distance, near) that the runner scrolls; the water levels' rig has the first two only.
GameObject& BuildCameraRig(GameObject& parent, int layers = 3);

/// What the runner takes from the rest of the level's frame; any of it may be left out.
struct PlayerLinks {
    GameObject* leftButton = nullptr;
    GameObject* rightButton = nullptr;
    GameObject* jumpButton = nullptr;
    UISprite* heart = nullptr;
    /// The hit effect of a death; BuildPlayer already gives the runner the "fx_hit" template.
    EffectControl* hitEffect = nullptr;
};

/// Points the runner at the rig's camera, shake object and layers, and at the controls, heart and effect.
void LinkPlayer(GameObject& player, GameObject& cameraRig, const PlayerLinks& links = {});

}  // namespace hl
