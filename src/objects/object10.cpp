/*
 * Two clocks run one after the other in onFrame: a start delay, then a repeating timer that plays
 * the flame clip. The animator's own state decides whether the flame is deadly, and the trigger
 * callback reads that flag to kill.
 */
#include "objects/object10.h"

#include "game/effect_control.h"
#include "game/object_pool.h"
#include "game/sound_effects.h"
#include "frame/world.h"
#include "objects/stage_rules.h"
#include "platform/render/animator.h"
#include "state/run_state.h"

namespace hl {

void Object10::describe(ClassBuilder<Object10>& c) {
    c.name("Object10");
    c.field("exp", &Object10::exp);
    c.field("start_time", &Object10::start_time);
    c.field("stoppingTime", &Object10::stoppingTime);
    c.field("s_time", &Object10::s_time);
    c.field("f_time", &Object10::f_time);
    c.field("isFire", &Object10::isFire);
    c.field("isDead", &Object10::isDead);
    c.field("snd_fire", &Object10::snd_fire);
    c.field("anim", &Object10::anim);
    c.field("isSoundOn", &Object10::isSoundOn);
    c.field("isPaused", &Object10::isPaused);
    c.method(msg::PauseEnemy, &Object10::PauseEnemy);
    c.check(&Object10::checkFields);
}

void Object10::checkFields(const Object10& o, FieldProblems& out) {
    // With no pause between jets the clip would restart every frame: a flame that never goes out.
    if (!(o.stoppingTime > 0))
        out.add("stoppingTime", "must be more than 0 seconds between two jets");
    if (o.start_time < 0) out.add("start_time", "must be 0 or more seconds");
}

void Object10::onCreate() {
    if (EffectControl* e = exp.get()) ObjectPool::CreatePool(*e);
    anim = gameObject().getComponent<Animator>();
}

void Object10::onFrame() {
    if (isPaused) return;
    const float dt = world().time().deltaTime;
    // Because of the <=, even a start_time of 0 spends one frame here.
    if (s_time <= start_time) {
        s_time += dt;
        return;
    }
    f_time += dt;
    Animator* a = anim.get();
    // The first jet also waits a full stoppingTime: with start_time 1 and stoppingTime 4 it comes
    // just after 5 seconds.
    if (f_time > stoppingTime) {
        if (a) a->Play(kFireClip);
        if (isSoundOn && ManagerRunState::isSound && !isDead) PlayEffect(snd_fire);
        f_time = 0;
    }
    // Read back each frame, so the danger ends with the clip; without an animator the flame never
    // kills.
    isFire = a && a->IsPlaying(kFireClip);
}

void Object10::onTriggerStay(Collider2D& other) {
    // Stay rather than enter, so a player already standing there when the jet lights is caught.
    if (!isFire || isDead || !IsPlayer(other.gameObject())) return;
    isPaused = true;
    if (EffectControl* e = exp.get()) ObjectPool::Spawn(*e, transform().position());
    stage::KillPlayer(other.gameObject(), true);
    isDead = true;
}

}  // namespace hl
