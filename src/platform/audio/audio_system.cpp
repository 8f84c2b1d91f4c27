#include "platform/audio/audio_system.h"

#include "platform/audio/audio_clips.h"

namespace hl {

void AudioSystem::afterFrame(World& world) { mixer_.update(world.time().deltaTime); }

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
