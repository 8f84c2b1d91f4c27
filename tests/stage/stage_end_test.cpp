// The ends of a level: the stage clear, the all clear after world 8 level 10, and the game over, each with
// the record it leaves and what it reports to the leaderboards.

#include "game/tags.h"
#include "platform/ui/ui_touch_area.h"
#include "stage/leaderboards.h"
#include "stage_fixture.h"

namespace hl::test {
namespace {

/// A signed-in games service that writes down every report and answers at once.
struct FakeLeaderboards : LeaderboardService {
    // A test turns this off to play signed out; succeed is the answer handed to each report's
    // callback.
    bool on = true;
    bool succeed = true;
    std::vector<std::string> reports;
    bool signedIn() const override { return on; }
    // The callback runs before report returns, so the log line it leads to can be checked straight
    // after the level ends, without waiting.
    void report(long long score, std::string_view board, std::function<void(bool)> done) override {
        reports.push_back(std::string(board) + "=" + std::to_string(score));
        done(succeed);
    }
    // Goes into the same list as the other boards and leaves the files out, so a test can compare
    // the order of all reports in one vector.
    void reportSpeedRun(long long seconds, std::vector<std::filesystem::path>, std::function<void(bool)> done) override {
        report(seconds, leaderboard::leaderboard_speed_run, std::move(done));
    }
};

class StageEnd : public StageFixture {
  protected:
    // The service is a member of this fixture and is passed by pointer, so the destructor must
    // take it out again before the member is gone.
    StageEnd() { Leaderboards::use(&boards); }
    ~StageEnd() override { Leaderboards::use(nullptr); }

    /// Plays `seconds` of countdown (whole passes) after the ready panel.
    void playSeconds(int seconds) {
        // Passes run at 0, 1, 2 s and so on. Stopping half a second early lands between two of
        // them: for 5 the run lasts 4.5 s, with passes at 0, 1, 2, 3 and 4, so currentTime is 5.
        startPlaying();
        runFor(seconds - 0.5);
    }
    void reachFlag() {
        world.sendMessage(*find("GameManager"), msg::CheckChoiceLife);
        frame();
    }
    // Counts active objects only, so effects that exist but are switched off do not add to the
    // number.
    int named(std::string_view name) const {
        int n = 0;
        for (GameObject* go : world.allObjects()) n += go->name() == name && go->activeInHierarchy();
        return n;
    }

