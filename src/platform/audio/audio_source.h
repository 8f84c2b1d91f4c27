#pragma once
// An audio source on a scene object: one clip at a time, with pitch, volume and loop. It plays through its
// world's AudioSystem; without one (a world with no audio) it keeps its settings and plays nothing.

#include "frame/script.h"
#include "platform/audio/audio_system.h"

namespace hl {

class AudioSource final : public Script<AudioSource> {
public:
    AudioClipRef clip;
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    static void describe(ClassBuilder<AudioSource>& c) {
        c.name("AudioSource");
        c.field("clip", &AudioSource::clip);
        c.field("pitch", &AudioSource::pitch);
        c.field("volume", &AudioSource::volume);
        c.field("loop", &AudioSource::loop);
        c.field("playOnAwake", &AudioSource::playOnAwake);
    }

    void setClip(ClipPtr c);
    void setClip(const AudioClipRef& c) { setClip(c.clip); }
    ClipPtr getClip() const { return clip.clip; }
    void setPitch(float p);
    void setVolume(float v);
    void setLoop(bool on);

    /// From the start, cutting off what was playing.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;

private:
    MixerSource& source();
    MixerSource source_;
};

}  // namespace hl
