// The speed-run timer, its splits, and the assists, played through the game as a player plays: the record's
// options set as the options page sets them, the on-screen controls driven by input timelines, and what the
// HUD, the clear panel, the saved record and the games service then show.

#include "frame/log.h"
#include "scenario/scenario_fixture.h"

#include <cmath>

#include "platform/services/local_games_service.h"
#include "services/GameServiceManager.h"
#include "services/LeaderboardIds.h"
#include "stage/speed_run_text.h"
#include "state/speed_run.h"

namespace hl::test {
namespace {

// A flat run of `width` tiles with the flag near its end and a walker at each of `walkers` (tile columns).
std::string FlatLevel(int world, int level, int width, int flagAt, const std::vector<int>& walkers = {},
                      int seconds = 150) {
    std::string objects;
    for (int x : walkers) objects += "  enemy_walker at " + std::to_string(x) + ",2 pivot=bottom\n";
    objects += "  flag at " + std::to_string(flagAt) + ",2 pivot=bottom\n";
    const std::string ground(size_t(width), '#');
    return "world " + std::to_string(world) + "\nlevel " + std::to_string(level) + "\ntime " +
           std::to_string(seconds) + "\nstart 3,2\ngrid\n" + std::string(size_t(width), '.') + "\n" + ground +
           "\n" + ground + "\nend\nobjects\n" + objects + "end\n";
}

class SpeedRun : public Scenario {
  protected:
    SpeedRunRecord record;

