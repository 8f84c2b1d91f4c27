#include "platform/ui/ui_play_sound.h"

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

void UIPlaySound::play() const {
    if (!isActiveAndEnabled() || clip.empty() || !g_output) return;
    g_output->playClip(clip, std::clamp(volume, 0.0f, 1.0f), pitch);
}

void UIPlaySound::setOutput(UISoundOutput* out) {
    g_output = out;
}
UISoundOutput* UIPlaySound::output() {
    return g_output;
}

}  // namespace hl
