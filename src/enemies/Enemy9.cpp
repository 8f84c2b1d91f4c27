/*
 * Drives a hopper by setting its body's velocity: once on enable, then again whenever contact with
 * a tile begins. A touch by the player spawns the effect, hides the sprite and sends the death
 * message. Leaving view deactivates the object, and enabling it again starts with a new first hop.
 */
#include "enemies/Enemy9.h"

#include "enemies/enemy_rules.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/tags.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hl {

void Enemy9::describe(ClassBuilder<Enemy9>& c) {
    c.name("Enemy9");
    c.field("isReverse", &Enemy9::isReverse);
    c.field("effect", &Enemy9::effect);
    c.method(msg::PauseEnemy, &Enemy9::PauseEnemy);
}

void Enemy9::onCreate() {
    if (EffectControl* fx = effect.get()) ObjectPoolExtensions::CreatePool(*fx);
    anim = enemy_rules::FindAnimator(gameObject());
}

void Enemy9::hop(float vy) {
    // Both components are set, so sideways speed lost on landing is restored with the next hop.
    if (auto* rb = gameObject().getComponent<Rigidbody2D>())
        rb->setVelocity({isReverse ? -kHopX : kHopX, vy});
}

void Enemy9::onEnable() {
    // The art faces -x; a hopper going the other way is mirrored.
    if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->flipX = !isReverse;
    hop(kFirstHopY);
}

void Enemy9::onContactBegin(const Contact& c) {
    // The contact may carry no object, hence the null test before the tag.
    if (c.gameObject && c.gameObject->compareTag(tag::TILE)) hop(kHopY);
}

void Enemy9::onBecameInvisible() {
    gameObject().setActive(false);
}

void Enemy9::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (!IsPlayer(go) || !touches_.enter(go)) return;
    if (EffectControl* fx = effect.get()) ObjectPoolExtensions::Spawn(*fx, transform().position());
    if (auto* r = gameObject().getComponentInChildren<SpriteRenderer>(true)) r->setEnabled(false);
    world().sendMessage(go, msg::PlayerDead, true);
}

void Enemy9::PauseEnemy() {
    if (Animator* a = anim.get()) a->Stop();
}

}  // namespace hl
