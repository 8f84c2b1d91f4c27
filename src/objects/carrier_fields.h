#pragma once
// What every moving platform has beside its own motion: the fields the stage designer sees on each of them
// (the player, its parent at the start, the platform itself, paused, sound on) and the Carrier that decides
// the ride (game/carrier.h). Each platform script lists these fields in its own table.

#include "frame/script.h"
#include "game/carrier.h"
#include "platform/audio/audio_system.h"

namespace hl {

struct CarrierFields {
    Ref<GameObject> player;         ///< the scene object "Player", found on creation
    Ref<GameObject> prevTransform;  ///< the player's parent at the platform's creation (normally none)
    Ref<GameObject> myTransform;    ///< the platform itself
    bool isPaused = false;          ///< stands still for the rest of the scene
    bool isSoundOn = false;         ///< this platform makes its sound

    /// Fills player, prevTransform and myTransform.
    void find(Behaviour& self);
    /// The player, looked up again when the level brought it in after this platform woke.
    GameObject* playerObject(Behaviour& self);
    /// The platform's sound once at its place, at the effects volume, when it and the effects switch are on.
    void soundAt(const Behaviour& self, const AudioClipRef& clip) const;
    /// The same through the sound-effects player (varied pitch).
    void soundEffect(const AudioClipRef& clip) const;
};

template <class T>
void DescribeCarrierFields(ClassBuilder<T>& c, const char* myTransformName = "myTransform") {
    c.field("player", static_cast<Ref<GameObject> T::*>(&CarrierFields::player));
    c.field("prevTransform", static_cast<Ref<GameObject> T::*>(&CarrierFields::prevTransform));
    c.field(myTransformName, static_cast<Ref<GameObject> T::*>(&CarrierFields::myTransform));
    c.field("isPaused", static_cast<bool T::*>(&CarrierFields::isPaused));
    c.field("isSoundOn", static_cast<bool T::*>(&CarrierFields::isSoundOn));
}

/// A frame's worth of a per-second rate, for motion that must not depend on the frame rate.
float FrameSeconds(const Behaviour& self);

}  // namespace hl
