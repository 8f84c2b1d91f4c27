/*
 * Holds the stateless steps that enemy scripts share when an enemy is stomped or dies: bouncing
 * the player, spawning effects, letting the body fall and playing clips. Pools for the two effects
 * can be created ahead with the same pair of references. Absent effects, bodies and animators are
 * skipped.
 */
#include "enemies/enemy_rules.h"

#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"

namespace hl::enemy_rules {

void BouncePlayer(World& world, GameObject& player, Rigidbody2D* playerBody, float bounce) {
    world.sendMessage(player, msg::Attack);
    // Replaces the vertical speed instead of adding to it: a player falling at -6 with bounce 3
    // leaves at 3, however long the fall.
    if (playerBody) playerBody->setVelocity({playerBody->velocity().x, bounce});
}

void SpawnStompEffects(const Ref<EffectControl>& first, const Ref<EffectControl>& second, Vec3 feet,
                       float boxHeight) {
    if (EffectControl* fx = first.get())
        ObjectPoolExtensions::Spawn(*fx, {feet.x, feet.y + 0.5f * boxHeight, 0});
    if (EffectControl* fx = second.get())
        ObjectPoolExtensions::Spawn(*fx, {feet.x, feet.y + 0.3f * boxHeight, 0});
}

void CreatePools(const Ref<EffectControl>& first, const Ref<EffectControl>& second) {
    if (EffectControl* fx = first.get()) ObjectPoolExtensions::CreatePool(*fx);
    if (EffectControl* fx = second.get()) ObjectPoolExtensions::CreatePool(*fx);
}

void DropThroughGround(GameObject& enemy) {
    if (auto* rb = enemy.getComponent<Rigidbody2D>()) {
        // A variant that glides on its own (kinematic) starts to fall like the walker.
        rb->setIsKinematic(false);
        rb->setGravityScale(0.8f);
        rb->setDrag(2);
    }
    // Passing true includes inactive children, so no collider is left to hold the falling body up.
    for (Collider2D* c : enemy.getComponentsInChildren<Collider2D>(true)) c->setEnabled(false);
}

Animator* FindAnimator(GameObject& enemy) {
    return enemy.getComponentInChildren<Animator>(true);
}

void PlayIfNot(Animator* anim, std::string_view clip) {
    if (anim && !clip.empty() && !anim->IsPlaying(clip)) anim->Play(clip);
}

}  // namespace hl::enemy_rules
