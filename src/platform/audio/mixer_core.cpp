#include "platform/audio/mixer_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl {

namespace {

constexpr double kEndSlack = 1e-6;  // samples: lets 0.25 s + 0.25 s of a 0.5 s clip end it exactly
constexpr float kFadeSeconds = 0.006f;
constexpr int kRampFrames = 64;  // volume changes (and starts) glide over 1.5 ms: no zipper noise, no click

float clampPitch(float p) {
    return std::clamp(p, 0.0f, 16.0f);
}

// Gentle limiter on the summed output: linear up to 0.9, then a smooth knee that never exceeds 1.
float limit(float x) {
    const float a = std::abs(x);
    if (a <= 0.9f) return x;
    const float y = 0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f);
    return x < 0 ? -y : y;
}

// Linear interpolation between samples; past the end a loop wraps and a one-shot reads silence.
inline float sampleAt(const std::vector<float>& s, double position, bool loop) {
    const size_t n = s.size();
    size_t i = size_t(position);
    if (i >= n) {
        if (!loop) return 0.0f;
        i %= n;
    }
    const float frac = float(position - std::floor(position));
    const size_t j = i + 1 < n ? i + 1 : (loop ? 0 : n);
    const float a = s[i];
    const float b = j < n ? s[j] : 0.0f;
    return a + (b - a) * frac;
}

// Runs `mix` with the clip's reader: its samples, or for music its stream, made on the first mix (headless,
// nothing is ever synthesised). Chosen once per block, so the per-sample loop has no branch for it.
template <class Mix>
auto withReader(const AudioClip& clip, std::unique_ptr<SongReader>& music, Mix&& mix) {
    if (!clip.score) return mix([&](double p, bool loop) { return sampleAt(clip.samples, p, loop); });
    if (!music) music = std::make_unique<SongReader>(clip.score);
    SongReader& reader = *music;
    return mix([&](double p, bool) { return reader.at(p); });
}

// Where playback ends or wraps. A looping song streams on pass after pass, its tails ringing into the next
// one, so a source looping it never wraps.
inline double playLength(const AudioClip& clip, bool loop) {
    if (clip.score && clip.loop && loop) return std::numeric_limits<double>::infinity();
    return double(clip.frames());
}

}  // namespace

double SourceState::clipTime() const {
    if (!clip || clip->sampleRate <= 0) return 0.0;
    const double frames = double(clip->frames());
    return (clip->score && frames > 0 ? std::fmod(position, frames) : position) / clip->sampleRate;
}

MixerCore::SourceId MixerCore::addSource() {
    const SourceId id = next_++;
    sources_.emplace(id, SourceState{});
    return id;
}

void MixerCore::removeSource(SourceId id) {
    if (auto* s = source(id)) cutOff(*s);
    sources_.erase(id);
}

SourceState* MixerCore::source(SourceId id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

const SourceState* MixerCore::source(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

void MixerCore::cutOff(SourceState& s) {
    if (s.playing && !s.paused && s.clip && !s.clip->empty() && s.heardVolume > 0.0f) {
        Voice v;
        v.clip = s.clip;
        v.position = s.position;
        v.pitch = s.pitch;
        v.volume = s.heardVolume;
        v.loop = s.loop;
        // The fade reads on from where the source is; a paused source goes on from there later.
        if (s.music) v.music = std::make_unique<SongReader>(*s.music);
        v.fadeTotal = v.fadeLeft = std::max(1, int(kFadeSeconds * float(kAudioSampleRate)));
        voices_.push_back(std::move(v));
    }
    s.heardVolume = 0.0f;
}

void MixerCore::setClip(SourceId id, ClipPtr clip) {
    SourceState* s = source(id);
    if (!s || s->clip == clip) return;
    stop(id);
    s->clip = std::move(clip);
}

void MixerCore::play(SourceId id) {
    SourceState* s = source(id);
    if (!s || !s->enabled) return;
    cutOff(*s);
    s->position = 0;
    s->music.reset();
    s->paused = false;
    s->playing = s->clip && !s->clip->empty();
    s->heardVolume = 0.0f;  // a loop may begin mid-wave: fade in over the volume ramp
}

void MixerCore::pause(SourceId id) {
    SourceState* s = source(id);
    if (!s || !s->playing || s->paused) return;
    cutOff(*s);
    s->paused = true;
}

void MixerCore::unpause(SourceId id) {
    if (SourceState* s = source(id)) s->paused = false;
}

void MixerCore::stop(SourceId id) {
    SourceState* s = source(id);
    if (!s) return;
    cutOff(*s);
    s->playing = false;
    s->paused = false;
    s->position = 0;
    s->music.reset();
}

void MixerCore::setEnabled(SourceId id, bool on) {
    SourceState* s = source(id);
    if (!s) return;
    if (!on) stop(id);
    s->enabled = on;
}

bool MixerCore::isPlaying(SourceId id) const {
    const SourceState* s = source(id);
    return s && s->playing && !s->paused;
}

void MixerCore::playOneShot(ClipPtr clip, float volume, float pitch) {
    if (!clip || clip->empty() || volume <= 0.0f) return;
    Voice v;
    v.clip = std::move(clip);
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = clampPitch(pitch);
    voices_.push_back(std::move(v));
}

size_t MixerCore::oneShotCount() const {
    return size_t(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.fadeLeft < 0; }));
}

