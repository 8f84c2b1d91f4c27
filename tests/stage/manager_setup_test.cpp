// The stage manager from the loading panel into play: the display it fills, the ready sequence, the
// countdown and the coin watcher.

#include "platform/ui/tweens.h"
#include "platform/ui/ui_touch_area.h"
#include "stage_fixture.h"

namespace hl::test {
namespace {

using StageSetup = StageFixture;

TEST_F(StageSetup, TheLoadingPanelShowsTheLevelAndTheLivesAndTheHudIsHidden) {
    user.SetCurrentWorld(1);
    user.SetCurrentLevel(3);
    user.SetCurrentMoney(42);
    user.SetTotalLife(99);
    openLevel();
    // Kept from the two-digit count as the reference for the three-digit one below.
    const float x99 = mgr->loading_text->transform().position().x;
    EXPECT_EQ(text(mgr->levelLb), "LEVEL  1 - 3");
    EXPECT_EQ(text(mgr->lifeLb2), "99");
    EXPECT_EQ(text(mgr->moneyLb2), "42");
    EXPECT_EQ(text(mgr->hudLevelLb), "WORLD 1-3");
    for (const Ref<GameObject>& g : {mgr->bottomRight, mgr->bottomLeft, mgr->topLeft, mgr->pause_obj})
        EXPECT_FALSE(active(g)) << g->name();
    EXPECT_TRUE(active(mgr->loadingPanel));
    EXPECT_FALSE(ManagerRunState::isSound);
    EXPECT_EQ(ManagerRunState::totalMoney, 0);

    // A third digit makes the count wider, and the text moves 0.1 to the left of where 99 put it.
    user.SetTotalLife(100);
    openLevel();
    EXPECT_NEAR(mgr->loading_text->transform().position().x, x99 - 0.1f, 1e-5f);
    EXPECT_EQ(mgr->loading_text->transform().position().z, 0);
}

TEST_F(StageSetup, TheMusicNumberPicksTheSongAndMovesOn) {
    struct Case {
        std::optional<int> stored;
        const char* song;
        int next;
    };
    // Song 3 stores 4 for the next level, 8 wraps round to 1, and a missing key plays song 0 and
    // stores 1. After the wrap the cycle is 1 to 8, so 0 comes up just when nothing is stored.
    for (const Case& c :
         {Case{3, "snd_music3", 4}, Case{8, "snd_music8", 1}, Case{std::nullopt, "snd_music0", 1}}) {
        if (c.stored)
            user.SetMusicNumber(*c.stored);
        else
            KeyValueStore::shared().DeleteKey("ArcadeLocalMusicNumber");
        openLevel();
        frame();  // set-up runs before the first frame
        EXPECT_EQ(mgr->snd_bgm.name, c.song);
        EXPECT_EQ(user.LoadMusicNumber(), c.next);
    }
}

TEST_F(StageSetup, TheReadyPanelHoldsThePlayerForTwoAndAHalfSecondsAtFullSpeed) {
    openLevel();
    frame();
    EXPECT_EQ(timeScale(), 1);
    // The player has been told to hold still and nothing else; Activate must not arrive before
    // play begins.
    EXPECT_EQ(probe->got, std::vector<std::string>{"UnActivate"});
    const double t0 = world.time().time;

    // 1.95 s and 2.05 s stand on either side of the change from loading to ready at 2 s, which
    // leaves the ready sign the last half second of the 2.5.
    runFor(1.95);
    EXPECT_TRUE(active(mgr->loadingObj));
    runFor(0.1);
    EXPECT_FALSE(active(mgr->loadingObj));
    EXPECT_TRUE(active(mgr->readyObj));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(mgr->playing());

    ASSERT_TRUE(runUntil([&] { return mgr->playing(); }, 60));
    // The change can fall between frames, so two frames of 60 per second are allowed.
    EXPECT_NEAR(world.time().time - t0, 2.5, 2.0 / 60);
    EXPECT_FALSE(active(mgr->readyObj));
    EXPECT_FALSE(active(mgr->loadingPanel));
    EXPECT_FLOAT_EQ(timeScale(), 0.85f);
    for (const Ref<GameObject>& g : {mgr->bottomRight, mgr->bottomLeft, mgr->topLeft, mgr->pause_obj})
        EXPECT_TRUE(active(g)) << g->name();
    for (const Ref<GameObject>& c : {mgr->left_obj, mgr->right_obj, mgr->jump_obj, mgr->pause_obj})
        EXPECT_TRUE(c->getComponent<UITouchArea>()->enabled()) << c->name();
    EXPECT_EQ(probe->got, (std::vector<std::string>{"UnActivate", "Activate"}));
    EXPECT_EQ(ManagerRunState::state, ManagerRunState::STATE::INGAME);
    EXPECT_TRUE(ManagerRunState::isSound);
    EXPECT_TRUE(mgr->musicSource()->isPlaying());
    EXPECT_EQ(mgr->musicSource()->getClip()->name, mgr->snd_bgm.clip->name);

    // The first countdown pass runs at once.
    EXPECT_EQ(text(mgr->timeLb2), "149");
    EXPECT_EQ(mgr->timeLb2->color, (Color{1, 1, 0, 1}));
}

TEST_F(StageSetup, TheCountdownTicksAndShakesFromNineAndTimesThePlayerOutOnThe150thPass) {
    startPlaying();
    // The first pass has already run and shows 149, so 0 comes 149 s after this moment, although
    // it takes 150 passes.
    const double start = world.time().time;
    Mixer& mixer = world.subsystem<AudioSystem>()->mixer();

    ASSERT_TRUE(runUntil([&] { return text(mgr->timeLb2) == "10"; }));
    EXPECT_EQ(mixer.oneShotCount(), 0) << "no tick while 10 or more remain";
    EXPECT_FALSE(Tween::IsTweening(*mgr->timeIcon));
    ASSERT_TRUE(runUntil([&] { return text(mgr->timeLb2) == "9"; }));
    EXPECT_EQ(mixer.oneShotCount(), 1);
    EXPECT_TRUE(Tween::IsTweening(*mgr->timeIcon));
    // The colour is the one the first pass set: the last seconds are marked by sound and shake
    // alone.
    EXPECT_EQ(mgr->timeLb2->color, (Color{1, 1, 0, 1}));

    ASSERT_TRUE(runUntil([&] { return text(mgr->timeLb2) == "0"; }));
    EXPECT_NEAR(world.time().time - start, 149, 0.05);
    // currentTime counts passes up while timeRemaining counts down from 150; they meet the limit
    // on the same pass.
    EXPECT_EQ(mgr->currentTime, 150);
    EXPECT_EQ(mgr->timeRemaining, 0);
    EXPECT_EQ(probe->got.back(), "TimeOutCharacter");
    EXPECT_EQ(mgr->timeIcon->transform().localScale().x, 1) << "the shake leaves the icon as it was";

    // The time-out message goes to the player at once, but the life is taken about 2 s later:
    // still there after 1.9 s, gone after 2.05 s. isPlayed turns true with the loss.
    const int lives = user.LoadTotalLife();
    runFor(1.9);
    EXPECT_FALSE(mgr->isPlayed);
    EXPECT_EQ(user.LoadTotalLife(), lives);
    runFor(0.15);
    EXPECT_TRUE(mgr->isPlayed);
    EXPECT_EQ(user.LoadTotalLife(), lives - 1);
    EXPECT_EQ(text(mgr->timeLb2), "0");
}

TEST_F(StageSetup, HundredCoinsGiveALifeWithinATenthOfASecond) {
    user.SetTotalLife(4);
    user.SetCurrentMoney(98);
    startPlaying();
    EXPECT_EQ(ManagerRunState::currentMoney, 98);
    // 98 + 2 reaches exactly 100, so the count returns to 0 and the lives go from 4 to 5.
    ManagerRunState::PayCoins(2);  // a coin box pays two at once
    runFor(0.11);
    EXPECT_EQ(user.LoadTotalLife(), 5);
    EXPECT_TRUE(active(mgr->lifeObj));
    EXPECT_EQ(text(mgr->moneyLb2), "0");
    EXPECT_EQ(text(mgr->hudLifeLb), "5");
    EXPECT_EQ(text(mgr->lifeLb2), "4") << "the loading panel's count stays as the level began";
    EXPECT_FALSE(ManagerRunState::increaseLife);
    // The jingle may be on whichever effect source was free, so every source is searched for the
    // clip's name.
    bool jingle = false;
    for (const auto& src : SoundManager::instance->efxSource)
        jingle |= src->isPlaying() && src->getClip()->name == mgr->snd_life.clip->name;
    EXPECT_TRUE(jingle);

    // The watcher goes on after giving a life and counts from 0 again, so one more coin shows 1.
    ManagerRunState::PayCoins(1);
    runFor(0.11);
    EXPECT_EQ(text(mgr->moneyLb2), "1");
    // With the 0.11 s above, this is just over 2 s since the popup came up.
    runFor(2.0);
    EXPECT_FALSE(active(mgr->lifeObj)) << "the popup hides itself after 2 s";
}

}  // namespace
}  // namespace hl::test
