// The song text format: notes, lengths, repeats and order, errors that name file:line:column, and a
// rendered loop that joins without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_analysis.h"
#include "platform/audio/song.h"

namespace hl {
namespace {

const char* const kHeader =
    "tempo 120\n"
    "instrument lead square a=0.01 r=0.1\n"
    "instrument bass triangle\n"
    "drum k sine freq=150..50 hold=0.05\n"
    "drum h noise freq=9000 hold=0.01\n";

SongFile parse(const std::string& body) {
    return parseSong(std::string(kHeader) + body, "t.song", "snd_t");
}

TEST(SongFormat, ReadsNotesLengthsChordsTiesAndRepeats) {
    const SongFile f = parse(
        "pattern p\n"
        "  lead: c4/4 e4 g4/8. a4/16 (b4/8 c5)x2 -/4 r/8t r r r/4\n"
        "  bass: c2+g2/1 bb1/2 c#2/4 r\n"
        "  drums: (k/8 h)x4 k+h/2!  h/4? r\n"
        "end\n"
        "play p p+2*2\n");
    ASSERT_TRUE(f.errors.empty()) << f.errors[0].text();
    const Song& s = f.song;
    ASSERT_EQ(s.patterns.size(), 1u);
    EXPECT_DOUBLE_EQ(s.patterns[0].beats, 8.0);
    ASSERT_EQ(s.order.size(), 3u);
    EXPECT_EQ(s.order[1].transpose, 2);
    EXPECT_DOUBLE_EQ(s.seconds(), 12.0);

    const Track& lead = s.patterns[0].tracks[0];
    ASSERT_EQ(lead.notes.size(), 8u);
    EXPECT_EQ(lead.notes[0].pitches[0], 60);      // c4 is middle C
    EXPECT_DOUBLE_EQ(lead.notes[1].beats, 1.0);   // a note without a length keeps the last one
    EXPECT_DOUBLE_EQ(lead.notes[2].beats, 0.75);  // dotted eighth
    EXPECT_DOUBLE_EQ(lead.notes[4].beat, 3.0);
    EXPECT_DOUBLE_EQ(lead.notes[6].beat, 4.0);   // the repeat of (b4 c5)
    EXPECT_DOUBLE_EQ(lead.notes[7].beats, 1.5);  // c5 held on by '-'

    const Track& bass = s.patterns[0].tracks[1];
    EXPECT_EQ(bass.notes[0].pitches, (std::vector<int>{36, 43}));
    EXPECT_EQ(bass.notes[1].pitches[0], 34);  // b flat
    EXPECT_EQ(bass.notes[2].pitches[0], 37);  // c sharp

    const Track& drums = s.patterns[0].tracks[2];
    EXPECT_EQ(drums.instrument, -1);
    EXPECT_EQ(drums.notes[8].pitches, (std::vector<int>{0, 1}));
    EXPECT_GT(drums.notes[8].velocity, 1.0f);
    EXPECT_LT(drums.notes[9].velocity, 1.0f);
}

TEST(SongFormat, ErrorsNameFileLineAndColumn) {
    struct Case {
        std::string body;
        const char* where;
        const char* says;
    };
    std::string manyPlays = "pattern p\n  lead: c4/16\nend\nplay";
    for (int i = 0; i < 65; ++i) manyPlays += " p*64";
    const Case cases[] = {
        {"pattern p\n  lead: c4 h4\nend\nplay p\n", "t.song:7:12", "expected a note"},
        {"pattern p\n  lead: c9\nend\nplay p\n", "t.song:7:9", "octave"},
        {"pattern p\n  lead: c4/3\nend\nplay p\n", "t.song:7:12", "a length is"},
        {"pattern p\n  lead: c4/4x\nend\nplay p\n", "t.song:7:13", "after a length"},
        {"pattern p\n  piano: c4\nend\nplay p\n", "t.song:7:3", "unknown instrument 'piano'"},
        {"pattern p\n  drums: k x\nend\nplay p\n", "t.song:7:12", "unknown drum 'x'"},
        {"pattern p\n  lead: r -\nend\nplay p\n", "t.song:7:11", "no note sounds"},
        {"pattern p\n  lead: c4 d4)x2\nend\nplay p\n", "t.song:7:14", "without a matching"},
        {"pattern p\n  lead: (c4 d4\nend\nplay p\n", "t.song:7:13", "not closed"},
        {"pattern p\n  lead: c4/1\n  bass: c2/2\nend\nplay p\n", "t.song:8:1", "lasts 2 beats"},
        {"pattern p\n  lead: c4\nend\nplay q\n", "t.song:9:6", "unknown pattern 'q'"},
        {"pattern p\n  lead: c4\nend\nplay p+30\n", "t.song:9:7", "transposition"},
        {"pattern p\n  lead: c4\nend\n", "t.song:8:1", "no 'play'"},
        {"tempo fast\n", "t.song:6:1", "'tempo'"},
        {"instrument lead2 square gate=9\n", "t.song:6:25", "out of range"},
        {"instrument lead square\n", "t.song:6:12", "defined twice"},
        {"pattern p\n  lead: c4\n", "t.song:6:1", "has no 'end'"},
        // Numbers that are not finite pass no range check.
        {"tempo nan\n", "t.song:6:1", "'tempo'"},
        {"level nan\n", "t.song:6:1", "'level'"},
        {"instrument lead2 square r=nan\n", "t.song:6:25", "expects a number, found 'nan'"},
        {"instrument lead2 square gate=inf\n", "t.song:6:25", "out of range"},
        // Nested repeats would unfold to 64^5 notes, or to a pattern of millions of beats.
        {"pattern p\n  lead: (((((c4/32)x64 )x64 )x64 )x64 )x64\nend\nplay p\n", "t.song:7:29",
         "longer than 200000 notes"},
        {"pattern p\n  lead: (((((r/1)x64 )x64 )x64 )x64 )x64\nend\nplay p\n", "t.song:7:27",
         "longer than 16384 beats"},
        {manyPlays + "\n", "t.song:9:", "more than 4096 patterns"},
        {"tempo 20\npattern p\n  lead: (r/1)x64\nend\nplay p*64\n", "t.song:10:1", "at most 600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const SongFile f = parse(c.body);
        ASSERT_FALSE(f.errors.empty());
        const std::string text = f.errors[0].text();
        const std::string where = c.where;
        EXPECT_EQ(text.rfind(where.back() == ':' ? where : where + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
    }
}

TEST(SongFormat, ALoopingSongFoldsItsTailOntoTheStart) {
    // A long release on the last note rings past the end; in the loop it must sound over the first beat
    // rather than being cut off.
    const SongFile f = parseSong(
        "tempo 120\nloop yes\ninstrument pad sine a=0.01 r=0.8 gate=1\n"
        "pattern p\n  pad: r/2 r/4 a4/4\nend\nplay p\n",
        "t.song", "snd_t");
    ASSERT_TRUE(f.errors.empty()) << f.errors[0].text();
    const AudioClip clip = renderSong(f.song);
    ASSERT_EQ(clip.samples.size(), size_t(2.0 * kAudioSampleRate));
    EXPECT_TRUE(clip.loop);
    const std::span<const float> head(clip.samples.data(), size_t(0.2 * kAudioSampleRate));
    EXPECT_GT(analysis::peak(head), 0.1f) << "the release tail should wrap onto the start";
    // No click where the loop joins: the jump there is no larger than the wave's own steps around it.
    const auto& s = clip.samples;
    const size_t n = s.size();
    float local = 0.0f;
    for (size_t i = 1; i < 32; ++i)
        local = std::max({local, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
    EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * local);
}

TEST(SongFormat, AJingleRingsOutAndEndsInSilence) {
    const SongFile f = parseSong(
        "tempo 120\nloop no\ninstrument lead square r=0.3\npattern p\n  lead: c5/4 e5 g5 c6\nend\nplay p\n",
        "t.song", "snd_t");
    ASSERT_TRUE(f.errors.empty());
    const AudioClip clip = renderSong(f.song);
    EXPECT_FALSE(clip.loop);
    EXPECT_GT(clip.length(), 2.0);  // the last note's release is kept
    EXPECT_EQ(clip.samples.back(), 0.0f);
    EXPECT_LE(analysis::toDb(analysis::peak(clip.samples)), -1.0f);
}

}  // namespace
}  // namespace hl
