/*
 * Lays a song out once as a flat list of notes sorted by start, then synthesises it block by
 * block. makeScore unfolds the play order and measures how long each note rings; a SongStream
 * walks that list with a note cursor and a pass count, moves due notes into its sounding list,
 * sums them part by part through the echo lines, then applies the high-pass, the end fade and the
 * gain. Streams read the score without changing it and keep their own playing state, so each block
 * must follow the one before. SongReader buffers a little of a stream ahead of a moving read
 * position.
 */
#include "platform/audio/song_stream.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace hl {

namespace {

constexpr float kEndFadeSeconds = 0.01f;

float midiToHz(int midi) {
    return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

// Never returns 0, because a delay of 0 marks a part without echo. Half a second at 48000 Hz gives
// 24000 samples; anything under 1 ms counts as 1 ms.
size_t echoDelaySamples(double seconds, int sampleRate) {
    return std::max<size_t>(1, size_t(std::lround(std::max(seconds, 0.001) * double(sampleRate))));
}

// Repeats until the echo has fallen below -60 dB, as the offline echo keeps them.
int64_t echoTail(const ScorePart& p) {
    if (p.echoDelay == 0) return 0;
    // Repeat r sounds at echoMix * echoFeedback^(r-1). With both at 0.5, log(0.002) / log(0.5) is
    // 8.97, rounded up to 9, and one more makes 10: the tenth repeat is the first below 0.001.
    const int repeats = p.echoFeedback > 0.0f
                            ? int(std::ceil(std::log(0.001f / p.echoMix) / std::log(p.echoFeedback))) + 1
                            : 1;
    // A mix already below 0.001 still counts one repeat. Mix 0.5 with feedback 0.95 works out at
    // 123 and is held to 64, which bounds reach and a jingle's length.
    return int64_t(p.echoDelay) * std::clamp(repeats, 1, 64);
}

}  // namespace

VoiceParams SongScore::voiceFor(const ScoreNote& note) const {
    VoiceParams v = sounds[size_t(note.sound)];
    if (note.part > 0) {
        // A slide written for the instrument is a fall or rise relative to each note.
        const float ratio = v.freqEnd / std::max(v.freqStart, 1.0f);
        // The ratio had to be taken before this overwrites freqStart. An instrument written
        // 440..220 has ratio 0.5, so a note at 262 Hz slides to 131 Hz.
        v.freqStart = note.freq;
        v.freqEnd = note.freq * ratio;
        v.hold = note.hold;
    }  // drums keep their own tuning and length
    v.volume *= note.velocity;
    v.seed = note.seed;
    return v;
}

std::shared_ptr<const SongScore> makeScore(const Song& song, float gain, int sampleRate) {
    auto score = std::make_shared<SongScore>();
    SongScore& s = *score;
    s.name = song.name;
    s.sampleRate = sampleRate;
    s.loop = song.loop;
    s.gain = gain;
    s.passLength = int64_t(std::lround(song.seconds() * sampleRate));
    const double secondsPerBeat = 60.0 / song.tempo;

    const int drums = int(song.drums.size());
    // Part 0, the drums, stays without echo. Instrument k becomes part k + 1, and its sound sits
    // at drums + k.
    s.parts.push_back({});
    for (const Instrument& ins : song.drums) s.sounds.push_back(ins.voice);
    for (const Instrument& ins : song.instruments) {
        s.sounds.push_back(ins.voice);
        ScorePart part;
        if (ins.echoMix > 0) {
            part.echoDelay = echoDelaySamples(ins.echoBeats * secondsPerBeat, sampleRate);
            part.echoFeedback = std::clamp(ins.echoFeedback, 0.0f, 0.95f);
            part.echoMix = ins.echoMix;
        }
        s.parts.push_back(part);
    }
    // Runs after the last push into sounds, so tables[i] belongs to sounds[i]. Only the score's
    // own copies are emptied; the song keeps its tables.
    for (VoiceParams& v : s.sounds) s.tables.push_back(std::exchange(v.table, {}));

    // Each part numbers its notes in the order written, which seeds their noise.
    for (int part = 0; part < int(s.parts.size()); ++part) {
        const int instrument = part - 1;  // -1: the drum track
        // Counted afresh for each part, so adding a note to one part leaves the seeds of the
        // others alone.
        uint32_t noteCount = 0;
        double itemStart = 0;
        for (const PlayItem& item : song.order) {
            const Pattern& pattern = song.patterns[size_t(item.pattern)];
            for (const Track& track : pattern.tracks) {
                if (track.instrument != instrument) continue;
                for (const NoteEvent& ev : track.notes) {
                    const double start = (itemStart + ev.beat) * secondsPerBeat;
                    for (int pitch : ev.pitches) {
                        ScoreNote n;
                        n.part = part;
                        n.velocity = ev.velocity;
                        if (instrument < 0) {
                            n.sound = pitch;
                        } else {
                            const Instrument& ins = song.instruments[size_t(instrument)];
                            n.sound = drums + instrument;
                            n.freq = midiToHz(pitch + item.transpose);
                            n.hold = float(ev.beats * secondsPerBeat * ins.gate);
                        }
                        const VoiceParams& base = s.sounds[size_t(n.sound)];
                        // The multiplier is odd, so under 32-bit wrap-around different counts
                        // always give different offsets from the base seed.
                        n.seed = base.seed + ++noteCount * 2654435761u;
                        // Beat time and start delay are rounded separately, so a sound's delay is
                        // the same number of samples at each of its notes. Both are measured from
                        // the start of the pass, so rounding errors don't add up.
                        n.start = std::lround(start * sampleRate) +
                                  std::lround(std::max(base.start, 0.0f) * float(sampleRate));
                        s.notes.push_back(n);
                    }
                }
            }
            // Advances even when the pattern has no track for this part; otherwise the part would
            // run ahead of the others.
            itemStart += pattern.beats;
        }
    }
    std::stable_sort(s.notes.begin(), s.notes.end(),
                     [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });

    // A voice is built here just to learn its length. A note at 1000 that sounds for 500 samples
    // and echoes for 300 raises end to at least 1800 and reach to at least 800.
    for (const ScoreNote& n : s.notes) {
        const VoicePlayer voice(s.voiceFor(n), sampleRate, &s.tables[size_t(n.sound)]);
        const int64_t sounds = int64_t(voice.length()) + echoTail(s.parts[size_t(n.part)]);
        s.reach = std::max(s.reach, sounds);
        s.end = std::max(s.end, n.start + sounds);
    }
    return score;
}

ClipPtr makeSongClip(const Song& song, float gain) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = song.name;
    clip->loop = song.loop;
    clip->score = makeScore(song, gain);
    clip->sampleRate = clip->score->sampleRate;
    clip->scoreFrames = size_t(clip->score->length());
    return clip;
}

