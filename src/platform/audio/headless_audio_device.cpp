/*
 * Lets the mixer run without sound output: the device has no thread or clock of its own and hands
 * the seconds given to advance() straight to the core.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer_core.h"

namespace hl {

namespace {

class HeadlessAudioDevice final : public AudioDevice {
  public:
    explicit HeadlessAudioDevice(MixerCore& core) : core_(core) {}
    std::string name() const override { return "headless"; }
    int sampleRate() const override { return kAudioSampleRate; }
    bool realtime() const override { return false; }
    // Only the game thread touches the mixer when nothing plays it.
    void lock() override {}
    void unlock() override {}
    void advance(double seconds) override { core_.advance(seconds); }

  private:
    // Not owned; the core must outlive the device.
    MixerCore& core_;
};

}  // namespace

std::unique_ptr<AudioDevice> makeHeadlessAudioDevice(MixerCore& core) {
    return std::make_unique<HeadlessAudioDevice>(core);
}

}  // namespace hl
