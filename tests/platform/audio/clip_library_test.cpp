// The game's own clips, rendered from assets/ (songs whole, as the stream plays them): every name the game
// asks for exists and sounds, levels are safe and even, loops join cleanly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <iomanip>
#include <thread>

#include "frame/log.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/clip_analysis.h"
#include "platform/audio/effect_def.h"
#include "platform/audio/song.h"
#include "platform/audio/song_stream.h"

namespace hl {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(HEARTLEAP_SOURCE_DIR) / "assets";

// Shares one clip library and one cache of rendered clips among its tests, because rendering whole
// songs again for each test would be slow. Both are made before the first test and freed after the
// last, so a test must leave them as it found them, apart from filling the cache.
class GameClips : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Log::setEcho(false);
        clips_ = new AudioClips(kAssets);
        whole_ = new std::map<std::string, ClipPtr>;
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
        delete whole_;
        whole_ = nullptr;
    }
    // Every clip as samples, each song rendered once for the whole suite.
    static ClipPtr clip(const std::string& name) {
        // emplace stores a null placeholder and reports added only for a new name. The first
        // request then renders into that entry, and later ones return the stored pointer without
        // rendering again.
        auto [it, added] = whole_->emplace(name, nullptr);
        if (added) it->second = clips_->rendered(name);
        return it->second;
    }
    static AudioClips* clips_;
    static std::map<std::string, ClipPtr>* whole_;
};

// Static members need these definitions outside the class; they stay null until SetUpTestSuite
// runs.
AudioClips* GameClips::clips_ = nullptr;
std::map<std::string, ClipPtr>* GameClips::whole_ = nullptr;

// Every clip the game's rules and scenes name.
const char* const kGameClips[] = {
    "snd_jump",       "snd_damage",    "snd_money",
    "snd_moneybox",   "snd_countdown", "snd_count",
    "snd_brick",      "snd_ice",       "snd_hit",
    "snd_bullet",     "snd_enemy",     "snd_create",
    "snd_effect",     "snd_explosion", "snd_spring",
    "snd_gate",       "snd_switch",    "snd_bridge",
    "snd_fire",       "snd_ball",      "snd_train",
    "snd_ship",       "snd_wood",      "snd_button",
    "snd_firework",   "snd_life",      "snd_touch",
    "snd_obj",        "snd_obj2",      "snd_clear",
    "snd_levelclear", "snd_gameover",  "snd_gameover_music",
    "snd_bgm",        "snd_ending",    "snd_title",
    "snd_music0",     "snd_music1",    "snd_music2",
    "snd_music3",     "snd_music4",    "snd_music5",
    "snd_music6",     "snd_music7",    "snd_music8",
};

TEST_F(GameClips, SourcesLoadWithoutErrors) {
    // ADD_FAILURE does not stop the loop, so one run lists each source error.
    for (const SourceError& e : clips_->errors()) ADD_FAILURE() << e.text();
}

TEST_F(GameClips, EveryGameClipExistsAndSounds) {
    for (const char* name : kGameClips) {
        SCOPED_TRACE(name);
        // Ends the test at the first missing name, before its clip is used.
        ASSERT_TRUE(clips_->has(name));
        // The class name is needed: the local variable clip hides the fixture's function of the
        // same name, even inside its own initializer.
        const ClipPtr clip = GameClips::clip(name);
        EXPECT_EQ(clip->sampleRate, kAudioSampleRate);
        EXPECT_GT(clip->length(), 0.03);
        // Length alone would let a silent clip pass, so the loudness has a floor as well.
        EXPECT_GT(analysis::shortTermLoudnessDb(clip->samples, clip->sampleRate), -40.0f);
    }
}

TEST_F(GameClips, PeaksStayBelowMinusOneDbWithNoDcOffset) {
    // Walks the library's own list of names, so a clip added to the assets is checked without
    // being named here.
    for (const std::string& name : clips_->clipNames()) {
        SCOPED_TRACE(name);
        const ClipPtr clip = GameClips::clip(name);
        // -1 dB is an amplitude of about 0.89 of full scale.
        EXPECT_LE(analysis::toDb(analysis::peak(clip->samples)), -1.0f);
        // The mean of the samples is the DC offset; a wave that swings evenly around zero has a
        // mean near 0.
        EXPECT_LT(std::abs(analysis::mean(clip->samples)), 1e-3f);
        // One-shots start and end in silence: no click when they start or stop. (Loops carry their
        // wrapped tails at the start; the mixer fades a source in.)
        if (!clip->loop) {
            EXPECT_LT(std::abs(clip->samples.front()), 0.02f);
            EXPECT_LT(std::abs(clip->samples.back()), 1e-3f);
        }
    }
}