SongStream::SongStream(std::shared_ptr<const SongScore> score, int64_t startAt) : score_(std::move(score)) {
    const SongScore& s = *score_;
    echoes_.resize(s.parts.size());
    for (size_t p = 0; p < s.parts.size(); ++p) echoes_[p].wet.assign(s.parts[p].echoDelay, 0.0f);
    part_.resize(kBlock);
    mix_.resize(kBlock);
    dcR_ = 1.0f - 2.0f * std::numbers::pi_v<float> * 10.0f / float(s.sampleRate);

    // Nothing from before `reach` can be heard at `startAt`: begin there, with the notes due from there.
    startAt = std::max<int64_t>(startAt, 0);
    // With a pass of 48000, a reach of 30000 and startAt 100000, pos_ becomes 70000, pass_ 1 and
    // within 22000. A jingle stays in pass 0.
    pos_ = std::max<int64_t>(0, startAt - s.reach);
    if (s.loop && s.passLength > 0) pass_ = pos_ / s.passLength;
    const int64_t within = pos_ - pass_ * s.passLength;
    nextNote_ = size_t(std::lower_bound(s.notes.begin(), s.notes.end(), within,
                                        [](const ScoreNote& n, int64_t at) { return n.start < at; }) -
                       s.notes.begin());
    // The output is thrown away, but the run leaves voices, echo lines and filter as they should
    // be at startAt. render moves pos_, which ends the loop exactly there.
    std::vector<float> unheard(kBlock);
    while (pos_ < startAt) render(unheard.data(), size_t(std::min<int64_t>(kBlock, startAt - pos_)));
}

void SongStream::render(float* out, size_t n) {
    while (n > 0) {
        const size_t k = std::min(n, kBlock);
        renderBlock(out, k);
        out += k;
        n -= k;
    }
}

void SongStream::startNotesBefore(int64_t blockEnd) {
    const SongScore& s = *score_;
    // Without this, a loop with no notes would wrap from pass to pass forever.
    if (s.notes.empty()) return;
    for (;;) {
        if (nextNote_ == s.notes.size()) {
            // A pass of zero length must stop here too: its notes would come due again at the same
            // sample without end.
            if (!s.loop || s.passLength <= 0) return;
            ++pass_;
            nextNote_ = 0;
        }
        const ScoreNote& note = s.notes[nextNote_];
        const int64_t at = pass_ * s.passLength + note.start;
        // The notes are sorted, so the cursor can wait on this one until a later block reaches it.
        if (at >= blockEnd) return;
        // The voice reads its wavetable from the score, which score_ keeps alive as long as the
        // stream.
        Sounding voice{note.part, 0, VoicePlayer(s.voiceFor(note), s.sampleRate, &s.tables[size_t(note.sound)])};
        if (at >= pos_) {
            voice.delay = size_t(at - pos_);
        } else {
            // Due before this block (a voice's start delay can reach into the next pass): catch it up.
            std::vector<float> unheard(size_t(pos_ - at));
            voice.voice.addTo(unheard.data(), unheard.size());
        }
        sounding_.push_back(std::move(voice));
        ++nextNote_;
    }
}

