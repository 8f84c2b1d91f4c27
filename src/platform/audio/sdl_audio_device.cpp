#include <SDL.h>

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer_core.h"

namespace hl {

namespace {

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice(MixerCore& core) : core_(core) {}
    ~SdlAudioDevice() override {
        if (id_ != 0) SDL_CloseAudioDevice(id_);  // waits for a running callback to finish
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::string& error) {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = std::string("SDL audio could not start: ") + SDL_GetError();
                return false;
            }
            ownsSubsystem_ = true;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = kAudioSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512;  // about 12 ms: short enough that a jump sounds with its frame
        want.callback = &SdlAudioDevice::callback;
        want.userdata = this;
        // Any other format or channel count is converted by SDL; a different rate we resample ourselves.
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (id_ == 0) {
            error = std::string("no audio device could be opened: ") + SDL_GetError();
            return false;
        }
        rate_ = have.freq;
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }

    std::string name() const override { return std::string("sdl:") + SDL_GetCurrentAudioDriver(); }
    int sampleRate() const override { return rate_; }
    bool realtime() const override { return true; }
    void lock() override { SDL_LockAudioDevice(id_); }
    void unlock() override { SDL_UnlockAudioDevice(id_); }
    void advance(double) override {}

  private:
    // SDL holds the device lock while it runs the callback.
    static void callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        const int frames = bytes / int(2 * sizeof(float));
        self->core_.render(reinterpret_cast<float*>(stream), frames, self->rate_);
    }

    MixerCore& core_;
    SDL_AudioDeviceID id_ = 0;
    int rate_ = kAudioSampleRate;
    bool ownsSubsystem_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice(MixerCore& core, std::string& error) {
    auto device = std::make_unique<SdlAudioDevice>(core);
    if (!device->open(error)) return nullptr;
    return device;
}

}  // namespace hl
