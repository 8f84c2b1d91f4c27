#pragma once
// Scripts that freeze an object when the stage stops, and RandomEffect, which lights a row of objects.
// - AnimationStop / RigidbodyStop answer "PauseObject", which the game-over pause broadcast sends to every
//   "OBJECT"-tagged object: the sprite animation stops / the physics body turns kinematic.
// - StopObject answers "PausedObject" (sent by no script of the stage) and also the broadcast's
//   "PauseObject", so an "OBJECT"-tagged object that carries it freezes at game over like the others.
// - RandomEffect switches on `lights[0]` .. `lights[9]`, one after each half second of physics time.

#include <string_view>
#include <vector>

#include "frame/game_object.h"
#include "frame/script.h"
#include "game/messages.h"
#include "platform/render/animator.h"

namespace hl {

class AnimationStop final : public Script<AnimationStop> {
  public:
    Ref<Animator> anim;

    static void describe(ClassBuilder<AnimationStop>& c) {
        c.name("AnimationStop");
        c.field("anim", &AnimationStop::anim);
        c.method(msg::PauseObject, &AnimationStop::PauseObject);
    }
    void onStart() override { anim = gameObject().getComponent<Animator>(); }
    void PauseObject() {
        if (Animator* a = anim.get()) a->Stop();
    }
};

class RigidbodyStop final : public Script<RigidbodyStop> {
  public:
    static void describe(ClassBuilder<RigidbodyStop>& c) {
        c.name("RigidbodyStop");
        c.method(msg::PauseObject, &RigidbodyStop::PauseObject);
    }
    void PauseObject();
};

class StopObject final : public Script<StopObject> {
  public:
    static constexpr std::string_view kPausedObject = "PausedObject";

    bool isRigidbody = false;  ///< freeze the physics body instead of the animation
    Ref<Animator> anim;

    static void describe(ClassBuilder<StopObject>& c) {
        c.name("StopObject");
        c.field("isRigidbody", &StopObject::isRigidbody);
        c.field("anim", &StopObject::anim);
        c.method(kPausedObject, &StopObject::PausedObject);
        c.method(msg::PauseObject, &StopObject::PausedObject);
    }
    void onStart() override { anim = gameObject().getComponent<Animator>(); }
    void PausedObject();
};

class RandomEffect final : public Script<RandomEffect> {
  public:
    static constexpr int kLights = 10;

    std::vector<Ref<GameObject>> lights = std::vector<Ref<GameObject>>(kLights);
    int i = 0;         ///< next slot to switch on
    float l_time = 0;  ///< physics seconds since the last switch

    static void describe(ClassBuilder<RandomEffect>& c) {
        c.name("RandomEffect");
        c.field("lights", &RandomEffect::lights);
        c.field("i", &RandomEffect::i);
        c.field("l_time", &RandomEffect::l_time);
    }
    void onPhysicsStep() override;
};

}  // namespace hl