// n must not exceed kBlock, the size of the two work buffers; render sees to that.
void SongStream::renderBlock(float* out, size_t n) {
    const SongScore& s = *score_;
    startNotesBefore(pos_ + int64_t(n));
    std::fill_n(mix_.begin(), n, 0.0f);
    for (size_t p = 0; p < s.parts.size(); ++p) {
        std::fill_n(part_.begin(), n, 0.0f);
        bool any = false;
        for (Sounding& v : sounding_) {
            if (v.part != int(p)) continue;
            any = true;
            if (v.delay < n) v.voice.addTo(part_.data() + v.delay, n - v.delay);
        }
        const ScorePart& sp = s.parts[p];
        if (sp.echoDelay > 0) {
            // wet holds input plus repeats; what is heard is the input and the repeats, one delay late.
            EchoLine& e = echoes_[p];
            // Runs even when no voice of the part sounds, since the line may still be ringing.
            // With mix and feedback at 0.5, a single 1 is heard as 1 at once, 0.5 one delay later
            // and 0.25 after two.
            for (size_t i = 0; i < n; ++i) {
                const float in = part_[i];
                const float delayed = e.wet[e.at];
                e.wet[e.at] = in + sp.echoFeedback * delayed;
                if (++e.at == e.wet.size()) e.at = 0;
                part_[i] = in + sp.echoMix * delayed;
            }
        } else if (!any) {
            continue;
        }
        for (size_t i = 0; i < n; ++i) mix_[i] += part_[i];
    }
    std::erase_if(sounding_, [&](Sounding& v) {
        if (v.delay >= n) {
            v.delay -= n;
            return false;
        }
        // The delay holds for the first block only; if kept, it would open a gap in each later
        // one.
        v.delay = 0;
        return v.voice.remaining() == 0;
    });

    const int64_t fadeLength = std::max<int64_t>(1, int64_t(kEndFadeSeconds * float(s.sampleRate)));
    for (size_t i = 0; i < n; ++i) {
        // A gentle 10 Hz high-pass keeps the output free of DC offset.
        const float x = mix_[i];
        const float y = x - dcX1_ + dcR_ * dcY1_;
        dcX1_ = x;
        dcY1_ = y;
        float faded = y;
        if (!s.loop) {
            // The last sample has left = 0 and is silent. With a fadeLength of 480, 240 samples
            // left give k = 0.5 and a quarter of the level. The filter state keeps the unfaded
            // value.
            const int64_t left = s.end - 1 - (pos_ + int64_t(i));  // samples after this one
            if (left < 0) {
                faded = 0.0f;
            } else if (left < fadeLength) {
                const float k = float(left) / float(fadeLength);
                faded = y * (k * k);
            }
        }
        // Gain comes last and feeds back into nothing, so scaling finished samples has the same
        // effect; renderSong relies on this.
        out[i] = faded * s.gain;
    }
    pos_ += int64_t(n);
}

// Leaves ahead_ starting at i with at least kBlockAhead samples, enough for the two neighbours
// that at() reads.
void SongReader::refill(int64_t i) {
    constexpr int64_t kBlockAhead = 512;   // what a device asks for at once, about 12 ms
    constexpr int64_t kFarAhead = 1 << 16;  // skipping more than 1.5 s costs more than starting afresh
    int64_t made = start_ + int64_t(ahead_.size());
    if (!stream_ || i < start_ || i > made + kFarAhead) {
        stream_.emplace(score_, i);
        ahead_.clear();
        start_ = made = i;
    }
    // Covers a short skip, played unheard to keep the stream's state right, and a fresh start,
    // where i equals made and nothing is skipped.
    if (i >= made) {
        std::vector<float> unheard(size_t(i - made));
        stream_->render(unheard.data(), unheard.size());
        ahead_.clear();
    } else {
        // Samples from i on are kept, as the stream cannot go back for them. With 0..511 buffered
        // and i = 511, one sample stays and 512 follow it.
        ahead_.erase(ahead_.begin(), ahead_.begin() + (i - start_));
    }
    start_ = i;
    const size_t kept = ahead_.size();
    ahead_.resize(kept + size_t(kBlockAhead));
    stream_->render(ahead_.data() + kept, size_t(kBlockAhead));
}

}  // namespace hl
