#include "objects/object18.h"

#include "game/sound_effects.h"
#include "objects/stage_rules.h"
#include "platform/render/animator.h"
#include "state/run_state.h"

namespace hl {

void Object18::onCreate() {
    anim = gameObject().getComponent<Animator>();
}

void Object18::onTriggerEnter(Collider2D& other) {
    GameObject& partner = other.gameObject();
    // The body and the feet of the player come in one after the other: one bounce, one sound.
    if (!IsPlayerOrUndead(partner) || !touches_.enter(partner)) return;
    if (ManagerRunState::isSound) PlayEffect(snd_spring);
    if (Animator* a = anim.get()) a->Play(kClip);
    if (Rigidbody2D* rb = stage::BodyOf(other)) rb->setVelocity({rb->velocity().x, kBounce});
}

}  // namespace hl
