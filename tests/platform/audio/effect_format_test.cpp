// The sound-effect text format: what a good file gives, and where a bad one is reported.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/clip_analysis.h"
#include "platform/audio/effect_def.h"

namespace hl {
namespace {

TEST(EffectFormat, ReadsEffectsWithTheirVoicesAndProcessing) {
    // Covers the format in one text: comments on their own line and after a value, aliases, a
    // family, a voice with a frequency sweep and repeats, two processing stages, and a second
    // effect that loops.
    const EffectFile f = parseEffects(R"(# comment line
[snd_a]
alias snd_b snd_c
family pickup
level -14
voice square duty=0.25 freq=300..600 hold=0.1 a=0.01 r=0.05 repeat=3 every=0.05 step=2 fade=0.5  # trailing
echo delay=0.1 feedback=0.4 mix=0.2
highpass 200

[snd_loop]
loop 0.5
voice noise freq=8000 hold=0.5
)",
                                      "test.sfx");
    ASSERT_TRUE(f.errors.empty()) << f.errors[0].text();
    ASSERT_EQ(f.effects.size(), 2u);
    const EffectDef& a = f.effects[0];
    EXPECT_EQ(a.name, "snd_a");
    EXPECT_EQ(a.aliases, (std::vector<std::string>{"snd_b", "snd_c"}));
    EXPECT_EQ(a.family, "pickup");
    EXPECT_FLOAT_EQ(a.level, -14.0f);
    // repeat=3 stays a setting of the one voice and does not turn into three voices.
    ASSERT_EQ(a.voices.size(), 1u);
    // "300..600" is split into a start and an end frequency.
    EXPECT_FLOAT_EQ(a.voices[0].params.freqStart, 300.0f);
    EXPECT_FLOAT_EQ(a.voices[0].params.freqEnd, 600.0f);
    EXPECT_EQ(a.voices[0].repeat, 3);
    // Stages keep the order of the file, echo before highpass. Swapping them would apply the
    // settings of one to the other.
    ASSERT_EQ(a.stages.size(), 2u);
    EXPECT_EQ(a.stages[0].kind, EffectStage::Kind::Echo);
    EXPECT_EQ(a.stages[1].kind, EffectStage::Kind::Highpass);
    // The single number of the highpass line lands in the stage's field a.
    EXPECT_FLOAT_EQ(a.stages[1].a, 200.0f);
    EXPECT_TRUE(f.effects[1].loop);