bool MixerCore::step(double& position, double increment, double length, bool loop) const {
    position += increment;
    if (position + kEndSlack < length) return true;
    if (!loop) return false;
    position = std::fmod(position + kEndSlack, length);
    if (position < kEndSlack) position = 0;
    return true;
}

void MixerCore::advance(double seconds) {
    if (seconds <= 0) return;
    for (auto& [id, s] : sources_) {
        if (!s.playing || s.paused || !s.clip) continue;
        const double inc = seconds * s.clip->sampleRate * clampPitch(s.pitch);
        if (!step(s.position, inc, playLength(*s.clip, s.loop), s.loop)) {
            s.playing = false;
            s.position = 0;
            s.music.reset();
        }
        s.heardVolume = s.volume;
    }
    std::erase_if(voices_, [&](Voice& v) {
        if (v.fadeLeft >= 0) return true;  // fades are only heard on a real device
        return !step(v.position, seconds * v.clip->sampleRate * v.pitch, playLength(*v.clip, v.loop), v.loop);
    });
}

void MixerCore::render(float* out, int frames, int outputRate) {
    if (frames <= 0) return;
    scratch_.assign(size_t(frames), 0.0f);
    float* mono = scratch_.data();
    const double perFrame = 1.0 / double(std::max(outputRate, 1));

    for (auto& entry : sources_) {
        SourceState& s = entry.second;  // a plain reference: the mixing lambda below captures it
        if (!s.playing || s.paused || !s.clip) continue;
        const AudioClip& clip = *s.clip;
        const double inc = clip.sampleRate * perFrame * clampPitch(s.pitch);
        const double length = playLength(clip, s.loop);
        const float target = std::clamp(s.volume, 0.0f, 1.0f);
        const float start = s.heardVolume;
        const int rampFrames = std::min(frames, kRampFrames);
        const float ramp = (target - start) / float(rampFrames);
        withReader(clip, s.music, [&](auto read) {
            for (int f = 0; f < frames; ++f) {
                const float gain = f < rampFrames ? start + ramp * float(f) : target;
                mono[f] += read(s.position, s.loop) * gain;
                if (!step(s.position, inc, length, s.loop)) {
                    s.playing = false;
                    s.position = 0;
                    break;
                }
            }
        });
        if (!s.playing) s.music.reset();
        s.heardVolume = s.playing ? target : 0.0f;
    }

    std::erase_if(voices_, [&](Voice& v) {
        const AudioClip& clip = *v.clip;
        const double inc = clip.sampleRate * perFrame * v.pitch;
        const double length = playLength(clip, v.loop);
        return withReader(clip, v.music, [&](auto read) {
            for (int f = 0; f < frames; ++f) {
                float gain = v.volume;
                if (v.fadeLeft >= 0) {
                    if (v.fadeLeft == 0) return true;
                    gain *= float(v.fadeLeft--) / float(v.fadeTotal);
                }
                mono[f] += read(v.position, v.loop) * gain;
                if (!step(v.position, inc, length, v.loop)) return true;
            }
            return false;
        });
    });

    for (int f = 0; f < frames; ++f) {
        const float x = limit(mono[f]);
        out[2 * f] = x;
        out[2 * f + 1] = x;
    }
}

}  // namespace hl
