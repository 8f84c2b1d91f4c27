/*
 * Looks up the player for the moving platforms and plays their sounds, which need both the
 * platform's own isSoundOn and the global effects switch.
 */
#include "objects/carrier_fields.h"

#include "frame/world.h"
#include "game/messages.h"
#include "game/sound_effects.h"
#include "state/run_state.h"

namespace hl {

void CarrierFields::find(Behaviour& self) {
    myTransform = &self.gameObject();
    player = self.world().find(objname::Player);
    if (GameObject* p = player.get()) {
        Transform* parent = p->transform().parent();
        prevTransform = parent ? &parent->gameObject() : nullptr;
    }
}

// Searches again only while the reference is empty; prevTransform is filled in find alone, so a
// player found late adds no parent there.
GameObject* CarrierFields::playerObject(Behaviour& self) {
    if (!player) player = self.world().find(objname::Player);
    return player.get();
}

void CarrierFields::soundAt(const Behaviour& self, const AudioClipRef& clip) const {
    if (isSoundOn && ManagerRunState::isSound)
        PlayClipAtPoint(clip, self.transform().position(), ManagerRunState::sfxVolume);
}

void CarrierFields::soundEffect(const AudioClipRef& clip) const {
    if (isSoundOn && ManagerRunState::isSound) PlayEffect(clip);
}

float FrameSeconds(const Behaviour& self) {
    return self.world().time().deltaTime;
}

}  // namespace hl
