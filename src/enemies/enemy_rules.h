#pragma once
// Rules the enemy variants share: the stomp bounce with its two effects, the drop of a dying enemy through
// the ground, and the animator an enemy may keep on its art child. (Carrying the player is the stage's one
// rule, game/carrier.h.)

#include <string_view>

#include "frame/game_object.h"
#include "frame/ref.h"
#include "game/effect_control.h"

namespace hl {

class Animator;
class Rigidbody2D;
class World;

namespace enemy_rules {

/// The player landed on the enemy: "Attack" to it and its vertical speed set to `bounce` (x kept).
void BouncePlayer(World& world, GameObject& player, Rigidbody2D* playerBody, float bounce);

/// The variants' two stomp effects, half and three tenths of the box height above the enemy's feet.
void SpawnStompEffects(const Ref<EffectControl>& first, const Ref<EffectControl>& second, Vec3 feet,
                       float boxHeight);

/// Pools for the effect templates that are set.
void CreatePools(const Ref<EffectControl>& first, const Ref<EffectControl>& second);

/// A dying enemy drops through the ground: its body falls (gravity 0.8, drag 2) and every collider of the
/// enemy and its children is switched off, so it neither stands on tiles nor touches the player again.
void DropThroughGround(GameObject& enemy);

/// The enemy's animator, on its own object or on the art child that carries its picture.
Animator* FindAnimator(GameObject& enemy);

/// Plays `clip` unless it is empty or already playing.
void PlayIfNot(Animator* anim, std::string_view clip);

}  // namespace enemy_rules

}  // namespace hl
