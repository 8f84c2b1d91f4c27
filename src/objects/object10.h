#pragma once
// Object10: the fire jet. After `start_time` it fires every `stoppingTime` seconds (the clip "stage8_fire");
// while the flame burns it kills a "Player" in it with a burst (`exp`), once, and then freezes. It is
// heard only on screen. "PauseEnemy" (tag "ENEMY") makes it harmless and silent; it keeps burning.

#include "game/messages.h"
#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class Animator;
class EffectControl;

class Object10 final : public Script<Object10> {
  public:
    static constexpr const char* kFireClip = "stage8_fire";

    Ref<EffectControl> exp;  ///< burst shown on the player it kills
    float start_time = 0;    ///< seconds before the first jet
    float stoppingTime = 4;  ///< seconds between two jets
    float s_time = 0;
    float f_time = 0;
    bool isFire = false;  ///< the flame is burning
    bool isDead = false;  ///< it has killed, or the stage has stopped
    AudioClipRef snd_fire;
    Ref<Animator> anim;  ///< found on creation
    bool isSoundOn = false;
    bool isPaused = false;

    static void describe(ClassBuilder<Object10>& c);
    static void checkFields(const Object10& o, FieldProblems& out);

    void onCreate() override;
    void onFrame() override;
    void onBecameVisible() override { isSoundOn = true; }
    void onBecameInvisible() override { isSoundOn = false; }
    void onTriggerStay(Collider2D& other) override;
    void PauseEnemy() { isDead = true; }
};

}  // namespace hl
