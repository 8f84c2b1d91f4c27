/*
 * Plays a widget's sound through the installed output, or through the world's mixer when there is
 * none; with neither, play() does nothing.
 */
#include "platform/ui/ui_play_sound.h"

#include "platform/audio/audio_system.h"

#include <algorithm>

namespace hl {
namespace {
UISoundOutput* g_output = nullptr;
}

void UIPlaySound::describe(ClassBuilder<UIPlaySound>& c) {
    c.name("UIPlaySound");
    c.field("clip", &UIPlaySound::clip);
    c.field("volume", &UIPlaySound::volume);
    c.field("pitch", &UIPlaySound::pitch);
    c.field("trigger", &UIPlaySound::trigger);
}

// Does not look at `trigger`: UIControl::playSounds() picks the components whose trigger matches
// before calling this.
void UIPlaySound::play() const {
    if (!isActiveAndEnabled() || clip.empty()) return;
    // Only the volume is limited; pitch is passed on as set.
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (g_output) {
        g_output->playClip(clip, v, pitch);
    } else if (AudioSystem* audio = world().subsystem<AudioSystem>()) {
        // Without an output of its own the click goes to the world's mixer as a one-shot.
        audio->mixer().playOneShot(audio->clip(clip), v, pitch);
    }
}

void UIPlaySound::setOutput(UISoundOutput* out) {
    g_output = out;
}
UISoundOutput* UIPlaySound::output() {
    return g_output;
}

}  // namespace hl