    FakeLeaderboards boards;
};

TEST_F(StageEnd, AClearSavesTheNextLevelTheCoinsTheLivesAndTheTime) {
    user.SetCurrentWorld(3);
    user.SetCurrentLevel(9);
    user.SetTotalLife(7);
    user.SetCurrentMoney(40);
    user.SetTotalTime(100);
    user.SetTotalMoney(500);
    playSeconds(5);
    ASSERT_EQ(mgr->currentTime, 5);
    // These 3 coins go onto both counts, 40 to 43 for the run and 500 to 503 for the total, and
    // the 5 s make the total time 105.
    ManagerRunState::PayCoins(3);
    reachFlag();

    EXPECT_TRUE(Log::contains("Clear"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(active(mgr->stageclearPanel));
    EXPECT_EQ(user.LoadCurrentWorld(), 3);
    // Level 9 is followed by 10 in the same world; the step to the next world comes after 10.
    EXPECT_EQ(user.LoadCurrentLevel(), 10);
    EXPECT_EQ(user.LoadCurrentMoney(), 43);
    EXPECT_EQ(user.LoadTotalLife(), 7);
    EXPECT_FLOAT_EQ(user.LoadTotalTime(), 105);
    EXPECT_EQ(user.LoadTotalMoney(), 503);
    EXPECT_EQ(text(mgr->levelTimeLb), "00 : 05");
    // 105 s is 1 min 45 s. The total has an hours field, the level's own time does not.
    EXPECT_EQ(text(mgr->totalTimeLb), "00 : 01 : 45");
    EXPECT_EQ(boards.reports, (std::vector<std::string>{"leaderboard_coin=503", "leaderboard_life=7"}));
    EXPECT_TRUE(Log::contains("ReportLeaderboard Success"));
    EXPECT_EQ(named("fx_Firework"), 2);
    EXPECT_EQ(named("fx_Cerimoni"), 1);
    EXPECT_FALSE(mgr->left_obj->getComponent<UITouchArea>()->enabled());

    // The countdown and the coin watcher are stopped; the controls slide away.
    runFor(3);
    // Three seconds would have brought three more passes if the countdown still ran.
    EXPECT_EQ(mgr->currentTime, 5);
    EXPECT_NEAR(mgr->left_obj->transform().localPosition().y, -5, 1e-4f);
    EXPECT_NEAR(mgr->pause_obj->transform().localPosition().y, 5, 1e-4f);

    // The flag reached again saves nothing more, and next (one Enter: the focus is on it) opens the saved
    // level.
    reachFlag();
    // The first clear has already moved the record on to level 10. Saving again would skip a level
    // and send the reports twice.
    EXPECT_EQ(user.LoadCurrentLevel(), 10);
    EXPECT_EQ(boards.reports.size(), 2u);
    // Press and release go into separate frames, so the button sees a full key stroke.
    for (PlatformEventType type : {PlatformEventType::KeyDown, PlatformEventType::KeyUp}) {
        PlatformEvent e;
        e.type = type;
        e.key = Key::Enter;
        backend.queue(e);
        frame();
    }
    EXPECT_EQ(loading::str, "3-10");
    EXPECT_EQ(world.sceneName(), "loading");
}

TEST_F(StageEnd, NotSignedInNothingIsReportedAndTheRecordIsTheSame) {
    boards.on = false;
    // The last level of a world, so the clear rolls over to level 1 of the next one.
    user.SetCurrentLevel(10);
    playSeconds(2);
    reachFlag();
    EXPECT_TRUE(boards.reports.empty());
    EXPECT_FALSE(Log::contains("ReportLeaderboard"));
    EXPECT_EQ(user.LoadCurrentWorld(), 2);
    EXPECT_EQ(user.LoadCurrentLevel(), 1);
}

TEST_F(StageEnd, TheAllClearKeepsTheFastestSpeedRunAndOpensTheEnding) {
    struct Case {
        float best;      // stored before
        float expected;  // stored after
        bool reported;
    };
    // Runs of 700 + 3 seconds.
    for (const Case& c : {Case{0, 703, true}, Case{800, 703, true}, Case{600, 600, false}}) {
        SCOPED_TRACE(c.best);
        boards.reports.clear();
        user.SetCurrentWorld(8);
        user.SetCurrentLevel(10);
        user.SetTotalTime(700);
        user.SetTotalMoney(1000);
        // 0 means no best time yet, so 703 replaces it although it is larger. 800 is beaten by
        // 703, while 600 stays and the speed run board gets no report.
        user.SetBestTime(c.best);
        playSeconds(3);
        ManagerRunState::PayCoins(4);
        reachFlag();
        frame();
        EXPECT_FALSE(active(mgr->stageclearPanel));
        EXPECT_FLOAT_EQ(user.LoadClearTime(), 703);
        EXPECT_FLOAT_EQ(user.LoadBestTime(), c.expected);
        // The finished run's time moves to the clear time, and the next run starts from 0 at 1-1.
        // The total of coins is not part of the reset: 1000 + 4 is kept.
        EXPECT_EQ(user.LoadTotalTime(), 0);
        EXPECT_EQ(user.LoadCurrentWorld(), 1);
        EXPECT_EQ(user.LoadCurrentLevel(), 1);
        EXPECT_EQ(user.LoadTotalMoney(), 1004);
        std::vector<std::string> want;
        if (c.reported) want.push_back("leaderboard_speed_run=703");
        want.push_back("leaderboard_coin=4");  // this level's coins alone
        want.push_back("leaderboard_life=10");
        EXPECT_EQ(boards.reports, want);
        EXPECT_FALSE(ManagerRunState::isSound);

        runFor(5.4);
        EXPECT_EQ(world.sceneName(), "stage-test");
        // The screen goes black before the ending opens (each scene starts with its own fade).
        auto& fade = world.subsystem<UISystem>()->fade();
        // The wait also ends if the ending opens first; the check after it then fails, which
        // proves the order of black and scene change.
        ASSERT_TRUE(runUntil([&] { return fade.alpha() > 0.99f || world.sceneName() == "ending"; }, 30));
        EXPECT_EQ(world.sceneName(), "stage-test");
        ASSERT_TRUE(runUntil([&] { return world.sceneName() == "ending"; }, 30));
        // The next case watches the same fade, so the black of this one must not be left to
        // satisfy its wait.
        fade.reset();
    }
}

TEST_F(StageEnd, AFallCostsALifeFreezesTheStageAndShowsThePanelOnceThePlayerIsGone) {
    user.SetTotalLife(5);
    user.SetCurrentMoney(10);
    user.SetTotalTime(50);
    user.SetTotalMoney(200);
    playSeconds(4);
    GameObject& enemy = world.createObject("enemy");
    enemy.setTag(tag::ENEMY);
    // The probe records the messages sent to the enemy, which the stage finds by its tag.
    auto* enemyProbe = enemy.addComponent<PlayerProbe>();
    ManagerRunState::PayCoins(6);

    ManagerRunState::state = ManagerRunState::STATE::LOST;
    world.sendMessage(*find("GameManager"), msg::GameOver);
    // The life and the sums are saved by the message itself, long before the panel: 10 + 6 coins,
    // 50 + 4 s and 200 + 6 in total.
    EXPECT_EQ(user.LoadTotalLife(), 4);
    EXPECT_EQ(user.LoadCurrentMoney(), 16);
    EXPECT_FLOAT_EQ(user.LoadTotalTime(), 54);
    EXPECT_EQ(user.LoadTotalMoney(), 206);
    EXPECT_EQ(boards.reports, (std::vector<std::string>{"leaderboard_coin=206", "leaderboard_life=4"}));
    EXPECT_EQ(enemyProbe->got, std::vector<std::string>{"PauseEnemy"});
    ASSERT_EQ(mgr->enemy_objects.size(), 1u);
    for (const Ref<GameObject>& g : {mgr->bottomRight, mgr->bottomLeft, mgr->topLeft, mgr->pause_obj})
        EXPECT_FALSE(active(g)) << g->name();
    EXPECT_FALSE(mgr->musicSource()->isPlaying());

    // The player is still in view: no panel yet.
    runFor(1);
    EXPECT_FALSE(active(mgr->gameoverPanel));
    // Below the bottom of the view. The first frame notices that the player is gone and sets
    // isPaused; the panel follows on the second.
    mgr->player->transform().setPosition({3, -0.5f, 0});
    frame();
    EXPECT_TRUE(mgr->isPaused);
    EXPECT_FALSE(active(mgr->gameoverPanel));
    frame();
    EXPECT_TRUE(active(mgr->gameoverPanel));
    EXPECT_EQ(text(mgr->livesLeftLb), "4 LIVES LEFT");
    EXPECT_FALSE(ManagerRunState::isSound);

    // The list of sources is filled, and the sources stopped, about 3 s after the panel: empty at
    // 2.9 s, filled at 3.05 s.
    runFor(2.9);
    EXPECT_TRUE(mgr->allAudioSources.empty());
    runFor(0.15);
    EXPECT_FALSE(mgr->allAudioSources.empty());
    for (const Ref<AudioSource>& s : mgr->allAudioSources) EXPECT_FALSE(s->isPlaying());

    // A second game over in the level does nothing.
    world.sendMessage(*find("GameManager"), msg::GameOver);
    // Neither message may start the sequence again; a second run would take another life, add the
    // 6 coins twice and report twice.
    world.sendMessage(*find("GameManager"), msg::SendGameOver);
    runFor(1);
    EXPECT_EQ(user.LoadTotalLife(), 4);
    EXPECT_EQ(user.LoadTotalMoney(), 206);
    EXPECT_EQ(boards.reports.size(), 2u);

    // Retry reloads the level with the life already gone.
    click(mgr->restartBtn3.get());
    frame();
    EXPECT_EQ(world.sceneName(), "loading");
    EXPECT_EQ(user.LoadTotalLife(), 4);
}

TEST_F(StageEnd, TheLastLifeResetsTheRunAndOpensTheGameOverScreen) {
    // 1 is the last life; 0 and below come from an old or tampered record and end the run the same way.
    for (int lives : {1, 0, -3}) {
        SCOPED_TRACE(lives);
        boards.reports.clear();
        user.SetTotalLife(lives);
        user.SetCurrentWorld(4);
        user.SetCurrentLevel(6);
        user.SetCurrentMoney(77);
        user.SetTotalTime(900);
        user.SetTotalMoney(300);
        playSeconds(2);
        ManagerRunState::PayCoins(5);
        // The player is out of view from the start, so with lives left the panel would come up
        // within the two frames below. On the last life it must stay hidden.
        mgr->player->transform().setPosition({3, -1, 0});
        world.sendMessage(*find("GameManager"), msg::GameOver);
        // The record is made ready for a new run, with 10 lives at 1-1 and no coins or time; just
        // the total of coins lives on, 300 + 5.
        EXPECT_EQ(user.LoadTotalLife(), 10);
        EXPECT_EQ(user.LoadCurrentMoney(), 0);
        EXPECT_EQ(user.LoadCurrentWorld(), 1);
        EXPECT_EQ(user.LoadCurrentLevel(), 1);
        EXPECT_EQ(user.LoadTotalTime(), 0);
        EXPECT_EQ(user.LoadTotalMoney(), 305);
        // The board gets the lives the run ended with, not the 10 of the new one. It is 0 even for
        // a stored -3, never a negative count.
        EXPECT_EQ(boards.reports, (std::vector<std::string>{"leaderboard_coin=305", "leaderboard_life=0"}));
        frame();
        frame();
        EXPECT_FALSE(active(mgr->gameoverPanel));
        // The stage stays for about 3 s before the game over screen opens.
        runFor(2.9);
        EXPECT_EQ(world.sceneName(), "stage-test");
        ASSERT_TRUE(runUntil([&] { return world.sceneName() == "gameover"; }, 30));
    }
}

TEST_F(StageEnd, ATimeOutFindsNoTimeLeftOnItsFirstFrame) {
    user.SetTotalLife(3);
    startPlaying();
    // With 3 instead of 150 the passes show 2, 1 and 0, so the time-out comes after three of them.
    mgr->startTime = 3;  // the countdown reads it on every pass
    ASSERT_TRUE(runUntil([&] { return mgr->isPlayed; }));
    EXPECT_FALSE(active(mgr->gameoverPanel));
    // The player has not been moved out of view here. The empty countdown alone takes the place of
    // the fall, with the same two frames from isPaused to the panel.
    frame();
    EXPECT_TRUE(mgr->isPaused);
    frame();
    EXPECT_TRUE(active(mgr->gameoverPanel));
    EXPECT_EQ(user.LoadTotalLife(), 2);
    // As after a fall, the last step comes about 3 s after the panel, and only then does the state
    // become END.
    runFor(2.9);
    EXPECT_NE(ManagerRunState::state, ManagerRunState::STATE::END);
    runFor(0.15);
    EXPECT_EQ(ManagerRunState::state, ManagerRunState::STATE::END);
}

}  // namespace
}  // namespace hl::test
