// Kept runs as files (stage/kept_run.h) and the rule that keeps a level's best one (stage/best_runs.h): what
// is kept and what is not, and that a file this game must not replay is named and never used.

#include <gtest/gtest.h>

#include <fstream>

#include "frame/log.h"
#include "levels/level_builder.h"
#include "stage/best_runs.h"
#include "stage/game_version.h"
#include "state/key_value_store.h"
#include "state/temp_folder.h"

namespace hl::test {
namespace {

// Looks the file up through LevelFiles, so the level folder must already be set; the fixture's
// constructor does that before a test body runs.
std::string LevelFileText(int w, int l) {
    std::string text, error;
    LevelFiles::read(LevelFiles::pathFor(w, l), text, error);
    return text;
}

// Builds a run of level 1-2 that carries this game's version and the fingerprint of the real level
// file, so it counts as replayable. Tests then change single fields to get a run that must be
// refused.
KeptRun ARun(float time, uint64_t frames, std::vector<std::string> assists = {}) {
    KeptRun r;
    r.version = kGameVersion;
    r.level = {1, 2};
    r.seed = 7;
    r.time = time;
    r.frames = frames;
    r.levelFile = LevelFingerprint(LevelFileText(1, 2));
    r.assists = std::move(assists);
    r.inputs.add(182, true, "right");
    r.inputs.add(300, true, "jump");
    r.inputs.add(310, false, "jump");
    // The coordinates are exact binary fractions with few decimals (1.5625 is 25/16), so the poses
    // can be compared for equality after a trip through text.
    r.poses = {{190, true, {1.5f, 2.25f}, {-1, 1}, "runner_run_0"},
               {191, true, {1.5625f, 2.25f}, {-1, 1}, "runner_run_0"},
               {192, false, {}, {1, 1}, ""}};
    return r;
}

// The log, the key-value store, the level folder and the best-run state outlive a test, so the
// constructor and destructor put them back. Without useFolder() no store is opened and runs stay
// in memory.
class BestRuns : public ::testing::Test {
  protected:
    BestRuns() {
        Log::setEcho(false);
        Log::clearCaptured();
        LevelFiles::setFolder(std::string(HEARTLEAP_SOURCE_DIR) + "/content/levels");
        best_runs::reset();
    }
    ~BestRuns() override {
        // The store closes here, before the temp folder goes: members are destroyed only after
        // this body has run.
        KeyValueStore::shared().close();
        best_runs::reset();
        LevelFiles::setFolder({});
    }
    /// The record, and so the runs, in a folder of their own.
    void useFolder() { KeyValueStore::shared().open(folder.path()); }
    static std::string logText() {
        std::string all;
        for (const auto& l : Log::captured()) all += l + "\n";
        return all;
    }
    TempFolder folder;
};

// The run carries an assist on purpose: offer() refuses such a run, yet its file must still parse
// and keep the assist.
TEST_F(BestRuns, AKeptRunReadsBackAsItWasWritten) {
    const KeptRun run = ARun(40, 2937, {"slower-game"});
    std::string error;
    const auto back = KeptRun::parse(run.format(), "1-2.run", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->version, run.version);
    EXPECT_EQ(back->seed, 7u);
    EXPECT_EQ(back->time, 40.0f);
    EXPECT_EQ(back->frames, 2937u);
    EXPECT_EQ(back->levelFile, run.levelFile);
    EXPECT_EQ(back->assists, run.assists);
    EXPECT_EQ(back->inputs.steps, run.inputs.steps);
    EXPECT_EQ(back->poses, run.poses);
}

TEST_F(BestRuns, TheFastestClearIsKeptAndIsTheLevelsBestTime) {
    struct Case {
        const char* what;
        float time;
        uint64_t frames;
        std::vector<std::string> assists;
        bool kept;
        float bestAfter;
    };
    // The order matters: each row is offered against the best left by the rows before it. After 45
    // s in 3000 frames, an equal run is refused; 41 s in 2800 frames wins on time, then 2790
    // frames wins the tie at 41 s. The assisted 30 s changes nothing.
    const Case cases[] = {
        {"the first clear", 45, 3000, {}, true, 45},
        {"a slower one", 50, 3300, {}, false, 45},
        {"as fast and as many frames", 45, 3000, {}, false, 45},
        {"a faster one", 41, 2800, {}, true, 41},
        {"the same second in fewer frames", 41, 2790, {}, true, 41},
        {"faster, with an assist", 30, 2000, {"slower-game"}, false, 41},
    };
    for (bool onDisk : {false, true}) {
        // Drops the 41 s best of the in-memory pass, which would otherwise refuse the 45 s first
        // clear of the folder pass.
        best_runs::reset();
        if (onDisk) useFolder();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (onDisk ? " (in a folder)" : " (in memory)"));
            EXPECT_EQ(best_runs::offer(ARun(c.time, c.frames, c.assists)), c.kept);
            EXPECT_EQ(best_runs::bestTime({1, 2}), c.bestAfter);
            EXPECT_FALSE(best_runs::bestTime({1, 3})) << "another level has no run";
        }
        if (onDisk) {
            EXPECT_TRUE(std::filesystem::exists(folder.path() / "runs" / "1-2.run"));
            EXPECT_EQ(best_runs::load({1, 2})->frames, 2790u);
        }
    }
    EXPECT_EQ(logText(), "") << "nothing went wrong";
}

