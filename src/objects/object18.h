#pragma once
// Object18: the spring. Whatever touches it as the player is thrown up at exactly 3.5 units per second,
// keeping its sideways speed, and the spring plays "object_spring".

#include "game/player_contact.h"
#include "frame/script.h"
#include "platform/physics/collider2d.h"
#include "platform/audio/audio_system.h"

namespace hl {

class Animator;

class Object18 final : public Script<Object18> {
  public:
    static constexpr const char* kClip = "object_spring";
    static constexpr float kBounce = 3.5f;

    Ref<Animator> anim;  ///< found on creation
    AudioClipRef snd_spring;

    static void describe(ClassBuilder<Object18>& c) {
        c.name("Object18");
        c.field("anim", &Object18::anim);
        c.field("snd_spring", &Object18::snd_spring);
    }
    void onCreate() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override { touches_.leave(other.gameObject()); }
    void onDisable() override { touches_.clear(); }

  private:
    PlayerTouches touches_;
};

}  // namespace hl
