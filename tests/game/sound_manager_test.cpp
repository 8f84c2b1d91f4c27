// The sound-effects player: a ring of ten sources, varied pitch, one player per scene.

#include "game/SoundManager.h"

#include <gtest/gtest.h>

#include "frame/log.h"
#include "frame/world.h"
#include "platform/audio/audio_system.h"
#include "state/run_state.h"

namespace hl {
namespace {

// Plays made-up clips through a scene's sound player and reads its ring of ten sources back, to
// see which slot an effect takes, how long it sounds and at what pitch and volume. The fixture
// adds the audio system first, then loads a scene that builds the player and its sources. Tests
// reach the player through its static instance and pass time by stepping the world.
ClipPtr MakeClip(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(size_t(seconds * kAudioSampleRate), 0.1f);
    return c;
}

struct SoundTest : ::testing::Test {
    SoundTest() {
        Log::setEcho(false);
        ResetRunState();
        world.addSubsystem(std::make_unique<AudioSystem>());
        Scenes::add("sound-scene", [this](World& w) { build(w); });
        world.loadSceneNow("sound-scene");
        // A plain pointer, good until the next scene load, which takes this player away with its
        // scene.
        player = SoundManager::instance.get();
    }
    void build(World& w) {
        World::BuildScope scope(w);
        auto& go = w.createObject("SoundManager");
        auto* sm = go.addComponent<SoundManager>();
        for (int i = 0; i < 10; ++i) {
            auto* src = w.createObject("source" + std::to_string(i), &go).addComponent<AudioSource>();
            sm->efxSource[size_t(i)] = src;
        }
    }
    AudioSource& slot(int i) { return *player->efxSource[size_t(i)]; }
    World world;
    SoundManager* player = nullptr;
};

TEST_F(SoundTest, ElevenEffectsWrapTheRingAndCutOffTheOldest) {
    ASSERT_NE(player, nullptr);
    ManagerRunState::sfxVolume = 0.7f;
    const ClipPtr jump = MakeClip("snd_jump", 1.0), coin = MakeClip("snd_coin", 1.0);
    player->RandomizeSfx(jump);
    for (int i = 1; i < 10; ++i) player->RandomizeSfx(coin);
    // Ten effects fill slots 0 to 9 and bring the index round to 0: it names the slot the next
    // effect will take.
    EXPECT_EQ(player->index, 0);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(slot(i).isPlaying()) << i;
    EXPECT_EQ(slot(0).getClip(), jump);

    world.frames(30);  // half a second in: slot 0 is still sounding its first effect
    player->RandomizeSfx(coin);
    EXPECT_EQ(slot(0).getClip(), coin);  // the eleventh took slot 0 from the start
    EXPECT_EQ(player->index, 1);
    // 30 + 40 frames make about 1.17 s, longer than the one-second clip in slot 1.
    world.frames(40);
    EXPECT_TRUE(slot(0).isPlaying());   // restarted 0.67 s ago
    EXPECT_FALSE(slot(1).isPlaying());  // its one-second effect ended
    EXPECT_FLOAT_EQ(slot(0).volume, 0.7f);
}

TEST_F(SoundTest, PitchesVaryWithinTheRange) {
    const ClipPtr coin = MakeClip("snd_coin", 0.1);
    bool differ = false;
    float first = 0;
    for (int i = 0; i < 40; ++i) {
        player->RandomizeSfx(coin);
        // The index has already moved on, so the slot just used is one behind it; adding 9 modulo
        // 10 steps back without going negative, from 0 to 9.
        const float p = slot((player->index + 9) % 10).pitch;
        ASSERT_GE(p, 0.95f);
        ASSERT_LE(p, 1.05f);
        if (i == 0) first = p;
        differ |= p != first;
    }
    EXPECT_TRUE(differ);
}

TEST_F(SoundTest, ASecondPlayerInTheSceneDestroysItselfAndANewSceneTakesOver) {
    auto& second = world.createObject("second");
    second.addComponent<SoundManager>();
    // The object counts as destroyed as soon as the component is added, with no frame stepped in
    // between.
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_EQ(SoundManager::instance.get(), player);

    world.loadSceneNow("sound-scene");  // the old player went with its scene
    ASSERT_TRUE(SoundManager::instance);
    EXPECT_NE(SoundManager::instance.get(), player);
    EXPECT_FALSE(SoundManager::instance->gameObject().isDestroyed());
}

}  // namespace
}  // namespace hl
