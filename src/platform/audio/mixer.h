#pragma once
// The game's mixer: audio sources and one-shot clips over one output device.
//
//   Mixer mixer;                       // headless (silent, clock-driven) until a device is opened
//   mixer.openDevice();                // the SDL audio device; stays headless if none can be opened
//   MixerSource s = mixer.createSource();
//   s.setClip(clips.get("snd_jump")); s.setPitch(1.02f); s.play();
//   mixer.playOneShot(clips.get("snd_count"), 0.8f);
//   mixer.update(frameGameSeconds);    // each frame: moves headless playback on by game time
//
// All calls come from the game thread; the device's own thread is kept out by the device lock. Volumes are
// set per source: there is no master volume.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace hl {

class AudioDevice;
class MixerSource;
struct MixerShared;

class Mixer {
  public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Opens the SDL audio device. On failure the reason is logged and the headless clock stays in use.
    bool openDevice();
    /// Back to the headless clock (closes a real device).
    void useHeadless();
    /// "headless" or "sdl:<driver>".
    std::string deviceName() const;
    bool realtime() const;

    /// Once per frame with the frame's game time. With a real device this does nothing: its clock rules.
    void update(double seconds);

    MixerSource createSource();

    /// Fire and forget: plays `clip` once at `volume` (0..1) and `pitch`.
    void playOneShot(ClipPtr clip, float volume, float pitch = 1.0f);
    /// One-shots still sounding.
    int oneShotCount() const;

    /// Mixes `frames` stereo frames (interleaved) at `rate` into `out`, moving playback on: for tests,
    /// benchmarks and offline rendering while headless.
    void render(float* out, int frames, int rate);

  private:
    std::shared_ptr<MixerShared> shared_;
};

/// A handle to one source of a Mixer. Move-only; the source is removed when the handle goes. A handle that
/// outlives its Mixer stays safe to call and plays nothing.
class MixerSource {
  public:
    MixerSource() = default;
    ~MixerSource();
    MixerSource(MixerSource&& o) noexcept;
    MixerSource& operator=(MixerSource&& o) noexcept;
    MixerSource(const MixerSource&) = delete;
    MixerSource& operator=(const MixerSource&) = delete;

    explicit operator bool() const { return shared_ != nullptr; }

    /// A new clip stops whatever the source was playing.
    void setClip(ClipPtr clip);
    ClipPtr clip() const;
    /// Playback rate factor (resampling): 2 plays an octave up and twice as fast. Clamped to 0..16.
    void setPitch(float pitch);
    float pitch() const;
    void setVolume(float volume);
    float volume() const;
    void setLoop(bool loop);
    bool loop() const;
    /// A disabled source is silent: disabling stops it, and play() does nothing until it is enabled again.
    void setEnabled(bool on);
    bool enabled() const;

    /// Plays from the start, cutting off what was playing.
    void play();
    /// Holds the position; isPlaying() is false while paused.
    void pause();
    void unpause();
    /// Stops and rewinds.
    void stop();
    bool isPlaying() const;
    bool isPaused() const;
    /// Playback position in seconds of the clip.
    double time() const;

  private:
    friend class Mixer;
    MixerSource(std::shared_ptr<MixerShared> shared, uint32_t id) : shared_(std::move(shared)), id_(id) {}
    std::shared_ptr<MixerShared> shared_;
    uint32_t id_ = 0;
};

}  // namespace hl
