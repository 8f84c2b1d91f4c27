#pragma once
// collision: a stomp zone, a trigger area of its own placed on top of an enemy (usually its child). A player
// ("Player" or "UNDEAD") falling into it bounces, hears the hit and sees the stomp effects; the enemy the
// zone belongs to loses an extra life or gets "EnemyDead".

#include "frame/script.h"
#include "game/effect_control.h"
#include "game/player_contact.h"
#include "platform/audio/audio_system.h"

namespace hl {

class collision final : public Script<collision> {
  public:
    Ref<GameObject> enemy;  ///< the enemy this zone reports to
    bool isUndead = false;
    Ref<EffectControl> expDead;
    Ref<EffectControl> expDead2;
    AudioClipRef snd_hit;
    int enemy_life = 0;  ///< extra stomps the enemy survives
    bool isFirst = true;

    static void describe(ClassBuilder<collision>& c) {
        c.name("collision");
        c.field("enemy", &collision::enemy);
        c.field("isUndead", &collision::isUndead);
        c.field("expDead", &collision::expDead);
        c.field("expDead2", &collision::expDead2);
        c.field("snd_hit", &collision::snd_hit);
        c.field("enemy_life", &collision::enemy_life);
        c.field("isFirst", &collision::isFirst);
    }

    void onCreate() override;
    void onEnable() override { isFirst = true; }
    void onDisable() override { touches_.clear(); }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerLeave(Collider2D& other) override;

  private:
    PlayerTouches touches_;
};

}  // namespace hl
