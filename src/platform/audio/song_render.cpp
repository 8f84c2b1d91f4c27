#include <algorithm>
#include <cmath>

#include "platform/audio/clip_analysis.h"
#include "platform/audio/dsp.h"
#include "platform/audio/song.h"

namespace hl {

namespace {

constexpr float kPeakCeilingDb = -1.2f;

float midiToHz(int midi) {
    return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

// Renders every note one instrument (or the drum kit, `instrument` -1) plays over the whole order.
void renderPart(const Song& song, int instrument, int sampleRate, std::vector<float>& out) {
    const double secondsPerBeat = 60.0 / song.tempo;
    double itemStart = 0;
    uint32_t noteCount = 0;
    for (const PlayItem& item : song.order) {
        const Pattern& pattern = song.patterns[size_t(item.pattern)];
        for (const Track& track : pattern.tracks) {
            if (track.instrument != instrument) continue;
            for (const NoteEvent& note : track.notes) {
                const double start = (itemStart + note.beat) * secondsPerBeat;
                const size_t offset = size_t(std::lround(start * sampleRate));
                for (int pitch : note.pitches) {
                    VoiceParams v;
                    if (instrument < 0) {
                        v = song.drums[size_t(pitch)].voice;  // drums keep their own tuning and length
                    } else {
                        const Instrument& ins = song.instruments[size_t(instrument)];
                        v = ins.voice;
                        const float f = midiToHz(pitch + item.transpose);
                        // A slide written for the instrument is a fall or rise relative to each note.
                        const float ratio = v.freqEnd / std::max(v.freqStart, 1.0f);
                        v.freqStart = f;
                        v.freqEnd = f * ratio;
                        v.hold = float(note.beats * secondsPerBeat * ins.gate);
                    }
                    v.volume *= note.velocity;
                    v.seed += ++noteCount * 2654435761u;
                    renderVoice(v, sampleRate, out, offset);
                }
            }
        }
        itemStart += pattern.beats;
    }
}

}  // namespace

AudioClip renderSong(const Song& song, int sampleRate, const std::atomic<bool>* cancel) {
    AudioClip clip;
    clip.name = song.name;
    clip.sampleRate = sampleRate;
    clip.loop = song.loop;
    const size_t length = size_t(std::lround(song.seconds() * sampleRate));
    std::vector<float>& mix = clip.samples;
    mix.assign(length, 0.0f);

    std::vector<float> part;
    for (int i = -1; i < int(song.instruments.size()); ++i) {
        if (cancel && *cancel) return AudioClip{song.name, sampleRate, {}, song.loop};
        part.assign(length, 0.0f);
        renderPart(song, i, sampleRate, part);
        if (i >= 0) {
            const Instrument& ins = song.instruments[size_t(i)];
            if (ins.echoMix > 0)
                dsp::echo(part, float(ins.echoBeats * 60.0 / song.tempo), ins.echoFeedback, ins.echoMix,
                          sampleRate);
        }
        if (mix.size() < part.size()) mix.resize(part.size(), 0.0f);
        for (size_t k = 0; k < part.size(); ++k) mix[k] += part[k];
    }

    if (song.loop) {
        dsp::wrapTail(mix, length);
        dsp::removeDcLooped(mix, sampleRate);
    } else {
        dsp::removeDc(mix, sampleRate);
        dsp::trimAndFadeOut(mix, 1e-4f, 0.01f, sampleRate);
    }

    double sum = 0;
    for (float x : mix) sum += double(x) * x;
    const float rms = mix.empty() ? 0.0f : float(std::sqrt(sum / double(mix.size())));
    const float pk = analysis::peak(mix);
    if (pk > 0.0f) {
        float gain = analysis::fromDb(song.level) / std::max(rms, 1e-6f);
        gain = std::min(gain, analysis::fromDb(kPeakCeilingDb) / pk);
        dsp::scale(mix, gain);
    }
    return clip;
}

}  // namespace hl
