/*
 * Carries the game's mixer calls to one MixerCore, holding the device lock while the core is used.
 * Mixer and its MixerSource handles share a MixerShared, so the core lives until the last of them
 * is gone. A handle names its source by id; an empty handle, default-made or moved from, does
 * nothing and reads fallback values. Changing the device always closes the old one before the next
 * is made.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

#include "frame/log.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer_core.h"

namespace hl {

struct MixerShared {
    // Declared before device and so destroyed after it, as the device refers to the core.
    MixerCore core;
    std::unique_ptr<AudioDevice> device;
};

namespace {

// Holds the device lock for one call; a device closed meanwhile leaves nothing to lock.
class Locked {
  public:
    // The device must not be swapped while a Locked lives, or the unlock would reach a different
    // device than the lock did.
    explicit Locked(MixerShared& s) : s_(s) {
        if (s_.device) s_.device->lock();
    }
    ~Locked() {
        if (s_.device) s_.device->unlock();
    }
    // A copy would unlock a second time.
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    MixerCore& core() { return s_.core; }

  private:
    MixerShared& s_;
};

}  // namespace

// There is a device from the start, and the switches below put one back, so deviceName(),
// realtime() and update() use it without a null test.
Mixer::Mixer() : shared_(std::make_shared<MixerShared>()) {
    shared_->device = makeHeadlessAudioDevice(shared_->core);
}

Mixer::~Mixer() {
    // Close the device first so its thread is gone before the sources' handles lose their mixer.
    shared_->device.reset();
}

bool Mixer::openDevice() {
    // Close the old device first: two open devices would mix from two threads under two different locks.
    shared_->device.reset();
    std::string error;
    auto device = openSdlAudioDevice(shared_->core, error);
    if (!device) {
        Log::error("audio: " + error + "; continuing without sound output");
        shared_->device = makeHeadlessAudioDevice(shared_->core);
        return false;
    }
    // Sources and their positions live in the core, so they carry over to the new device.
    shared_->device = std::move(device);
    return true;
}

void Mixer::useHeadless() {
    // Assignment alone would build the new device while the old one is still open.
    shared_->device.reset();
    shared_->device = makeHeadlessAudioDevice(shared_->core);
}

std::string Mixer::deviceName() const {
    return shared_->device->name();
}
bool Mixer::realtime() const {
    return shared_->device->realtime();
}

void Mixer::update(double seconds) {
    shared_->device->advance(seconds);
}

MixerSource Mixer::createSource() {
    Locked l(*shared_);
    return MixerSource(shared_, l.core().addSource());
}

void Mixer::playOneShot(ClipPtr clip, float volume, float pitch) {
    Locked l(*shared_);
    l.core().playOneShot(std::move(clip), volume, pitch);
}

int Mixer::oneShotCount() const {
    Locked l(*shared_);
    // Short fades of cut-off sources share the core's voice list but are not counted.
    return int(l.core().oneShotCount());
}

void Mixer::render(float* out, int frames, int rate) {
    Locked l(*shared_);
    l.core().render(out, frames, rate);
}

MixerSource::~MixerSource() {
    if (!shared_) return;
    // Unlocks at the end of the body, before the member shared_ lets go of what may be the last
    // hold on the core.
    Locked l(*shared_);
    l.core().removeSource(id_);
}

// Moving the shared_ptr leaves o.shared_ null, which is what makes o an empty handle.
MixerSource::MixerSource(MixerSource&& o) noexcept : shared_(std::move(o.shared_)), id_(o.id_) {
    o.id_ = 0;
}

MixerSource& MixerSource::operator=(MixerSource&& o) noexcept {
    if (this != &o) {
        // Takes over the source held so far and removes it at the end of this block. Overwriting
        // shared_ and id_ directly would leave that source in the core with no handle.
        MixerSource gone(std::move(*this));
        shared_ = std::move(o.shared_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

namespace {

// Runs f under the lock and returns its result by value; an empty handle or an unknown id gives
// the fallback.
template <class R, class F>
R readSource(const std::shared_ptr<MixerShared>& shared, uint32_t id, R fallback, F f) {
    if (!shared) return fallback;
    Locked l(*shared);
    const SourceState* s = l.core().source(id);
    return s ? f(*s) : fallback;
}

template <class F>
void writeSource(const std::shared_ptr<MixerShared>& shared, uint32_t id, F f) {
    if (!shared) return;
    Locked l(*shared);
    if (SourceState* s = l.core().source(id)) f(*s);
}

}  // namespace

void MixerSource::setClip(ClipPtr clip) {
    if (!shared_) return;
    Locked l(*shared_);
    // Goes through the core, not writeSource(), because the old clip must be stopped with its
    // short fade. Setting the clip it already has leaves the source playing.
    l.core().setClip(id_, std::move(clip));
}
ClipPtr MixerSource::clip() const {
    return readSource(shared_, id_, ClipPtr(), [](const SourceState& s) { return s.clip; });
}
void MixerSource::setPitch(float pitch) {
    // Clamped when stored, so pitch() returns 16 after setPitch(20).
    writeSource(shared_, id_, [&](SourceState& s) { s.pitch = std::clamp(pitch, 0.0f, 16.0f); });
}
float MixerSource::pitch() const {
    return readSource(shared_, id_, 1.0f, [](const SourceState& s) { return s.pitch; });
}
void MixerSource::setVolume(float volume) {
    writeSource(shared_, id_, [&](SourceState& s) { s.volume = std::clamp(volume, 0.0f, 1.0f); });
}
float MixerSource::volume() const {
    return readSource(shared_, id_, 0.0f, [](const SourceState& s) { return s.volume; });
}
void MixerSource::setLoop(bool loop) {
    writeSource(shared_, id_, [&](SourceState& s) { s.loop = loop; });
}
bool MixerSource::loop() const {
    return readSource(shared_, id_, false, [](const SourceState& s) { return s.loop; });
}
bool MixerSource::enabled() const {
    return readSource(shared_, id_, false, [](const SourceState& s) { return s.enabled; });
}
bool MixerSource::isPaused() const {
    // pause() leaves playing true, so a held source has both flags set.
    return readSource(shared_, id_, false, [](const SourceState& s) { return s.playing && s.paused; });
}
double MixerSource::time() const {
    // A song's position can run on over several passes and is folded back: 130 seconds into a
    // looped 60 second song gives 10.
    return readSource(shared_, id_, 0.0, [](const SourceState& s) { return s.clipTime(); });
}

void MixerSource::setEnabled(bool on) {
    if (!shared_) return;
    Locked l(*shared_);
    // Enabling does not resume anything, since disabling stopped and rewound the source; play()
    // has to follow.
    l.core().setEnabled(id_, on);
}

void MixerSource::play() {
    if (!shared_) return;
    Locked l(*shared_);
    l.core().play(id_);
}

void MixerSource::pause() {
    if (!shared_) return;
    Locked l(*shared_);
    l.core().pause(id_);
}

void MixerSource::unpause() {
    if (!shared_) return;
    Locked l(*shared_);
    // Has no effect on a source that is not paused.
    l.core().unpause(id_);
}

void MixerSource::stop() {
    if (!shared_) return;
    Locked l(*shared_);
    l.core().stop(id_);
}

bool MixerSource::isPlaying() const {
    if (!shared_) return false;
    Locked l(*shared_);
    return l.core().isPlaying(id_);
}

}  // namespace hl
