#pragma once
// The click sound of a button or toggle: a clip played when its control is clicked (or pressed, or
// released). Switching the component off silences it; `volume` is set by the menus from the sound volume.
//
// Sounds go out through a UISoundOutput when one is installed (tests record them that way), else as a
// one-shot on the world's AudioSystem.

#include <string>
#include <string_view>

#include "frame/asset_names.h"
#include "frame/script.h"

namespace hl {

class UISoundOutput {
  public:
    virtual ~UISoundOutput() = default;
    virtual void playClip(std::string_view clip, float volume, float pitch) = 0;
};

enum class UISoundTrigger { OnClick = 0, OnPress = 1, OnRelease = 2 };

class UIPlaySound final : public Script<UIPlaySound> {
  public:
    SoundName clip = "snd_button";
    float volume = 1;
    float pitch = 1;
    UISoundTrigger trigger = UISoundTrigger::OnClick;

    static void describe(ClassBuilder<UIPlaySound>& c);

    /// Plays the clip if the component is enabled on an active object.
    void play() const;

    /// The process's output (not owned); nullptr silences every UI sound.
    static void setOutput(UISoundOutput* out);
    static UISoundOutput* output();
};

}  // namespace hl
