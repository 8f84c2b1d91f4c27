#pragma once
// Where the mixer's output goes. The SDL device pulls audio on its own thread and keeps its own clock; the
// headless device produces nothing and moves playback on by the game time it is given each frame, so that
// "is playing" answers the same in a test or a headless run as it would be heard.

#include <memory>
#include <string>

namespace hl {

class MixerCore;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    virtual int sampleRate() const = 0;
    /// True when the device's own clock drives playback (update() then ignores game time).
    virtual bool realtime() const = 0;
    /// Guards the mixer's state against the device's thread. Not recursive.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    /// Called by the game each frame with the frame's game time.
    virtual void advance(double seconds) = 0;
};

/// The clock-driven silent device.
std::unique_ptr<AudioDevice> makeHeadlessAudioDevice(MixerCore& core);

/// Opens the default SDL output (stereo float, 44100 Hz or what the device offers) mixing from `core`.
/// Returns null and fills `error` when no device can be opened.
std::unique_ptr<AudioDevice> openSdlAudioDevice(MixerCore& core, std::string& error);

}  // namespace hl
