// The pause panel and the buttons that leave a level, and the pause when the app loses focus.

#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/ui_play_sound.h"
#include "stage_fixture.h"

namespace hl::test {
namespace {

class PauseTest : public StageFixture {
  protected:
    // Only queues the event; the game sees it in the next frame(), so a caller must run one before
    // checking the result.
    void appEvent(PlatformEventType type) {
        PlatformEvent e;
        e.type = type;
        backend.queue(e);
    }
    // Both signs are required: a stopped clock without the panel would leave the player no way to
    // resume.
    bool paused() const { return timeScale() == 0 && active(mgr->pausePanel); }
};

TEST_F(PauseTest, PauseFreezesTheCountdownAndPhysicsAndResumeRestoresTheRunningSpeed) {
    startPlaying();
    GameObject& crate = world.createObject("crate");
    crate.transform().setPosition({2, 40, 0});  // still falling when the game pauses
    crate.addComponent<Rigidbody2D>();
    crate.addComponent<BoxCollider2D>();
    // Countdown passes fall at 0, 1 and 2 s, so the next one is 0.8 s away when the pause comes.
    runFor(2.2);
    const std::string shown = text(mgr->timeLb2);

    clickControl("pause");  // Escape, P or Start
    ASSERT_TRUE(paused());
    EXPECT_EQ(world.time().targetFrameRate, 30);
    for (const Ref<GameObject>& g : {mgr->bottomRight, mgr->bottomLeft, mgr->topLeft})
        EXPECT_FALSE(active(g)) << g->name();
    EXPECT_FALSE(mgr->musicSource()->isPlaying());
    const Vec3 at = crate.transform().position();
    const float counted = mgr->currentTime;
    // Frames are counted here rather than seconds, because the game clock stands still. The label,
    // the pass count and the crate must all be unchanged after 300 of them.
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(text(mgr->timeLb2), shown);
    EXPECT_EQ(mgr->currentTime, counted);
    EXPECT_EQ(crate.transform().position().y, at.y);

    clickControl("pause");  // the same key reaches the resume button while the panel is up
    EXPECT_FLOAT_EQ(timeScale(), 0.85f);
    EXPECT_EQ(world.time().targetFrameRate, 60);
    EXPECT_FALSE(active(mgr->pausePanel));
    for (const Ref<GameObject>& g : {mgr->bottomRight, mgr->bottomLeft, mgr->topLeft})
        EXPECT_TRUE(active(g)) << g->name();
    EXPECT_TRUE(mgr->musicSource()->isPlaying());
    bool clickSound = false;
    for (const auto& src : SoundManager::instance->efxSource)
        clickSound |= src->isPlaying() && src->getClip()->name == "snd_button";
    EXPECT_TRUE(clickSound) << "resuming plays the button sound itself";
    // The wait for the next pass goes on from where it stopped: 2.2 s + 1.1 s crosses the 3 s mark
    // once, so exactly one pass is added.
    runFor(1.1);
    EXPECT_EQ(mgr->currentTime, counted + 1);
    EXPECT_LT(crate.transform().position().y, at.y);
}

TEST_F(PauseTest, ResumeWithSoundOffRestoresTheGameSilently) {
    user.SetSound(0);
    startPlaying();
    EXPECT_FALSE(mgr->resumeBtn->gameObject().getComponent<UIPlaySound>()->enabled())
        << "click sounds follow the setting";
    // The same pause and resume as above, by the buttons this time; no effect source may play, not
    // even for the sound that resume plays itself.
    click(mgr->pauseBtn1.get());
    click(mgr->resumeBtn.get());
    EXPECT_FLOAT_EQ(timeScale(), 0.85f);
    EXPECT_TRUE(active(mgr->bottomLeft));
    for (const auto& src : SoundManager::instance->efxSource) EXPECT_FALSE(src->isPlaying());
}

TEST_F(PauseTest, RestartAfterAPauseCostsNoLifeAndHomeLeavesForTheTitle) {
    user.SetCurrentWorld(2);
    user.SetCurrentLevel(5);
    user.SetTotalLife(6);
    user.SetCurrentMoney(30);
    startPlaying();
    // 30 + 98 passes 100 and gives the seventh life, which is saved right away. The level's coins
    // are not: the stored count is still 30 after the restart.
    ManagerRunState::PayCoins(98);  // a life earned before the restart is kept
    runFor(0.2);
    ASSERT_EQ(user.LoadTotalLife(), 7);
    click(mgr->pauseBtn1.get());
    click(mgr->restartBtn1.get());
    // Pausing set the scale to 0. Leaving puts it back to 1 in the click itself, before the frame
    // that changes the scene.
    EXPECT_EQ(timeScale(), 1);
    EXPECT_NEAR(mgr->blackScreen->transform().position().x, mgr->camera2d->transform().position().x, 1e-5f);
    // The scene changes on the next frame. Restart goes through the loading scene, which is given
    // the level's name in loading::str, while home opens the title directly.
    frame();
    EXPECT_EQ(world.sceneName(), "loading");
    EXPECT_EQ(loading::str, "2-5");
    EXPECT_EQ(user.LoadTotalLife(), 7);
    EXPECT_EQ(user.LoadCurrentMoney(), 30) << "coins start again from the saved count";

    startPlaying();
    click(mgr->pauseBtn1.get());
    click(mgr->homeBtn1.get());
    EXPECT_EQ(timeScale(), 1);
    frame();
    EXPECT_EQ(world.sceneName(), "mainmenu");
    EXPECT_EQ(user.LoadTotalLife(), 7);
}

TEST_F(PauseTest, HomeWhileRunningPlaysNoButtonSoundOfItsOwn) {
    startPlaying();
    EXPECT_TRUE(mgr->homeBtn1->gameObject().getComponent<UIPlaySound>()->enabled());
    EXPECT_FLOAT_EQ(mgr->homeBtn1->gameObject().getComponent<UIPlaySound>()->volume, user.LoadSoundVolume());
    // The button's own UIPlaySound is on and at the stored volume, yet no effect source plays
    // after this click: the home action adds no sound, unlike resume.
    click(mgr->homeBtn1.get());
    for (const auto& src : SoundManager::instance->efxSource) EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(timeScale(), 1);
    frame();
    EXPECT_EQ(world.sceneName(), "mainmenu");
}

TEST_F(PauseTest, LosingFocusOrGoingToTheBackgroundPausesUntilThePlayerResumes) {
    for (PlatformEventType lost : {PlatformEventType::FocusLost, PlatformEventType::EnteredBackground}) {
        startPlaying();
        appEvent(lost);
        frame();
        ASSERT_TRUE(paused());
        // Each kind of loss is answered by its own return event, and neither may lift the pause.
        appEvent(lost == PlatformEventType::FocusLost ? PlatformEventType::FocusGained
                                                      : PlatformEventType::EnteredForeground);
        // Thirty frames leave room for a resume that comes late.
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_TRUE(paused()) << "coming back does not resume by itself";
        click(mgr->resumeBtn.get());
        frame();
        EXPECT_FLOAT_EQ(timeScale(), 0.85f);
    }
}

TEST_F(PauseTest, FocusLostDuringTheReadyPanelPausesAsSoonAsPlayBegins) {
    openLevel();
    frame();
    // The loss is remembered, not dropped: time runs on at scale 1 through the ready panel, and
    // the pause follows one frame after play begins, although no second event is sent.
    appEvent(PlatformEventType::FocusLost);
    frame();
    EXPECT_EQ(timeScale(), 1) << "the ready panel runs on";
    ASSERT_TRUE(runUntil([&] { return mgr->playing(); }, 400));
    frame();
    EXPECT_TRUE(paused());
    appEvent(PlatformEventType::FocusGained);
    frame();
}

TEST_F(PauseTest, AfterTheLevelHasEndedLosingFocusPausesNothing) {
    startPlaying();
    // This is the message the flag sends, and it ends the level as a clear. The focus event queued
    // after it is then ignored.
    world.sendMessage(*find("GameManager"), msg::CheckChoiceLife);
    appEvent(PlatformEventType::FocusLost);
    // Several frames, so that a pause put off to a later frame would show as well.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(active(mgr->pausePanel));
    appEvent(PlatformEventType::FocusGained);
    frame();
}

}  // namespace
}  // namespace hl::test
