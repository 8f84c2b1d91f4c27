#include "platform/audio/audio_system.h"

#include "platform/audio/audio_clips.h"

namespace hl {

// A sound device plays in real time whatever the time scale (a paused game's effects ring out), so the
// headless clock advances by the frame's real time too: "is playing" answers as it would with a device.
void AudioSystem::afterFrame(World& world) { mixer_.update(world.time().unscaledDeltaTime); }

ClipPtr AudioSystem::clip(std::string_view name) {
    if (clips_) return clips_->get(name);
    auto silent = std::make_shared<AudioClip>();
    silent->name = std::string(name);
    return silent;
}

AudioSystem* AudioSystem::current() {
    World* w = World::current();
    return w ? w->subsystem<AudioSystem>() : nullptr;
}

}  // namespace hl
