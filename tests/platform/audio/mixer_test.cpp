// The mixer on its headless clock: source state follows advanced game time exactly, and mixing produces
// the expected signal. One test opens the real SDL device on the dummy driver.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "frame/log.h"
#include "platform/audio/mixer.h"

namespace hl {
namespace {

// A constant signal makes the output easy to predict, as it is the value times the volumes in
// play. The sample count is the duration times the rate, cut to a whole number.
ClipPtr constantClip(double seconds, float value = 0.5f, bool loop = false) {
    auto c = std::make_shared<AudioClip>();
    c->name = "test";
    c->samples.assign(size_t(seconds * kAudioSampleRate), value);
    c->loop = loop;
    return c;
}

// A clip whose sample value is its index, to read back the playback position from the output.
ClipPtr rampClip(size_t n) {
    auto c = std::make_shared<AudioClip>();
    // Dividing by n keeps the ramp below 1, within full scale.
    for (size_t i = 0; i < n; ++i) c->samples.push_back(float(i) / float(n));
    return c;
}

TEST(Mixer, SourceStopsAfterItsLengthOfAdvancedTimeScaledByPitch) {
    struct Case {
        float pitch;
        double stopsAfter;
    };
    // Duration is clip length over pitch: 0.5 s at pitch 2 lasts 0.25 s, and at pitch 0.5 it lasts
    // 1 s.
    for (const Case c : {Case{1.0f, 0.5}, Case{2.0f, 0.25}, Case{0.5f, 1.0}}) {
        SCOPED_TRACE(c.pitch);
        Mixer mixer;
        MixerSource s = mixer.createSource();
        s.setClip(constantClip(0.5));
        s.setPitch(c.pitch);
        s.play();
        // At pitch 1 this is 30 frames: after 29 updates the source still plays and the 30th ends
        // it. Sixtieths of a second add up with rounding, which must not cost an extra frame.
        const int frames = int(std::lround(c.stopsAfter * 60.0));
        for (int i = 0; i < frames - 1; ++i) mixer.update(1.0 / 60.0);
        EXPECT_TRUE(s.isPlaying());
        mixer.update(1.0 / 60.0);
        EXPECT_FALSE(s.isPlaying());
        // A source that reaches its end is rewound, just as after stop().
        EXPECT_DOUBLE_EQ(s.time(), 0.0);
    }
}

TEST(Mixer, HalfSecondClipStopsAtExactlyHalfASecond) {
    Mixer mixer;
    MixerSource s = mixer.createSource();
    s.setClip(constantClip(0.5));
    s.play();
    mixer.update(0.25);
    // The steps add up to 0.25 + 0.2499 + 0.0001 = 0.5. The middle one stops just short of the
    // end, so ending early would show as well as ending late.
    mixer.update(0.2499);
    EXPECT_TRUE(s.isPlaying());
    mixer.update(0.0001);
    EXPECT_FALSE(s.isPlaying());
}

TEST(Mixer, LoopingSourceKeepsPlayingAndWraps) {
    Mixer mixer;
    MixerSource s = mixer.createSource();
    s.setClip(constantClip(0.5));
    s.setLoop(true);
    s.play();
    // 1.2 s is two full passes of 0.5 s with 0.2 s left over, so one update must be able to wrap
    // more than once.
    mixer.update(1.2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
    s.setLoop(false);  // takes effect at the next end
    // From 0.2 s, another 0.3 s reaches the end at 0.5, where the source now stops.
    mixer.update(0.3);
    EXPECT_FALSE(s.isPlaying());
}

TEST(Mixer, PauseHoldsThePositionAndStopRewinds) {
    Mixer mixer;
    MixerSource s = mixer.createSource();
    s.setClip(constantClip(1.0));
    s.play();
    mixer.update(0.3);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    // Much longer than the clip, so a pause that let time run would have ended the source.
    mixer.update(5.0);
    EXPECT_NEAR(s.time(), 0.3, 1e-9);
    s.unpause();
    EXPECT_TRUE(s.isPlaying());
    mixer.update(0.2);
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    s.unpause();  // unpausing a stopped source does not start it
    EXPECT_FALSE(s.isPlaying());
    s.play();
    mixer.update(0.1);
    s.play();  // play restarts from the beginning
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
}

TEST(Mixer, SourcesWithoutSoundDoNotPlay) {
    Mixer mixer;
    MixerSource noClip = mixer.createSource();
    noClip.play();
    EXPECT_FALSE(noClip.isPlaying());

    MixerSource silent = mixer.createSource();
    silent.setClip(std::make_shared<AudioClip>());  // what a missing clip name gives
    silent.play();
    EXPECT_FALSE(silent.isPlaying());

    MixerSource disabled = mixer.createSource();
    disabled.setClip(constantClip(1.0));
    disabled.play();
    // Disabling stops a source that is playing, and play() has no effect until it is enabled
    // again.
    disabled.setEnabled(false);
    EXPECT_FALSE(disabled.isPlaying());
    disabled.play();
    EXPECT_FALSE(disabled.isPlaying());
    disabled.setEnabled(true);
    disabled.play();
    EXPECT_TRUE(disabled.isPlaying());

    disabled.setClip(constantClip(1.0));  // a new clip stops the old one
    EXPECT_FALSE(disabled.isPlaying());
}

TEST(Mixer, OneShotsPlayToTheirEndOverlapping) {
    Mixer mixer;
    mixer.playOneShot(constantClip(0.2), 1.0f);
    mixer.playOneShot(constantClip(0.4), 0.5f);
    mixer.playOneShot(constantClip(0.4), 0.0f);  // inaudible: not kept
    EXPECT_EQ(mixer.oneShotCount(), 2);
    // At 0.3 s the 0.2 s shot is gone and the 0.4 s one remains; the next 0.1 s finishes that too.
    mixer.update(0.3);
    EXPECT_EQ(mixer.oneShotCount(), 1);
    mixer.update(0.1);
    EXPECT_EQ(mixer.oneShotCount(), 0);
}

TEST(Mixer, RenderMixesSourcesAndOneShotsIntoBothChannels) {
    Mixer mixer;
    MixerSource a = mixer.createSource();
    a.setClip(constantClip(1.0, 0.25f));
    a.setVolume(0.8f);
    a.play();
    mixer.playOneShot(constantClip(1.0, 0.25f), 0.4f);
    // Two floats per frame, left then right, so 256 frames need 512 values.
    std::vector<float> out(2 * 256);
    mixer.render(out.data(), 256, kAudioSampleRate);
    // Index 200 is the left side of frame 100, late enough for the fade-in to be over. The
    // expected sum is 0.2 + 0.1 = 0.3.
    EXPECT_NEAR(out[200], 0.25f * 0.8f + 0.25f * 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(out[200], out[201]);

    // Loud sums are limited, never beyond full scale.
    for (int i = 0; i < 8; ++i) mixer.playOneShot(constantClip(1.0, 0.9f), 1.0f);
    // Eight shots at 0.9 add 7.2 to the 0.3 already playing, so without limiting the sum would be
    // near 7.5.
    mixer.render(out.data(), 256, kAudioSampleRate);
    for (float x : out) EXPECT_LE(std::abs(x), 1.0f);
}

TEST(Mixer, PitchResamplesAndADifferentDeviceRateKeepsDuration) {
    Mixer mixer;
    MixerSource s = mixer.createSource();
    const size_t n = 4410;
    s.setClip(rampClip(n));
    s.setPitch(2.0f);
    s.play();
    std::vector<float> out(2 * 100);
    mixer.render(out.data(), 100, kAudioSampleRate);
    // Output frame 80 at pitch 2 reads clip sample 160, whose ramp value is 160 / 4410, about
    // 0.036.
    EXPECT_NEAR(out[2 * 80], 160.0f / float(n),
                1e-6f);  // two clip samples per output frame (after the fade-in)

    // At a 48 kHz device a 0.1 s clip still lasts 0.1 s: 4800 frames.
    s.setPitch(1.0f);
    s.play();
    // One frame short of the clip's 4800, so the source must still be playing. The two frames
    // rendered next carry it past the end.
    std::vector<float> big(2 * 4799);
    mixer.render(big.data(), 4799, 48000);
    EXPECT_TRUE(s.isPlaying());
    mixer.render(big.data(), 2, 48000);
    EXPECT_FALSE(s.isPlaying());
}

TEST(Mixer, StoppingAnAudibleSourceFadesInsteadOfClicking) {
    Mixer mixer;
    MixerSource s = mixer.createSource();
    s.setClip(constantClip(1.0, 0.5f));
    s.play();
    std::vector<float> out(2 * 64);
    mixer.render(out.data(), 64, kAudioSampleRate);
    s.stop();
    // Renders what follows the stop: the first frame is still near the old 0.5 and the last one is
    // lower.
    mixer.render(out.data(), 64, kAudioSampleRate);
    EXPECT_GT(out[0], 0.4f);
    EXPECT_LT(out[2 * 63], out[0]);
    // A hard cut would show as one step of 0.5. Index 2 * f picks the left channel, so
    // neighbouring frames are compared.
    for (int f = 1; f < 64; ++f) EXPECT_LE(std::abs(out[2 * f] - out[2 * (f - 1)]), 0.01f);
}

TEST(Mixer, HandlesOutliveTheirMixerSafely) {
    // Declared outside the block so that it outlives the mixer destroyed at the closing brace.
    MixerSource s;
    {
        Mixer mixer;
        s = mixer.createSource();
        s.setClip(constantClip(1.0));
        s.play();
    }
    // With the mixer gone, these calls must neither crash nor touch freed memory; what isPlaying()
    // returns is left open.
    s.setVolume(0.5f);
    s.play();
    (void)s.isPlaying();
    // Moving hands the source over: the old handle turns false, and the new one is true even
    // without a mixer.
    MixerSource moved = std::move(s);
    EXPECT_FALSE(bool(s));
    EXPECT_TRUE(bool(moved));
}

TEST(Mixer, SdlDeviceOnTheDummyDriverPlaysByItsOwnClock) {
    Log::setEcho(false);
    // Must come before openDevice(), as SDL picks its audio driver from this variable when audio
    // starts.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    ASSERT_TRUE(mixer.openDevice()) << SDL_GetError();
    EXPECT_TRUE(mixer.realtime());
    EXPECT_EQ(mixer.deviceName(), "sdl:dummy");
    MixerSource s = mixer.createSource();
    s.setClip(constantClip(0.05));
    s.play();
    // 200 times the clip's length. If update() still drove the source, the next check would find
    // it stopped.
    mixer.update(10.0);  // game time does not drive a real device
    EXPECT_TRUE(s.isPlaying());
    // The device runs in real time, so the test has to wait; the deadline turns a stalled device
    // into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(s.isPlaying());
    mixer.useHeadless();
    EXPECT_FALSE(mixer.realtime());
}

TEST(Mixer, WithoutAnAudioDeviceItSaysWhyAndKeepsTheHeadlessClock) {
    Log::setEcho(false);
    Log::clearCaptured();
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Mixer mixer;
    EXPECT_FALSE(mixer.openDevice());
    // The variable belongs to the whole process, so it is set back to a working driver for tests
    // that run later.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(Log::contains("audio:"));
    EXPECT_EQ(mixer.deviceName(), "headless");
    MixerSource s = mixer.createSource();
    s.setClip(constantClip(0.1));
    s.play();
    // After the failed open, game time still moves the sources: a 0.1 s clip ends after an update
    // of 0.1 s.
    mixer.update(0.1);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace hl