    const AudioClip clip = renderEffect(a);
    // The level line sets the loudness of the finished clip, so it is measured after the echo and
    // highpass have been applied.
    EXPECT_NEAR(analysis::shortTermLoudnessDb(clip.samples, clip.sampleRate), -14.0f, 0.1f);
    const AudioClip loop = renderEffect(f.effects[1]);
    // The length is exact: 0.5 s at the clip sample rate. Sound that rings on past the loop's end
    // must not make the clip longer.
    EXPECT_EQ(loop.samples.size(), size_t(0.5 * kAudioSampleRate));
}

TEST(EffectFormat, BadLinesAreReportedWithFileLineAndColumnAndDropTheirEffect) {
    struct Case {
        const char* text;
        const char* where;  // expected "file:line:column"
        const char* says;
        // Zero by default, as a fault removes its effect. The repeated heading is the exception:
        // the first snd_a stays and the second is refused.
        int kept = 0;  // how many effects named snd_a survive
    };
    // A bad voice setting is reported where its key starts, column 12 after "voice sine ". Faults
    // of a whole line give column 1, and faults known only once the effect is complete, such as a
    // missing voice, give its heading. In the last case the 64th repeat starts at 63 * 10 = 630 s,
    // then holds for 60 and releases over 10, which makes 700.
    const Case cases[] = {
        {"[snd_a]\nvoice sine freq=abc\n", "x.sfx:2:12", "expects a number"},
        {"[snd_a]\nvoice hum freq=440\n", "x.sfx:2:7", "unknown wave 'hum'"},
        {"[snd_a]\nvoice sine wobble=3\n", "x.sfx:2:12", "unknown voice key 'wobble'"},
        {"[snd_a]\nvoice sine duty=2\n", "x.sfx:2:12", "between"},
        {"[snd_a]\nvoice sine s\n", "x.sfx:2:12", "expected key=value"},
        {"voice sine\n", "x.sfx:1:1", "before the first [name]"},
        {"[snd_a]\nfamily\nvoice sine\n", "x.sfx:2:1", "'family' takes one name"},
        {"[snd_a]\nlevel 3\nvoice sine\n", "x.sfx:2:1", "'level'"},
        {"[snd_a]\nloop\nvoice sine\n", "x.sfx:2:1", "loop length"},
        {"[snd_a]\necho delay=0.1 feedback=1.5\nvoice sine\n", "x.sfx:2:1", "feedback below 1"},
        {"[snd_a]\ncrush depth=4\nvoice sine\n", "x.sfx:2:7", "unknown key 'depth'"},
        {"[snd_a]\nwhistle\n", "x.sfx:2:1", "unknown word 'whistle'"},
        {"\n\n[snd_a]\n", "x.sfx:3:1", "has no voice"},
        {"[snd_a]\nvoice sine\n[snd_a]\nvoice sine\n", "x.sfx:3:1", "used twice", 1},
        {"[snd_a]\nalias snd_a\nvoice sine\n", "x.sfx:2:7", "used twice"},
        {"[snd_a]\nvoice table\n", "x.sfx:2:7", "needs table="},
        // Numbers that are not finite, or absurdly large, pass no range check.
        {"[snd_a]\nvoice sine r=nan\n", "x.sfx:2:12", "expects a number, found 'nan'"},
        {"[snd_a]\nlevel nan\nvoice sine\n", "x.sfx:2:1", "'level'"},
        {"[snd_a]\nloop nan\nvoice sine\n", "x.sfx:2:1", "loop length"},
        {"[snd_a]\nlowpass inf\nvoice sine\n", "x.sfx:2:1", "cutoff"},
        {"[snd_a]\ncrush bits=1e30\nvoice sine\n", "x.sfx:2:1", "crush needs bits"},
        {"[snd_a]\ncrush bits=8 rate=1e30\nvoice sine\n", "x.sfx:2:1", "crush needs bits"},
        {"[snd_a]\necho delay=1e30\nvoice sine\n", "x.sfx:2:1", "echo needs a delay"},
        {"[snd_a]\nvoice sine every=nan\n", "x.sfx:2:12", "expects a number"},
        // Every clip is rendered at start: one may not ask for minutes of sound.
        {"[snd_a]\nvoice sine hold=60 r=10 repeat=64 every=10\n", "x.sfx:1:1", "would sound for 700 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const EffectFile f = parseEffects(c.text, "x.sfx");
        ASSERT_FALSE(f.errors.empty());
        const std::string text = f.errors[0].text();
        // Searching back from position 0 makes this a test of how the text begins, so file, line
        // and column must match in full.
        EXPECT_EQ(text.rfind(std::string(c.where) + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        // Counts by name instead of checking for an empty list, so the case with a repeated
        // heading can expect exactly one survivor.
        EXPECT_EQ(
            std::count_if(f.effects.begin(), f.effects.end(), [](auto& e) { return e.name == "snd_a"; }),
            c.kept)
            << "a broken effect must be left out";
    }
}

TEST(EffectFormat, ABrokenEffectLeavesItsNeighboursIntact) {
    // "freq=" has no value, which spoils snd_b alone.
    const EffectFile f =
        parseEffects("[snd_a]\nvoice sine\n[snd_b]\nvoice sine freq=\n[snd_c]\nvoice saw\n", "x.sfx");
    // Exactly one error: the fault must not spill over into the next heading, where reading starts
    // afresh.
    ASSERT_EQ(f.errors.size(), 1u);
    ASSERT_EQ(f.effects.size(), 2u);
    EXPECT_EQ(f.effects[0].name, "snd_a");
    EXPECT_EQ(f.effects[1].name, "snd_c");
}

}  // namespace
}  // namespace hl