TEST_F(GameClips, LoopsJoinWithoutAClick) {
    int loops = 0;
    for (const std::string& name : clips_->clipNames()) {
        const ClipPtr clip = GameClips::clip(name);
        if (!clip->loop) continue;
        ++loops;
        SCOPED_TRACE(name);
        const auto& s = clip->samples;
        // When a clip loops, its first sample follows its last, so this difference is the step
        // heard at the join.
        const float join = std::abs(s.front() - s.back());
        // The limit follows the clip's own average step from sample to sample, so a noisy clip may
        // jump further than a smooth one. With a mean step of 0.01 the join may be up to 0.03.
        EXPECT_LE(join, 3.0f * analysis::meanStep(s)) << "jump at the loop point " << join;
    }
    // Keeps the test from passing merely because no clip was marked as a loop.
    EXPECT_GE(loops, 13);  // the world songs, title, game over and the engine-like effects
}

TEST_F(GameClips, WorldSongsLastForty_ToNinetySeconds) {
    // snd_music0 is outside this range and its length is not checked here.
    for (int world = 1; world <= 8; ++world) {
        const ClipPtr clip = GameClips::clip("snd_music" + std::to_string(world));
        SCOPED_TRACE(clip->name);
        EXPECT_TRUE(clip->loop);
        EXPECT_GE(clip->length(), 40.0);
        EXPECT_LE(clip->length(), 90.0);
    }
    // These two must end by themselves instead of starting over.
    EXPECT_FALSE(GameClips::clip("snd_levelclear")->loop);
    EXPECT_FALSE(GameClips::clip("snd_ending")->loop);
}

TEST_F(GameClips, EffectsOfOneFamilySitAtSimilarLoudness) {
    std::map<std::string, std::vector<std::pair<std::string, float>>> families;
    // Reads the effect files again to learn each effect's family; the sound measured still comes
    // from the shared cache under the effect's name.
    for (const auto& file : std::filesystem::directory_iterator(kAssets / "sounds")) {
        std::string text, err;
        ASSERT_TRUE(ReadTextFile(file.path(), text, err)) << err;
        for (const EffectDef& def : parseEffects(text, file.path().string()).effects) {
            const ClipPtr clip = GameClips::clip(def.name);
            families[def.family].push_back(
                {def.name, analysis::shortTermLoudnessDb(clip->samples, clip->sampleRate)});
        }
    }
    // With too few families the comparison below would say little, so a minimum is required.
    EXPECT_GE(families.size(), 5u);
    for (const auto& [family, members] : families) {
        // A family enters the map together with its first member, so members is not empty and lo
        // and hi can be dereferenced.
        const auto [lo, hi] = std::minmax_element(members.begin(), members.end(),
                                                  [](auto& a, auto& b) { return a.second < b.second; });
        // The spread runs from the quietest to the loudest member: -14 and -16 dB pass, -14 and
        // -17.5 dB do not.
        EXPECT_LE(hi->second - lo->second, 3.0f)
            << family << ": " << lo->first << " " << lo->second << " dB, " << hi->first << " " << hi->second;
    }
}

TEST_F(GameClips, EffectsAPlayerMustTellApartSoundApart) {
    // Stomping an enemy, being hurt, a creature's snap and a brick breaking come in the same moments of
    // play; heard side by side each must be its own sound, not the same thud at another pitch.
    const char* const kApart[] = {"snd_hit", "snd_damage", "snd_enemy", "snd_brick"};
    // Filled in the order of kApart, so index i in one is index i in the other. The ASSERT in the
    // loop keeps them in step by ending the test if a clip is missing.
    std::vector<std::vector<float>> spectra;
    for (const char* name : kApart) {
        ASSERT_TRUE(clips_->has(name)) << name;
        const ClipPtr clip = GameClips::clip(name);
        spectra.push_back(analysis::bandSpectrum(clip->samples, clip->sampleRate));
    }
    // Starting j at i + 1 compares each pair once and no clip with itself: four clips give six
    // pairs.
    for (size_t i = 0; i < std::size(kApart); ++i)
        for (size_t j = i + 1; j < std::size(kApart); ++j) {
            const float alike = analysis::spectrumLikeness(spectra[i], spectra[j]);
            EXPECT_LT(alike, 0.7f) << kApart[i] << " and " << kApart[j] << " have spectra " << int(alike * 100)
                                   << " % alike";
        }
}

