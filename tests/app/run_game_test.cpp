// The game run as a player starts it, in this process: what it says and what it exits with when its files
// cannot be written or its save folder is taken.

#include <gtest/gtest.h>

#include <limits>

#include "app/game.h"
#include "frame/log.h"
#include "state/key_value_store.h"
#include "state/temp_folder.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

class RunGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("HEARTLEAP_ASSETS", (std::string(HEARTLEAP_SOURCE_DIR) + "/assets").c_str(), 1);
        Log::setEcho(false);
        Log::clearCaptured();
        options.headless = true;
        options.frames = 20;
        options.saveDir = save.path().string();
        options.seed = 1;
    }
    void TearDown() override { KeyValueStore::shared().close(); }

    test::TempFolder save;
    Options options;
};

TEST_F(RunGameTest, OutputFilesOnAFullDiskAreAnErrorNamingTheFile) {
    struct Case {
        const char* what;
        std::optional<std::string> Options::*file;
        const char* message;
    };
    for (const Case& c : {Case{"record", &Options::record, "input timeline /dev/full: cannot be written"},
                          Case{"trace", &Options::trace, "/dev/full: cannot write the trace"}}) {
        Options o = options;
        o.level = "1-1";
        o.replay = std::string(HEARTLEAP_SOURCE_DIR) + "/content/levels/1-1.run";
        o.frames = 200;  // long enough for the replay to have pressed something worth recording
        o.*c.file = "/dev/full";
        Log::clearCaptured();
        EXPECT_EQ(RunGame(o), 1) << c.what;
        EXPECT_TRUE(Log::contains(std::string("error: ") + c.message)) << c.what;
        KeyValueStore::shared().close();
    }
}

TEST_F(RunGameTest, ASecondCopyOnTheSameFolderStopsAndSaysWhichFolder) {
    KeyValueStore first(save.path());
    first.SetInt("ArcadeLocalCurrentLevel", 3);
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(RunGame(options), 1);
    EXPECT_TRUE(Log::contains("error: the save folder " + save.path().string() +
                              " is in use by another copy of Heartleap"));
    EXPECT_EQ(first.GetInt("ArcadeLocalCurrentLevel"), 3);
    KeyValueStore::shared().close();
    first.close();
    EXPECT_EQ(KeyValueStore(save.path()).GetInt("ArcadeLocalCurrentLevel"), 3);
}

TEST_F(RunGameTest, ARecordOutOfRangeIsPutBackWhenTheGameOpensIt) {
    {
        KeyValueStore edited(save.path());
        edited.SetInt("ArcadeLocalFirstRun", 1);
        edited.SetInt("ArcadeLocalCurrentWorld", 0);  // every START would go back to the title
        edited.SetFloat("ArcadeLocalTotalTime", std::numeric_limits<float>::quiet_NaN());
    }
    EXPECT_EQ(RunGame(options), 0);
    EXPECT_TRUE(Log::contains("error: the saved record's ArcadeLocalCurrentWorld is 0, less than 1; using 1"));
    KeyValueStore::shared().close();
    KeyValueStore saved(save.path());
    EXPECT_EQ(saved.GetInt("ArcadeLocalCurrentWorld"), 1);
    EXPECT_EQ(saved.GetFloat("ArcadeLocalTotalTime", -1), 0.0f);
}

TEST_F(RunGameTest, ASaveThatFailsAllRunIsSaidAgainAtTheEnd) {
    // A file where the folder should be: the first start's record cannot be saved at any frame.
    const fs::path blocked = save / "blocked";
    test::writeFile(blocked, "in the way");
    options.saveDir = blocked.string();
    EXPECT_EQ(RunGame(options), 0);
    int said = 0;
    for (const std::string& line : Log::captured())
        said += line.find("error: the progress of this run is not saved: create folder " + blocked.string()) == 0;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(Log::contains("error: could not save the record")) << "the first failure is said when it happens";
}

}  // namespace
}  // namespace hl
