// Music made while it plays: a stream cut into blocks of any size gives the very samples of the song
// rendered whole; from its start it rings each pass into the next without a seam; the mixer plays it
// block by block as the device asks, and headless keeps time without making a sample.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/log.h"
#include "platform/audio/clip_analysis.h"
#include "platform/audio/mixer.h"
#include "platform/audio/song.h"
#include "platform/audio/song_stream.h"

namespace hl {
namespace {

// Drums, a chord pad with a long release ringing past the end, an echoing lead: all that carries state
// from block to block and from pass to pass.
constexpr const char* kBusySong =
    "tempo 150\nloop yes\n"
    "instrument lead square duty=0.25 a=0.01 r=0.1 vol=0.4 vib=0.3 vibdelay=0.1 lp=3000 lpend=1500 echo=0.3 "
    "echodelay=0.75\n"
    "instrument pad saw a=0.05 r=0.9 vol=0.2 gate=1\n"
    "drum k sine freq=140..48 slide=0.07 hold=0.05 r=0.08 vol=0.8\n"
    "drum h noise freq=20000 hold=0.008 r=0.02 lp=8000 vol=0.2\n"
    "pattern p\n"
    "  lead: c5/8 e5 g5 c6 b5/4 g5/4\n"
    "  pad: c4+e4+g4/2 a3+c4+e4/2\n"
    "  drums: (k/8 h h h)x2\n"
    "end\n"
    "play p p+3\n";

Song parsed(const char* text, bool loop = true) {
    std::string body = text;
    if (!loop) body.replace(body.find("loop yes"), 8, "loop no");
    const SongFile f = parseSong(body, "t.song", "snd_t");
    EXPECT_TRUE(f.errors.empty()) << f.errors[0].text();
    return f.song;
}

std::vector<float> streamed(const std::shared_ptr<const SongScore>& score, int64_t from, size_t count,
                            const std::vector<size_t>& blocks) {
    SongStream stream(score, from);
    std::vector<float> out(count);
    size_t at = 0;
    for (size_t i = 0; at < count; ++i) {
        const size_t n = std::min(blocks[i % blocks.size()], count - at);
        stream.render(out.data() + at, n);
        at += n;
    }
    return out;
}

TEST(SongStream, AnyBlocksGiveTheSamplesOfTheSongRenderedWhole) {
    const std::vector<std::vector<size_t>> cuts = {{7, 300, 1}, {256}, {257}, {4096}, {100000}};
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "jingle");
        Song song = parsed(kBusySong, loop);
        song.gain = 1.7f;
        const AudioClip whole = renderSong(song);
        const auto score = makeScore(song, song.gain);
        ASSERT_EQ(whole.samples.size(), size_t(score->length()));
        for (const auto& cut : cuts) {
            SCOPED_TRACE(cut.front());
            // The whole clip of a loop is the pass as it sounds after the first.
            const auto got = streamed(score, loop ? score->passLength : 0, whole.samples.size(), cut);
            EXPECT_TRUE(got == whole.samples);
        }
    }
}

TEST(SongStream, FromItsStartEachPassRingsIntoTheNextWithoutASeam) {
    const Song song = parsed(kBusySong);
    const auto score = makeScore(song, 1.0f);
    const size_t pass = size_t(score->passLength);
    const auto s = streamed(score, 0, 3 * pass, {512});
    const AudioClip whole = renderSong([&] {
        Song g = song;
        g.gain = 1.0f;
        return g;
    }());
    // The first pass starts from silence; the later ones carry the tails before them, as the clip does.
    EXPECT_LT(std::abs(s.front()), 1e-6f);
    for (size_t k = 1; k < 3; ++k) {
        float worst = 0;
        for (size_t i = 0; i < pass; ++i) worst = std::max(worst, std::abs(s[k * pass + i] - whole.samples[i]));
        EXPECT_LT(worst, 1e-3f) << "pass " << k;
        // No click where one pass gives way to the next.
        const float join = std::abs(s[k * pass] - s[k * pass - 1]);
        EXPECT_LE(join, 3.0f * analysis::meanStep(whole.samples)) << "jump at pass " << k << ": " << join;
    }
    // The release of the last chord is heard over the start of the next pass.
    const std::span<const float> head(s.data() + pass, size_t(0.1 * kAudioSampleRate));
    EXPECT_GT(analysis::peak(head), 0.01f);
}

TEST(SongStream, AJingleEndsInSilenceAfterItsLastEcho) {
    const Song song = parsed(kBusySong, false);
    const auto score = makeScore(song, 1.0f);
    EXPECT_GT(score->end, score->passLength);  // the last notes' release and echoes are kept
    const auto s = streamed(score, 0, size_t(score->end) + 1000, {512});
    EXPECT_EQ(s[size_t(score->end) - 1], 0.0f);
    EXPECT_TRUE(std::all_of(s.begin() + score->end, s.end(), [](float x) { return x == 0.0f; }));
    EXPECT_GT(analysis::peak(std::span<const float>(s.data() + score->passLength - 4410, 4410)), 0.001f);
}

ClipPtr songClip(const Song& song) {
    return makeSongClip(song, 1.0f);
}

TEST(SongStream, TheMixerPlaysItBlockByBlockAndPausesWithoutLosingItsPlace) {
    Log::setEcho(false);
    const Song song = parsed(kBusySong);
    const ClipPtr clip = songClip(song);
    const auto expected = streamed(clip->score, 0, 40000, {40000});
    Mixer mixer;
    MixerSource s = mixer.createSource();
    s.setClip(clip);
    s.setLoop(true);
    s.setVolume(0.25f);
    s.play();
    std::vector<float> out(2 * 512);
    std::vector<float> heard;
    for (int block = 0; block < 40; ++block) {
        if (block == 20) s.pause();
        if (block == 22) s.unpause();  // two blocks of silence, then on from the same sample
        mixer.render(out.data(), 512, kAudioSampleRate);
        if (block < 20 || block >= 22)
            for (int f = 0; f < 512; ++f) heard.push_back(out[size_t(2 * f)]);
    }
    ASSERT_EQ(heard.size(), 38u * 512u);
    float worst = 0;
    // The volume glides in over its first 64 frames after each start; the limiter leaves these levels be.
    for (size_t i = 64; i < heard.size(); ++i)
        if (i < 20 * 512 || i >= 20 * 512 + 64) worst = std::max(worst, std::abs(heard[i] - 0.25f * expected[i]));
    EXPECT_LT(worst, 1e-6f);
}

TEST(SongStream, HeadlessItKeepsTimeAsTheDeviceWould) {
    Log::setEcho(false);
    struct Case {
        bool loopSong;
        bool loopSource;
        bool playingAfterTwoPasses;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.loopSong) + std::to_string(c.loopSource));
        const ClipPtr clip = songClip(parsed(kBusySong, c.loopSong));
        Mixer mixer;
        MixerSource s = mixer.createSource();
        s.setClip(clip);
        s.setLoop(c.loopSource);
        s.play();
        const double length = clip->length();
        mixer.update(length - 0.01);
        EXPECT_TRUE(s.isPlaying());
        mixer.update(length + 0.02);
        EXPECT_EQ(s.isPlaying(), c.playingAfterTwoPasses);
        if (c.playingAfterTwoPasses) {
            EXPECT_NEAR(s.time(), 0.01, 1e-6);  // into the third pass
        }
    }
}

}  // namespace
}  // namespace hl
