#pragma once
// Sound emitters that stage designers put on objects the player touches, enters or stays in. The player is
// "Player" or "UNDEAD" alike. Nothing here sounds while the effects switch (manager::isSound) is off.
// - SoundObj: one effect when a solid contact with the player begins.
// - SoundLoopObj: starts its own looping source while the player is inside, stops it when the player leaves;
//   "PauseEnemy" switches the source off (the object carries the tag "ENEMY").
// - SoundRotationObj: repeats a one-shot every `delay_count` cycles of 0.1 s while the player stays inside.
// The trigger emitters count the player's object once however many of its colliders come in: the first one
// starts the sound, the last one out stops it.

#include "frame/script.h"
#include "game/messages.h"
#include "game/player_contact.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace hl {

class SoundObj final : public Script<SoundObj> {
  public:
    AudioClipRef snd_obj;

    static void describe(ClassBuilder<SoundObj>& c) {
        c.name("SoundObj");
        c.field("snd_obj", &SoundObj::snd_obj);
    }
    void onContactBegin(const Contact& contact) override;
};

class SoundLoopObj final : public Script<SoundLoopObj> {
  public:
    Ref<AudioSource> snd_obj;  ///< its clip and looping are set on the source

    static void describe(ClassBuilder<SoundLoopObj>& c) {
        c.name("SoundLoopObj");
        c.field("snd_obj", &SoundLoopObj::snd_obj);
        c.method(msg::PauseEnemy, &SoundLoopObj::PauseEnemy);
    }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void onDisable() override { touches_.clear(); }
    void PauseEnemy();

  private:
    PlayerTouches touches_;
};

class SoundRotationObj final : public Script<SoundRotationObj> {
  public:
    AudioClipRef snd_obj;
    int delay_count = 1;  ///< 0.1-second cycles between two plays
    int temp_count = 0;   ///< cycles since the last play

    static void describe(ClassBuilder<SoundRotationObj>& c) {
        c.name("SoundRotationObj");
        c.field("snd_obj", &SoundRotationObj::snd_obj);
        c.field("delay_count", &SoundRotationObj::delay_count);
        c.field("temp_count", &SoundRotationObj::temp_count);
        c.method("LoopSound", &SoundRotationObj::LoopSound);
        c.method(msg::PauseEnemy, &SoundRotationObj::PauseEnemy);
    }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;
    void onDisable() override { touches_.clear(); }
    void PauseEnemy();
    Sequence LoopSound();

  private:
    PlayerTouches touches_;
};

}  // namespace hl
