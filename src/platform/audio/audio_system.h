#pragma once
// The audio subsystem of a world: one mixer for every audio source of the scene and the clip library that
// scripts name clips from. Headless, the mixer's clock advances by each frame's time, so a clip that plays
// 0.5 s stops "playing" after 0.5 s, exactly as with a device.

#include <memory>

#include "frame/asset_names.h"
#include "frame/fields.h"
#include "frame/world.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

namespace hl {

class AudioClips;

class AudioSystem : public Subsystem {
public:
    /// `clips` may be null (tests): then every name gives an empty clip that keeps its name.
    explicit AudioSystem(AudioClips* clips = nullptr) : clips_(clips) {}
    void afterFrame(World& world) override;

    Mixer& mixer() { return mixer_; }
    /// The clip of that name, never null.
    ClipPtr clip(std::string_view name);

    /// The current world's audio system, or null.
    static AudioSystem* current();

private:
    AudioClips* clips_;
    Mixer mixer_;
};

/// A clip named in a script's fields or a level file, e.g. "snd_jump".
struct AudioClipRef {
    ClipPtr clip;
    std::string name;
    explicit operator bool() const { return clip != nullptr; }
};

template <>
struct FieldCodec<AudioClipRef> {
    static bool parse(std::string_view s, AudioClipRef& v, const FieldContext&, std::string& err) {
        // Checked by name against the sound tables (no device needed), so a level's misspelt clip is an
        // error where it is written, in the game and in --check-levels alike.
        if (const AssetNames* names = AssetNames::current(); names && !s.empty()) {
            err = names->problem(AssetKind::Sound, s);
            if (!err.empty()) return false;
        }
        v.name = std::string(s);
        AudioSystem* sys = AudioSystem::current();
        v.clip = sys ? sys->clip(s) : nullptr;
        return true;
    }
    static std::string format(const AudioClipRef& v) { return v.name; }
    static void copy(AudioClipRef& d, const AudioClipRef& s, const CloneMap&) { d = s; }
};

}  // namespace hl
