#pragma once
// Harmful objects that only kill: EnemyObject, and EnemyAnimObject, whose animation the game-over pause
// stops. Both react to "Player" only, so a blinking ("UNDEAD") player passes unharmed.

#include "frame/script.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animator.h"

namespace hl {

class EnemyObject final : public Script<EnemyObject> {
  public:
    static void describe(ClassBuilder<EnemyObject>& c) { c.name("EnemyObject"); }
    void onTriggerEnter(Collider2D& other) override {
        if (IsPlayer(other.gameObject())) world().sendMessage(other.gameObject(), msg::PlayerDead, false);
    }
};

class EnemyAnimObject final : public Script<EnemyAnimObject> {
  public:
    Ref<Animator> anim;

    static void describe(ClassBuilder<EnemyAnimObject>& c) {
        c.name("EnemyAnimObject");
        c.field("anim", &EnemyAnimObject::anim);
        c.method(msg::PauseEnemy, &EnemyAnimObject::PauseEnemy);
    }
    void onCreate() override { anim = gameObject().getComponent<Animator>(); }
    void onTriggerEnter(Collider2D& other) override {
        if (IsPlayer(other.gameObject())) world().sendMessage(other.gameObject(), msg::PlayerDead, false);
    }
    void PauseEnemy() {
        if (Animator* a = anim.get()) a->Stop();
    }
};

}  // namespace hl