    void useAssists(bool slower, bool hearts, bool noCountdown) {
        Assists a;
        a.slowerGame = slower;
        a.extraHearts = hearts;
        a.noCountdown = noCountdown;
        record.SetAssists(a);
    }
    /// Runs right until the clear panel shows.
    void runToTheFlag() {
        play({{1, true, "right"}});
        ASSERT_TRUE(runUntil([&] { return mgr() && shown(mgr()->stageclearPanel); }, 3000)) << logText();
    }
    /// Runs right until the last level's clear has written the record (the ending loads 5.5 s later).
    void runToTheLastFlag() {
        play({{1, true, "right"}});
        ASSERT_TRUE(runUntil([&] { return saw("all clear"); }, 3000)) << logText();
    }
    /// The games service of the menus, signed in, with the stage's reports going to it as in the game.
    LocalGamesService& signedInService() {
        ConnectStageLeaderboards();
        LocalGamesService& service = LocalGamesService::of(world);
        service.Activate();
        service.Authenticate({});
        frames(2);
        EXPECT_TRUE(service.IsAuthenticated());
        return service;
    }
};

TEST_F(SpeedRun, TheHudShowsTheLevelAndGameTimeToHundredthsAndTheClearShowsTheSplitAgainstTheBest) {
    useLevels({{"1-1", FlatLevel(1, 1, 60, 20)}});
    record.SetTimerShown(true);
    // An earlier run stands in the record: 2 s of play before this level, and a best split for 1-1.
    user.SetTotalTime(3);
    KeyValueStore::shared().SetFloat("ArcadeLocalRunClock", 2.5f);
    for (const float best : {1000.0f, 1.0f}) {  // far behind the best (ahead), then far ahead of it (behind)
        SCOPED_TRACE(best);
        Splits bests{};
        bests[0] = best;
        KeyValueStore::shared().SetString("ArcadeLocalBestSplits", EncodeSplits(bests));
        user.SetTotalTime(3);
        KeyValueStore::shared().SetFloat("ArcadeLocalRunClock", 2.5f);

        startPlaying(1, 1);
        GameObject* levelLb = world.find("LevelTimerLb");
        GameObject* gameLb = world.find("GameTimerLb");
        ASSERT_TRUE(levelLb && gameLb && levelLb->activeInHierarchy());
        frames(60);
        // One real second at the level's time scale of 0.85.
        EXPECT_EQ(levelLb->getComponent<Label>()->getText(), FormatTimer(mgr()->levelSeconds()));
        EXPECT_NEAR(mgr()->levelSeconds(), 0.85, 0.02);
        EXPECT_EQ(gameLb->getComponent<Label>()->getText(), FormatTimer(2.5 + mgr()->levelSeconds()));

        runToTheFlag();
        const float played = float(mgr()->levelSeconds());
        const Splits run = record.RunSplits();
        ASSERT_TRUE(run[0].has_value());
        EXPECT_NEAR(*run[0], 2.5f + played, 1e-3f);
        EXPECT_NEAR(record.RunClock(), 2.5f + played, 1e-3f);
        const std::string split = text(mgr()->splitLb);
        EXPECT_TRUE(shown(mgr()->splitLb->gameObject()));
        EXPECT_EQ(split, "SPLIT " + FormatTimer(*run[0]) + "  " + FormatSplitDiff(double(*run[0]) - best));
        EXPECT_EQ(mgr()->splitLb->color, best > 100 ? kSplitAhead : kSplitBehind);
        EXPECT_FALSE(shown(mgr()->assistMarkLb->gameObject()));
        // The timer stands still from the flag on.
        const std::string stopped = levelLb->getComponent<Label>()->getText();
        frames(30);
        EXPECT_EQ(levelLb->getComponent<Label>()->getText(), stopped);
    }
}

TEST_F(SpeedRun, WithTheTimerOffNeitherTheHudTimerNorTheSplitShows) {
    useLevels({{"1-1", FlatLevel(1, 1, 60, 20)}});
    startPlaying(1, 1);
    ASSERT_TRUE(mgr()->speedRunTimer);
    EXPECT_FALSE(shown(mgr()->speedRunTimer));
    runToTheFlag();
    EXPECT_FALSE(shown(mgr()->splitLb->gameObject()));
    // The run's clock and split are kept all the same, for a player who turns the timer on later.
    EXPECT_TRUE(record.RunSplits()[0].has_value());
}

TEST_F(SpeedRun, ANewRunStartsItsClockSplitsAndMarkAfresh) {
    useLevels({{"1-1", FlatLevel(1, 1, 60, 20)}, {"1-2", FlatLevel(1, 2, 60, 20)}});
    useAssists(false, false, true);
    startPlaying(1, 1);
    runToTheFlag();
    EXPECT_TRUE(record.RunAssisted());
    EXPECT_TRUE(shown(mgr()->assistMarkLb->gameObject()));
    EXPECT_EQ(text(mgr()->assistMarkLb), std::string(kAssistMark));
    const float afterFirst = record.RunClock();

    // The run goes on without the assist: it keeps its mark.
    useAssists(false, false, false);
    startPlaying(1, 2);
    runToTheFlag();
    EXPECT_TRUE(record.RunAssisted());
    EXPECT_GT(record.RunClock(), afterFirst);
    EXPECT_TRUE(record.RunSplits()[0] && record.RunSplits()[1]);

    // Starting over (the game-over screen, the all clear and the options all leave TotalTime at 0).
    user.SetTotalTime(0);
    startPlaying(1, 1);
    EXPECT_FALSE(record.RunAssisted());
    EXPECT_EQ(record.RunClock(), 0);
    EXPECT_FALSE(record.RunSplits()[1].has_value());
}

TEST_F(SpeedRun, TheAllClearKeepsTheBestSplitsWithTheirMarkAndAnAssistedRunNeverReachesABoard) {
    useLevels({{"8-10", FlatLevel(8, 10, 60, 20)}});
    struct Case {
        bool assisted;
        bool reported;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.assisted ? "with an assist" : "without");
        KeyValueStore::shared().DeleteAll();
        events.clear();
        user.Init();
        user.SetFirstRun();
        useAssists(false, c.assisted, false);
        LocalGamesService& service = signedInService();
        const std::string speedBoard = LeaderboardIds::leaderboard_speed_run();
        const std::string coinBoard = LeaderboardIds::leaderboard_coin();
        const auto before = service.last(coinBoard);

        startPlaying(8, 10);
        Log::clearCaptured();
        runToTheLastFlag();
        const double played = mgr()->levelSeconds();
        frames(10);  // the service answers a frame later
        // One level played is not the 80 runs the speed-run board plays again before it takes a time (the
        // kept runs' tests show it taking a true set): it refuses, but only an unassisted time is put to it.
        EXPECT_FALSE(service.last(speedBoard).has_value());
        EXPECT_EQ(Log::contains("ReportLeaderboard Fail"), c.reported);
        EXPECT_EQ(service.last(coinBoard) != before, c.reported);
        EXPECT_EQ(record.BestAssisted(), c.assisted);
        EXPECT_EQ(record.ClearAssisted(), c.assisted);
        ASSERT_TRUE(record.BestSplits()[79].has_value());
        EXPECT_NEAR(*record.BestSplits()[79], played, 1e-3);
        EXPECT_GT(user.LoadBestTime(), 0);
        service.SignOut();
    }
}

TEST_F(SpeedRun, AnUnassistedAllClearReplacesAnAssistedBestEvenWhenSlower) {
    useLevels({{"8-10", FlatLevel(8, 10, 60, 20)}});
    user.SetBestTime(1);  // an assisted record no one could beat on time
    KeyValueStore::shared().SetInt("ArcadeLocalBestAssisted", 1);
    Splits old{};
    old[79] = 1;
    KeyValueStore::shared().SetString("ArcadeLocalBestSplits", EncodeSplits(old));
    startPlaying(8, 10);
    runToTheLastFlag();
    EXPECT_GT(user.LoadBestTime(), 1);
    EXPECT_FALSE(record.BestAssisted());
    // The ending compares the run with the best it met: the assisted one.
    EXPECT_EQ(record.ClearAgainst()[79], 1.0f);
}

// What one real second of play does to the level's clock and to the runner, with and without the slower game.
struct Pace {
    double clock;  // level seconds per real second
    double run;    // runner's distance per real second at full speed
};

TEST_F(SpeedRun, TheSlowerGameRunsTheLevelsTimeAndTheRunnerAtSevenTenths) {
    useLevels({{"1-1", FlatLevel(1, 1, 160, 150)}});
    Pace pace[2];
    for (const bool slower : {false, true}) {
        useAssists(slower, false, false);
        startPlaying(1, 1);
        play({{1, true, "right"}});
        frames(120);  // up to full speed
        const double t0 = mgr()->levelSeconds();
        const float x0 = playerObject()->transform().position().x;
        frames(60);  // one real second at the fixed 60 frames a second
        pace[slower] = {mgr()->levelSeconds() - t0, double(playerObject()->transform().position().x - x0)};
        EXPECT_EQ(world.time().targetFrameRate, 60) << "the frame rate stays";
    }
    EXPECT_NEAR(pace[0].clock, 0.85, 0.02);
    EXPECT_NEAR(pace[1].clock / pace[0].clock, Assists::kSlowerSpeed, 0.02);
    ASSERT_GT(pace[0].run, 1);
    EXPECT_NEAR(pace[1].run / pace[0].run, Assists::kSlowerSpeed, 0.05);
}

TEST_F(SpeedRun, TwoExtraHeartsSurviveTwoMoreHits) {
    struct Case {
        bool extraHearts;
        int walkers;
        bool lifeLost;
    };
    // Walkers far enough apart that each hit comes after the blinking of the one before.
    const int at[] = {12, 40, 68, 96};
    for (const Case c : {Case{false, 1, false}, Case{false, 2, true}, Case{true, 3, false}, Case{true, 4, true}}) {
        SCOPED_TRACE(std::to_string(c.walkers) + " walkers" + (c.extraHearts ? ", extra hearts" : ""));
        events.clear();
        useLevels({{"1-1", FlatLevel(1, 1, 160, 140, std::vector<int>(at, at + c.walkers))}});
        useAssists(false, c.extraHearts, false);
        startPlaying(1, 1);
        EXPECT_EQ(player()->heart_life, c.extraHearts ? 3 : 1);
        play({{1, true, "right"}});
        const bool ended = runUntil([&] { return saw("life lost") || saw("stage clear"); }, 3000);
        ASSERT_TRUE(ended) << logText();
        EXPECT_EQ(saw("life lost"), c.lifeLost);
        if (!c.lifeLost) { EXPECT_EQ(player()->heart_life, (c.extraHearts ? 3 : 1) - c.walkers); }
    }
}

TEST_F(SpeedRun, WithNoCountdownTheClockNeverEndsTheLevel) {
    useLevels({{"1-1", FlatLevel(1, 1, 60, 50, {}, 5)}});
    for (const bool noCountdown : {false, true}) {
        SCOPED_TRACE(noCountdown ? "no countdown" : "countdown");
        events.clear();
        user.SetTotalTime(0);
        useAssists(false, false, noCountdown);
        startPlaying(1, 1);
        frames(60 * 12);  // well past the level's 5 s
        EXPECT_EQ(saw("life lost"), !noCountdown);
        if (!noCountdown) {
            // The run's clock took the level's time up to the time-out (its 5th pass, 4 s in), not the 2 s
            // the timed-out runner then stands.
            EXPECT_NEAR(record.RunClock(), 4.0f, 0.05f);
        }
        if (noCountdown) {
            EXPECT_TRUE(mgr()->playing());
            // The clock counts the level's time up instead.
            EXPECT_GE(std::stoi(text(mgr()->timeLb2)), 9);
        }
    }
}

}  // namespace
}  // namespace hl::test
