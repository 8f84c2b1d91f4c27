#pragma once
// Music made while it plays. A SongScore lays a song out once as the notes its parts play, in order of their
// start; a SongStream plays a score forward in blocks of any size, as the audio device asks for them,
// keeping only what sounds now: the notes still ringing, each part's echo line and the output's DC filter.
// A whole song is never held as samples in the game (a world song would be 10 MB of floats).
//
// A looping song streams on pass after pass: the last notes' tails and echoes ring into the next pass as
// they do in any piece of music, so there is no seam at all. A jingle ends where its last echo has died
// away, faded over its last 10 ms.
//
// The samples do not depend on how the stream is cut into blocks: a song rendered whole (renderSong) is
// the same stream read in one go.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/song.h"
#include "platform/audio/voice.h"

namespace hl {

struct ScoreNote {
    int64_t start = 0;  ///< sample within one pass, the voice's start delay included
    int part = 0;       ///< index into SongScore::parts: 0 is the drum kit
    int sound = 0;      ///< index into SongScore::sounds
    float hold = 0;     ///< seconds held (instruments; a drum keeps its own)
    float freq = 0;     ///< Hz at note-on (instruments)
    float velocity = 1;
    uint32_t seed = 1;
};

struct ScorePart {
    size_t echoDelay = 0;  ///< samples; 0 for a part without echo
    float echoFeedback = 0;
    float echoMix = 0;
};

struct SongScore {
    std::string name;
    int sampleRate = kAudioSampleRate;
    bool loop = true;
    float gain = 1;
    int64_t passLength = 0;  ///< samples in one pass of the order: a loop's period
    int64_t end = 0;         ///< a jingle's last sample (its tail and echoes rung out) plus one
    int64_t reach = 0;       ///< the most samples a note and its echoes sound after it starts
    std::vector<ScorePart> parts;     ///< the drum kit first, then each instrument
    /// The drums, then the instruments, as written; their wavetables are kept apart in `tables`, so that
    /// making a note's voice copies no table.
    std::vector<VoiceParams> sounds;
    std::vector<std::vector<float>> tables;
    std::vector<ScoreNote> notes;     ///< sorted by start; notes starting together keep the written order

    /// Samples a source plays before it ends or repeats: a pass for a loop, the whole of a jingle.
    int64_t length() const { return loop ? passLength : end; }
    double seconds() const { return double(length()) / sampleRate; }
    /// The voice a note plays (without its wavetable: that is tables[note.sound]).
    VoiceParams voiceFor(const ScoreNote& note) const;
};

/// Lays out `song` at `sampleRate`, its output scaled by `gain`.
std::shared_ptr<const SongScore> makeScore(const Song& song, float gain, int sampleRate = kAudioSampleRate);
/// The clip the mixer streams `song` from.
ClipPtr makeSongClip(const Song& song, float gain);

class SongStream {
  public:
    /// Starts at sample `startAt` of the stream (0 is the song's first note; a looping song's pass k starts
    /// at k * passLength). Starting later first plays, unheard, the stretch before it that can still sound.
    explicit SongStream(std::shared_ptr<const SongScore> score, int64_t startAt = 0);

    /// Writes the next `n` samples into `out`, overwriting. Past a jingle's end they are silence.
    void render(float* out, size_t n);
    /// The next sample render() writes.
    int64_t position() const { return pos_; }
    const SongScore& score() const { return *score_; }

  private:
    struct Sounding {
        int part;
        size_t delay;  // samples into the coming block before the note begins
        VoicePlayer voice;
    };
    struct EchoLine {
        std::vector<float> wet;  // the last `echoDelay` samples of input plus repeats
        size_t at = 0;
    };
    static constexpr size_t kBlock = 256;

    void renderBlock(float* out, size_t n);
    void startNotesBefore(int64_t blockEnd);

    std::shared_ptr<const SongScore> score_;
    int64_t pos_ = 0;
    int64_t pass_ = 0;
    size_t nextNote_ = 0;
    std::vector<Sounding> sounding_;  // in start order, so each sample sums its voices in one fixed order
    std::vector<EchoLine> echoes_;
    std::vector<float> part_;
    std::vector<float> mix_;
    float dcX1_ = 0, dcY1_ = 0, dcR_ = 0;
};

/// The mixer's side of a stream: the song read at positions (in samples since it started, between samples
/// linearly, for pitch) that move forward, synthesised a block ahead of them. A jump back, or far ahead,
/// starts the stream afresh at the new place.
class SongReader {
  public:
    explicit SongReader(std::shared_ptr<const SongScore> score) : score_(std::move(score)) {}

    float at(double position) {
        const int64_t i = int64_t(position);
        if (i < start_ || i + 2 > start_ + int64_t(ahead_.size())) refill(i);
        const float a = ahead_[size_t(i - start_)];
        const float b = ahead_[size_t(i - start_) + 1];
        return a + (b - a) * float(position - double(i));
    }

  private:
    void refill(int64_t i);

    std::shared_ptr<const SongScore> score_;
    std::optional<SongStream> stream_;
    std::vector<float> ahead_;  // samples start_ .. start_ + size, already made
    int64_t start_ = 0;
};

}  // namespace hl
