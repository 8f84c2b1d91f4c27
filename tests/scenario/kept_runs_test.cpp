// The kept runs in the whole game: a clear played as a player plays it is kept and plays again to the same
// clear (--verify's judgement), the ghost shows it without changing the run, and watching it plays it in the
// level scene behind its own bar and leaves the record as it was.

#include "scenario/scenario_fixture.h"

#include "app/run_verify.h"
#include "player_input.h"
#include "platform/render/camera.h"
#include "platform/render/pixel_grid.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_widget.h"
#include "platform/ui/ui_sprite.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "stage/best_runs.h"
#include "stage/game_version.h"
#include "stage/run_ghost.h"
#include "stage/run_watch.h"
#include "stage/stage_rules.h"
#include "state/speed_run.h"
#include "state/temp_folder.h"

namespace hl::test {
namespace {

// Plays the routes shipped beside the levels through the loading screen, as a player's game would,
// so that the clear makes the game keep a run; the cases then read that run back, verify it, race
// its ghost or watch it. The usual order is useFolder, playFromLoading, clearLevel, and then the
// look at what was kept. The kept runs and the key-value store are shared by the whole process,
// not owned by the fixture, so both are put back around each case.
class KeptRuns : public Scenario {
  protected:
    KeptRuns() { best_runs::reset(); }
    ~KeptRuns() override {
        // This body runs before the members are destroyed, so the store is closed while `folder`
        // still exists.
        KeyValueStore::shared().close();
        best_runs::reset();
    }
    /// The record, and so the runs, in a folder of their own.
    void useFolder() {
        KeyValueStore::shared().open(folder.path());
        user.Init();
        user.SetFirstRun();
    }
    static InputTimeline Shipped(const std::string& name) {
        InputTimeline t;
        std::vector<std::string> bad;
        InputTimeline::load(SourceDir() + "/content/levels/" + name + ".run", t, bad);
        return t;
    }
    /// Opens the level through its loading screen, as the menu and the clear panel do (at the end of the
    /// next frame, called between frames), and plays `timeline` from the loading screen's first frame.
    void playFromLoading(int w, int l, const InputTimeline& timeline) {
        user.SetCurrentWorld(w);
        user.SetCurrentLevel(l);
        OpenLevel(world, w, l);
        // The scene changes at the end of the next frame, so the loading screen's first frame is
        // one past the present count. With the count at 37 the origin is 38, and a step written
        // for frame 5 is played at frame 43.
        const uint64_t origin = world.time().frameCount + 1;
        InputTimeline moved;
        for (const InputStep& s : timeline.steps) moved.add(s.frame + origin, s.press, s.control);
        input->play(std::move(moved));
    }
    // The count is taken on entry, so a clear already in the log does not satisfy the wait. It has
    // to be called before the awaited clear happens, and gives up after 6000 frames.
    bool clearLevel(const char* event = "stage clear") {
        const int before = count(event);
        return runUntil([&] { return count(event) > before; }, 6000);
    }
    std::string assets() const { return SourceDir() + "/assets"; }
    TempFolder folder;
};

TEST_F(KeptRuns, AClearIsKeptWhereverItBeganAndPlaysAgainToTheSameClear) {
    useFolder();
    user.SetCurrentMoney(97);  // a life earned on the way changes nothing in the run
    world.loadSceneNow(scene::Title);
    frames(37);  // the run counts from its loading screen, not from the game's start
    playFromLoading(1, 1, Shipped("1-1"));
    ASSERT_TRUE(clearLevel()) << logText();
    ASSERT_TRUE(saw("best run kept")) << logText();
    const float time = mgr()->currentTime;

    // Read by its path, not by its level, so that the place and name of the file on disk are
    // tested too.
    const auto file = folder.path() / "runs" / "1-1.run";
    std::string error;
    const auto kept = best_runs::read(file, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->version, kGameVersion);
    EXPECT_EQ(kept->seed, 1u);
    // Compared exactly: the time must come back from the file as the very float the level ended
    // with, since the verifier's judgement compares times as well.
    EXPECT_EQ(kept->time, time);
    EXPECT_EQ(best_runs::bestTime({1, 1}), time);
    // The title ran for 37 frames first, so the game pressed this key at a later frame than the
    // route says. The kept step must be back at the route's own number, counted from the loading
    // screen.
    EXPECT_EQ(kept->inputs.steps.front().frame, Shipped("1-1").steps.front().frame);
    EXPECT_FALSE(kept->poses.empty());
    // One clear is kept twice, as the level's best run and as its latest attempt; the assisted
    // case below parts the two.
    EXPECT_TRUE(best_runs::loadAttempt({1, 1}, error)) << error;

    const RunVerdict v = VerifyRun(file, assets());
    EXPECT_TRUE(v.ok()) << v.message;
    EXPECT_EQ(v.time, time);
    // The time stands twice in the message, in the game's own format and in seconds to two
    // decimals: "00 : 40 (40.00 s)".
    EXPECT_EQ(v.message, file.string() + ": clears 1-1 in " + FormatLevelTime(time) + " (40.00 s)");
}

TEST_F(KeptRuns, ARunWithAnAssistIsKeptMarkedForItsAttemptButNeverAsBestNorForABoard) {
    useFolder();
    Assists on;
    on.extraHearts = true;  // the route takes no hit, so it clears as it does unhelped
    SpeedRunRecord().SetAssists(on);
    playFromLoading(1, 1, Shipped("1-1"));
    ASSERT_TRUE(clearLevel());
    EXPECT_FALSE(saw("best run kept"));
    // An empty optional, not a time of zero, is what says that the level has no best run.
    EXPECT_FALSE(best_runs::bestTime({1, 1}));
    std::string error;
    const auto attempt = best_runs::loadAttempt({1, 1}, error);
    ASSERT_TRUE(attempt) << error;
    EXPECT_EQ(attempt->assists, std::vector<std::string>{"extra-hearts"});
    // Played again it holds, and says it is no run for a board; the board's check sees the mark.
    const RunVerdict v = VerifyRun(best_runs::attemptPathFor({1, 1}), assets());
    EXPECT_TRUE(v.assisted);
    EXPECT_NE(v.message.find("with assists (no run for a board)"), std::string::npos) << v.message;
}

TEST_F(KeptRuns, AnAssistedRunIsPlayedAgainWithItsAssists) {
    useFolder();
    Assists on;
    on.noCountdown = true;
    on.extraHearts = true;  // what walks into the waiting runner breaks a heart, not a life
    SpeedRunRecord().SetAssists(on);
    // 1-1's route set off after the countdown's 150 s: only a game with both assists clears it.
    InputTimeline late;
    // 160 * 60 is 9600 frames, or 160 s at 60 frames a second, so even the first step comes after
    // the 150 s have run out. The runner stands at the start until then.
    for (const InputStep& s : Shipped("1-1").steps) late.add(s.frame + 160 * 60, s.press, s.control);
    playFromLoading(1, 1, late);
    const int before = count("stage clear");
    // clearLevel would give up after 6000 frames, before the first shifted step at frame 9600, so
    // the wait is written out here with a longer limit.
    ASSERT_TRUE(runUntil([&] { return count("stage clear") > before; }, 14000)) << logText();
    const float time = mgr()->currentTime;
    // Makes sure that the clear really came after the countdown's end; an earlier one would show
    // nothing about the assists.
    ASSERT_GT(time, 150);

    const RunVerdict v = VerifyRun(best_runs::attemptPathFor({1, 1}), assets());
    EXPECT_EQ(v.kind, RunVerdict::Kind::Clears) << v.message;
    EXPECT_EQ(v.time, time);
    EXPECT_TRUE(v.assisted);

    // An assist the game does not know is no run it can play again as it was made.
    std::string error;
    KeptRun run = *best_runs::loadAttempt({1, 1}, error);
    run.assists = {"moon-gravity"};
    const auto path = folder.path() / "unknown.run";
    // The stream is a temporary, so the file is written out and closed at the semicolon, before
    // VerifyRun opens it. Binary mode keeps the line ends as format() made them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << run.format();
    const RunVerdict unknown = VerifyRun(path, assets());
    EXPECT_EQ(unknown.kind, RunVerdict::Kind::Refused) << unknown.message;
    EXPECT_NE(unknown.message.find(":8:9: no assist is named 'moon-gravity'"), std::string::npos) << unknown.message;
}

TEST_F(KeptRuns, VerifyAcceptsATrueRunAndRefusesAnEditedOne) {
    useFolder();
    playFromLoading(1, 1, Shipped("1-1"));
    ASSERT_TRUE(clearLevel());
    std::string error;
    const KeptRun kept = *best_runs::load({1, 1});

    // One edit of a kept run and the judgement it must get. `says` is what follows the file's path
    // in the message, and may be just the beginning of it.
    struct Case {
        const char* what;
        std::function<void(KeptRun&)> edit;
        RunVerdict::Kind kind;
        std::string says;
    };
    // The verdict rests on the run being played, not on the time its file claims: with 5 s taken
    // off, the file says 35.00 s, the inputs still clear in 40.00 s, and the answer is WrongTime.
    const Case cases[] = {
        {"as kept", [](KeptRun&) {}, RunVerdict::Kind::Clears, ": clears 1-1 in 00 : 40"},
        {"a faster time written in", [](KeptRun& r) { r.time -= 5; }, RunVerdict::Kind::WrongTime,
         ": clears 1-1 in 00 : 40 (40.00 s), not in the 00 : 35 (35.00 s) its file gives"},
        {"a jump taken out",
         [](KeptRun& r) {
             auto& s = r.inputs.steps;
             // Takes out the first jump step alone; the later steps keep their frames, so the rest
             // of the route is played with its timing unchanged.
             s.erase(std::find_if(s.begin(), s.end(), [](const InputStep& x) { return x.control == "jump"; }));
         },
         RunVerdict::Kind::DoesNotClear, ": does not clear 1-1"},
        {"another version", [](KeptRun& r) { r.version = "0.0"; }, RunVerdict::Kind::Refused,
         std::string(": made by version 0.0, this game is version ") + kGameVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that the edits do not add up.
        KeptRun run = kept;
        c.edit(run);
        const auto path = folder.path() / "edited.run";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << run.format();
        const RunVerdict v = VerifyRun(path, assets());
        EXPECT_EQ(v.kind, c.kind) << v.message;
        EXPECT_NE(v.message.find(path.string() + c.says), std::string::npos) << v.message;
    }
    // The command: one line a run, and 1 when one is refused.
    testing::internal::CaptureStdout();
    // After the loop edited.run still holds the last case, the run of another version. So the
    // first file is accepted and the second refused, which gives the code 1 and two lines.
    const int code = RunVerify({(folder.path() / "runs" / "1-1.run").string(), (folder.path() / "edited.run").string()}, assets());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
}

// What the player's runner did, frame by frame: where it was, how fast, and what the game said.
struct Trace {
    // Numbers are written with std::to_string, so positions and speeds are compared to six
    // decimals.
    std::vector<std::string> rows;
    bool operator==(const Trace&) const = default;
};

TEST_F(KeptRuns, TheGhostShowsTheKeptRunAndNeverChangesTheRun) {
    playFromLoading(1, 1, Shipped("1-1"));
    ASSERT_TRUE(clearLevel());
    const KeptRun kept = *best_runs::load({1, 1});

    const auto playAgain = [&](bool ghostOn, int& ghostFramesDrawn) {
        user.SetGhost(ghostOn ? 1 : 0);
        // Both passes must start from the same state, or coins left from the pass before could
        // change what the game says and be taken for the ghost's doing.
        ResetRunState();
        user.SetCurrentMoney(0);
        Trace t;
        ghostFramesDrawn = 0;
        // `events` goes on growing through all the passes; this marks where the present one
        // begins.
        const size_t firstEvent = events.size();
        playFromLoading(1, 1, kept.inputs);
        // The same origin that playFromLoading has just worked out, as no frame has run since.
        // Rows carry frame numbers counted from it, because the game's own count differs between
        // the two passes.
        const uint64_t origin = world.time().frameCount + 1;
        for (uint64_t f = 1; f <= kept.frames + 60; ++f) {
            frame();
            // Frames without a runner add no row, so a runner that appears earlier or later in one
            // pass also shows as a difference.
            if (GameObject* p = playerObject()) {
                const Vec3 at = p->transform().position();
                const Vec2 v = playerVelocity();
                t.rows.push_back(std::to_string(world.time().frameCount - origin) + " " + std::to_string(at.x) +
                                 " " + std::to_string(at.y) + " " + std::to_string(v.x) + " " + std::to_string(v.y));
            }
            const RunGhost* ghost = world.subsystem<RunGhost>();
            if (GameObject* g = ghost ? ghost->ghost() : nullptr) {
                auto* sprite = g->getComponent<SpriteRenderer>();
                // A ghost object may exist without being seen, so a frame counts when its renderer
                // is on and has a picture.
                if (sprite->enabled() && !sprite->sprite->empty()) {
                    ++ghostFramesDrawn;
                    EXPECT_EQ(sprite->color.a, RunGhost::kAlpha);
                    EXPECT_TRUE(g->getComponents<Behaviour>().size() == 1) << "the ghost is a picture, nothing more";
                }
            }
        }
        // The events follow after all the frame rows: their order is compared, but not the frame
        // each came in.
        for (size_t e = firstEvent; e < events.size(); ++e) t.rows.push_back(events[e]);
        return t;
    };
    int drawnWith = 0, drawnWithout = 0;
    const Trace with = playAgain(true, drawnWith);
    const Trace without = playAgain(false, drawnWithout);
    EXPECT_GT(drawnWith, int(kept.frames) / 2) << "the ghost ran along";
    EXPECT_EQ(drawnWithout, 0) << "switched off, there is none";
    ASSERT_EQ(with.rows.size(), without.rows.size());
    // Compared row by row, so that a failure names the first row where the runs part. The sizes
    // were checked before, which keeps the index valid in both.
    for (size_t i = 0; i < with.rows.size(); ++i) ASSERT_EQ(with.rows[i], without.rows[i]) << "row " << i;
    // The clear that made the kept run, and one for each of the two passes.
    EXPECT_EQ(count("stage clear"), 3);
}

TEST_F(KeptRuns, AWatchedRunPlaysBehindItsBarPausedAndFastAndLeavesTheRecordAsItWas) {
    useFolder();
    playFromLoading(1, 1, Shipped("1-1"));
    ASSERT_TRUE(clearLevel());
    ASSERT_TRUE(runUntil([&] { return shown(mgr()->stageclearPanel); }, 120));
    const float keptTime = *best_runs::bestTime({1, 1});
    ASSERT_TRUE(KeyValueStore::shared().flush());
    // The record is flushed before each of the two readings, so the files compared hold everything
    // set up to then.
    const std::string recordBefore = readFile(KeyValueStore::shared().recordPath());
    const int keptBefore = count("best run kept");

    RunWatch& watch = *RunWatch::of(world);
    ASSERT_TRUE(watch.watch({1, 1}));
    // Refusing this level must not disturb the watch already asked for: the bar awaited next is
    // still that of 1-1.
    EXPECT_FALSE(watch.watch({5, 5})) << "a level without a run has nothing to watch";
    ASSERT_TRUE(runUntil([&] { return world.find("WatchBar/WatchPauseBtn") != nullptr; }, 200));
    frames(400);  // the runner is on its way

    // The controls are the run's: hidden, and a key does not reach them.
    GameObject* left = world.find("Canvas/bottomLeft/Left");
    if (left) { EXPECT_EQ(left->getComponent<UISprite>()->alpha(), 0.0f); }
    // Taken before the click, to show below that the runner was moving until the pause; a runner
    // that stood still anyway would pass the paused check too.
    const float x = playerObject()->transform().position().x;
    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchBar/WatchPauseBtn"), [&] { frame(); }));
    frames(5);
    EXPECT_TRUE(watch.paused());
    // The caption names what the next click does, so a paused run shows PLAY.
    EXPECT_EQ(text(Ref<Label>(widgets::CaptionOf(*world.find("WatchBar/WatchPauseBtn")->getComponent<Button>()))), "PLAY");
    const float pausedX = playerObject()->transform().position().x;
    frames(90);
    EXPECT_EQ(playerObject()->transform().position().x, pausedX) << "paused, the run waits";
    EXPECT_NE(pausedX, x);
    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchBar/WatchPauseBtn"), [&] { frame(); }));
    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchBar/WatchFastBtn"), [&] { frame(); }));
    frames(2);
    EXPECT_TRUE(watch.fast());
    // Fast means two frames to a tick, so the run goes through the same frames sooner and its time
    // can be compared exactly at the clear.
    EXPECT_EQ(world.time().framesPerTick, 2);

    ASSERT_TRUE(clearLevel("watched run clear")) << "the watched run did not reach the flag";
    EXPECT_EQ(mgr()->currentTime, keptTime) << "paused and fast, the same run";
    // As long as the wait allowed for the panel after the player's own clear, so a panel on its
    // way would be up by now.
    frames(120);
    EXPECT_FALSE(shown(mgr()->stageclearPanel)) << "a watched clear is no clear of the player's";
    EXPECT_EQ(count("best run kept"), keptBefore);

    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchBar/WatchBackBtn"), [&] { frame(); }));
    ASSERT_TRUE(runUntil([&] { return world.sceneName() == scene::MainMenu; }, 120));
    frames(2);
    EXPECT_FALSE(watch.watching());
    EXPECT_EQ(world.time().framesPerTick, 1);
    ASSERT_TRUE(KeyValueStore::shared().flush());
    EXPECT_EQ(readFile(KeyValueStore::shared().recordPath()), recordBefore) << "the watch changed the record";
    // The player's clear of 1-1 had moved the record on to level 2; a 1 here would be the watched
    // level left behind.
    EXPECT_EQ(user.LoadCurrentLevel(), 2) << "the record is the player's again";
}

TEST_F(KeptRuns, TheMainMenuOffersToWatchTheLevelsThatHaveABestRun) {
    useFolder();
    playFromLoading(1, 1, Shipped("1-1"));
    ASSERT_TRUE(clearLevel());
    world.loadSceneNow(scene::MainMenu);
    frames(60);
    GameObject* watchBtn = world.find("WatchBtn");
    ASSERT_NE(watchBtn, nullptr);
    ASSERT_TRUE(watchBtn->activeInHierarchy()) << "1-1 has a best run";
    EXPECT_EQ(text(Ref<Label>(widgets::CaptionOf(*watchBtn->getComponent<Button>()))), "WATCH 1-1");
    ASSERT_TRUE(ClickOnScreen(world, backend, *watchBtn, [&] { frame(); }));
    ASSERT_TRUE(runUntil([&] { return world.find("WatchPauseBtn") != nullptr; }, 300)) << world.sceneName();
    frames(200);
    // The bar stands on the level's picture, not on the black bars above and below it.
    ASSERT_NE(Camera::main(world), nullptr);
    // Gives the part of a 1280 by 720 output that the level's picture covers.
    const PixelGrid grid = pixelGridFor(*Camera::main(world), {1280, 720});
    for (const char* name : {"WatchPauseBtn", "WatchFastBtn", "WatchRestartBtn", "WatchBackBtn", "WatchTitle"}) {
        Bounds r;
        ASSERT_TRUE(UIWidget::on(*world.find(std::string("WatchBar/") + name))->rect(r)) << name;
        // Screen y grows downwards, so the widget's yMax is its upper edge and must not lie above
        // the picture's top, nor its yMin below the bottom. Half a pixel is allowed for rounding:
        // with the picture's top at 40, an edge at 39.5 passes and one at 39 fails.
        EXPECT_GE(UICanvas::worldToScreen(world, {r.xMin, r.yMax}).y, float(grid.onOutput.y) - 0.5f) << name;
        EXPECT_LE(UICanvas::worldToScreen(world, {r.xMin, r.yMin}).y,
                  float(grid.onOutput.y + grid.onOutput.h) + 0.5f) << name;
    }
    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchPauseBtn"), [&] { frame(); }));
    frames(3);
    EXPECT_TRUE(RunWatch::of(world)->paused());
    EXPECT_TRUE(RunWatch::of(world)->watching());
    EXPECT_NE(world.sceneName(), scene::Loading);
    // Played on at 2x, each click is one click: 2X pressed once more is back to 1x.
    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchPauseBtn"), [&] { frame(); }));
    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchFastBtn"), [&] { frame(); }));
    frames(2);
    ASSERT_TRUE(RunWatch::of(world)->fast());
    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchFastBtn"), [&] { frame(); }));
    frames(2);
    EXPECT_FALSE(RunWatch::of(world)->fast());
    ASSERT_TRUE(clearLevel("watched run clear"));
    // Ten seconds at 60 frames a second, time enough for a move to another scene to show.
    frames(600);
    EXPECT_EQ(world.sceneName(), "1-1") << "after its clear the watch waits on its bar";
    EXPECT_TRUE(RunWatch::of(world)->watching());
    // The one is the player's own clear at the start; the watched clear added none.
    EXPECT_EQ(count("best run kept"), 1);
}

TEST_F(KeptRuns, TheTimerOfAWatchedRunCountsTheWatchedLevelOnly) {
    useFolder();
    playFromLoading(1, 1, Shipped("1-1"));
    ASSERT_TRUE(clearLevel());
    // The player's clock has to be well ahead of the 300 frames watched below, or a game timer
    // wrongly showing it could pass for the level's time.
    ASSERT_GT(SpeedRunRecord().RunClock(), 30) << "the player's run is 1-1 long";
    SpeedRunRecord().SetTimerShown(true);
    world.loadSceneNow(scene::MainMenu);
    frames(60);
    ASSERT_TRUE(ClickOnScreen(world, backend, *world.find("WatchBtn"), [&] { frame(); }));
    ASSERT_TRUE(runUntil([&] { return world.find("WatchPauseBtn") != nullptr; }, 300)) << world.sceneName();
    frames(300);
    const std::string level = world.find("LevelTimerLb")->getComponent<Label>()->getText();
    // Two stopped timers would be equal as well, so the level's must be seen running before the
    // two are compared.
    EXPECT_NE(level, "0.00") << "the watched level's time runs";
    EXPECT_EQ(world.find("GameTimerLb")->getComponent<Label>()->getText(), level);
}

}  // namespace
}  // namespace hl::test