TEST_F(BestRuns, AFileThisGameMustNotReplayIsNamedOnceAndCountsAsNone) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    };
    KeptRun older = ARun(40, 2900);
    older.version = "0.0";
    KeptRun edited = ARun(40, 2900);
    edited.levelFile = "0123456789abcdef";
    KeptRun otherLevel = ARun(40, 2900);
    otherLevel.level = {1, 3};
    // The fingerprint is the right one for 1-3, so the level number is the only thing that can be
    // refused.
    otherLevel.levelFile = LevelFingerprint(LevelFileText(1, 3));
    std::string cut = ARun(40, 2900).format();
    // Ends the text just before the first "inputs", leaving the lines ahead of it whole.
    cut.resize(cut.find("inputs"));
    const Case cases[] = {
        {"another version", older.format(),
         std::string("1-2.run: made by version 0.0, this game is version ") + kGameVersion},
        {"a changed level", edited.format(), "level 1-2 has changed since this run was made"},
        {"a run of another level", otherLevel.format(), "a run of level 1-3, not of 1-2"},
        {"a file cut short", cut, "not a whole kept run: it has no 'inputs' line (the run is damaged)"},
        {"a bad line", "heartleap run\nversion 0.1\nlevel 1-2\nseed x\n", "1-2.run:4:6: the seed must be a whole number"},
        {"not a run at all", "1 press right\n", "1-2.run:1:1: not a kept run"},
    };
    useFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clearCaptured();
        std::filesystem::create_directories(folder.path() / "runs");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load() reads it. It replaces the 60 s run the previous case left, with no reset between,
        // so a changed file must be noticed.
        std::ofstream(folder.path() / "runs" / "1-2.run", std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_FALSE(best_runs::load({1, 2}));
        EXPECT_FALSE(best_runs::bestTime({1, 2}));
        const std::string log = logText();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find((folder.path() / "runs" / "1-2.run").string()), std::string::npos) << log;
        EXPECT_EQ(Log::captured().size(), 1u) << "asked twice, told once:\n" << log;
        // The next clear takes its place.
        EXPECT_TRUE(best_runs::offer(ARun(60, 4000)));
        // Being slower than the 40 s in the first three texts, this run is accepted only if a
        // refused file does not count as a best.
        EXPECT_EQ(best_runs::bestTime({1, 2}), 60.0f);
    }
}

TEST_F(BestRuns, TheAttemptKeepsEachLevelsLatestClearAndBeginsAgainAt1_1) {
    useFolder();
    KeptRun first = ARun(40, 2900);
    // Level and fingerprint change together, since ARun() fills in both for 1-2.
    first.level = {1, 1};
    first.levelFile = LevelFingerprint(LevelFileText(1, 1));
    best_runs::keepForAttempt(first);
    best_runs::keepForAttempt(ARun(50, 3100));
    best_runs::keepForAttempt(ARun(48, 3000));  // played again: the latest counts, not the best
    std::string error;
    EXPECT_EQ(best_runs::loadAttempt({1, 2}, error)->time, 48.0f) << error;
    EXPECT_TRUE(best_runs::loadAttempt({1, 1}, error)) << error;
    // Keeping a 1-1 clear drops the 1-2 run held so far, while the new 1-1 run itself stays.
    best_runs::keepForAttempt(first);  // a new attempt
    EXPECT_FALSE(best_runs::loadAttempt({1, 2}, error));
    EXPECT_TRUE(best_runs::loadAttempt({1, 1}, error)) << error;
}

}  // namespace
}  // namespace hl::test