TEST_F(GameClips, EverySongKeepsAGainThatPutsItAtItsLevel) {
    // The stream cannot hear a song through before playing it, so each file keeps the gain measured for it;
    // a song edited since gives itself away here, with the line to write.
    for (const auto& file : std::filesystem::directory_iterator(kAssets / "music")) {
        std::string text, err;
        ASSERT_TRUE(ReadTextFile(file.path(), text, err)) << err;
        const SongFile f = parseSong(text, file.path().string(), file.path().stem().string());
        ASSERT_TRUE(f.errors.empty()) << f.errors[0].text();
        SCOPED_TRACE(file.path().string());
        // Written as a negated comparison so that NaN counts as no gain too; 'gain <= 0' would be
        // false for it. The continue leaves out the level checks, which mean nothing without a
        // gain.
        if (!(f.song.gain > 0.0f)) {
            ADD_FAILURE() << "no gain line; write 'gain " << measureSongGain(f.song) << "'";
            continue;
        }
        const ClipPtr clip = GameClips::clip(f.song.name);
        const float rmsDb = analysis::toDb(analysis::rms(clip->samples));
        const float peakDb = analysis::toDb(analysis::peak(clip->samples));
        // At its level, unless its peaks would pass the ceiling: then at the ceiling and below the level.
        const bool atLevel = std::abs(rmsDb - f.song.level) < 0.1f && peakDb < -1.1f;
        // Take a level of -14. RMS -15.5 with a peak of -1.2 passes here, as the peaks allow no
        // more gain. RMS -15.5 with a peak of -4 meets neither condition, since there was room to
        // go louder.
        const bool atCeiling = std::abs(peakDb + 1.2f) < 0.1f && rmsDb < f.song.level + 0.1f;
        // The streamed text, with its costly gain measurement, is evaluated only if the check
        // fails.
        EXPECT_TRUE(atLevel || atCeiling) << "RMS " << rmsDb << " dB, peak " << peakDb << " dB; write 'gain "
                                          << measureSongGain(f.song) << "'";
        // The stream plays at the gain the file keeps.
        EXPECT_EQ(clips_->get(f.song.name)->score->gain, f.song.gain);
    }
}

TEST(ClipLibrary, ASongIsAScoreToStreamNotSamples) {
    Log::setEcho(false);
    AudioClips clips(kAssets);
    const ClipPtr song = clips.get("snd_music1");
    // An ASSERT, because the score is dereferenced further down.
    ASSERT_NE(song->score, nullptr);
    EXPECT_TRUE(song->samples.empty());
    EXPECT_TRUE(song->loop);
    // empty() asks whether there is anything to play, so a clip with a score and no samples is not
    // empty.
    EXPECT_FALSE(song->empty());
    EXPECT_NEAR(song->length(), song->score->seconds(), 1e-9);
    // Compares pointers, so the alias must share the clip object and not hold an equal copy.
    EXPECT_EQ(clips.get("snd_bgm"), song);  // an alias names the same clip
    const ClipPtr effect = clips.get("snd_jump");
    EXPECT_EQ(effect->score, nullptr);
    EXPECT_FALSE(effect->samples.empty());
}

TEST(ClipLibrary, MissingNameIsReportedOnceAndPlaysSilence) {
    Log::setEcho(false);
    // Captured lines outlive a single test; clearing them keeps earlier messages out of the count
    // below.
    Log::clearCaptured();
    AudioClips clips(kAssets);
    const ClipPtr a = clips.get("snd_nothing_here");
    const ClipPtr b = clips.get("snd_nothing_here");
    // A missing name gives an empty clip, not null, so callers can use the result without a check.
    // The second request returns the same object and logs nothing more.
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->empty());
    EXPECT_EQ(a, b);
    const auto& lines = Log::captured();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("snd_nothing_here") != std::string::npos; }),
        1);
}

TEST(ClipLibrary, AClipIsMadeOnceWhileManyThreadsAskForIt) {
    Log::setEcho(false);
    AudioClips clips(kAssets);
    // One song and one effect, so both the streamed and the sampled kind are requested at once.
    for (const char* name : {"snd_music7", "snd_explosion"}) {
        std::vector<ClipPtr> got(4);
        std::vector<std::thread> askers;
        // Each thread writes only its own element and the vector is not resized, so the writes
        // need no lock. i is captured by value because the loop changes it; the references hold
        // because the threads are joined before got and name go away.
        for (int i = 0; i < 4; ++i) askers.emplace_back([&, i] { got[size_t(i)] = clips.get(name); });
        for (auto& t : askers) t.join();
        // Equal pointers show that the four threads received one clip, not four equal ones.
        for (const ClipPtr& c : got) EXPECT_EQ(c, got[0]) << name;
        EXPECT_FALSE(got[0]->empty()) << name;
    }
}

TEST(ClipLibrary, BrokenSourcesAreNamedAndTheRestStillLoads) {
    Log::setEcho(false);
    Log::clearCaptured();
    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("hl_audio_broken_assets_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same id may have left, which would otherwise be
    // loaded too.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sounds");
    std::filesystem::create_directories(dir / "music");
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete when AudioClips reads them.
        std::ofstream(dir / "sounds" / "a.sfx") << "[snd_good]\nvoice sine freq=440 hold=0.1\n"
                                                   "[snd_bad]\nvoice sine freq=lots\n";
        std::ofstream(dir / "music" / "snd_tune.song") << "tempo 120\npattern p\n  lead: c4\nend\n";
    }
    AudioClips clips(dir);
    EXPECT_TRUE(clips.has("snd_good"));
    EXPECT_FALSE(clips.get("snd_good")->empty());
    // The broken effect is dropped rather than kept as silence, while its neighbour in the same
    // file loads.
    EXPECT_FALSE(clips.has("snd_bad"));
    EXPECT_FALSE(clips.has("snd_tune"));
    EXPECT_TRUE(Log::contains((dir / "sounds" / "a.sfx").string() + ":4:"));
    EXPECT_TRUE(Log::contains((dir / "music" / "snd_tune.song").string() + ":3:"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hl
