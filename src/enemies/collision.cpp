/*
 * Turns a falling player's touch into a hit on a separate `enemy` object: sound, bounce, an Attack
 * message and effects, then a life lost or EnemyDead sent.
 */
#include "enemies/collision.h"

#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/sound_effects.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

void collision::onCreate() {
    if (expDead) ObjectPoolExtensions::CreatePool(*expDead);
    if (expDead2) ObjectPoolExtensions::CreatePool(*expDead2);
}

void collision::onTriggerLeave(Collider2D& other) {
    touches_.leave(other.gameObject());
}

void collision::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (!IsPlayerOrUndead(go) || !touches_.enter(go)) return;
    Rigidbody2D* prb = other.attachedRigidbody();
    if (!isFirst || ManagerRunState::state == ManagerRunState::STATE::LOST || !prb ||
        !(prb->velocity().y < 0))
        return;
    const Vec3 p = transform().position();
    if (ManagerRunState::isSound) PlayClipAtPoint(snd_hit, p, ManagerRunState::sfxVolume);
    prb->setVelocity({prb->velocity().x, 2});
    world().sendMessage(go, msg::Attack);
    if (expDead) ObjectPoolExtensions::Spawn(*expDead, {p.x, p.y + 0.05f, 0});
    if (expDead2) ObjectPoolExtensions::Spawn(*expDead2, {p.x, p.y - 0.05f, 0});
    if (!isUndead) {
        // Lives are spare hits: with enemy_life 2, the first two hits bring it to 0 and the third
        // sends EnemyDead. Clearing isFirst then makes later touches do nothing. With isUndead
        // set, hits use up no lives.
        if (enemy_life > 0) {
            --enemy_life;
        } else {
            if (GameObject* e = enemy.get()) world().sendMessage(*e, msg::EnemyDead);
            isFirst = false;
        }
    }
}

}  // namespace hl
