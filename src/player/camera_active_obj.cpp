/*
 * Ties an object's body and collider to its visibility, and plays a touch sound on contact with
 * the player or an undead while sound is on.
 */
#include "player/camera_active_obj.h"

#include "frame/game_object.h"
#include "game/SoundManager.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

void CameraActiveObj::describe(ClassBuilder<CameraActiveObj>& c) {
    c.name("CameraActiveObj");
    c.field("snd_touch", &CameraActiveObj::snd_touch);
}

void CameraActiveObj::wake(bool on) {
    // Kinematic is the inverse of awake: off screen the body stops answering to forces and its
    // collider is disabled. An object lacking either component just skips that half.
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) rb->setIsKinematic(!on);
    if (auto* col = gameObject().getComponent<Collider2D>()) col->setEnabled(on);
}

void CameraActiveObj::onBecameVisible() {
    wake(true);
}

void CameraActiveObj::onBecameInvisible() {
    wake(false);
}

void CameraActiveObj::onContactBegin(const Contact& c) {
    if (!c.gameObject || !IsPlayerOrUndead(*c.gameObject) || !ManagerRunState::isSound) return;
    if (SoundManager* sm = SoundManager::instance.get()) sm->RandomizeSfx(snd_touch);
}

}  // namespace hl
