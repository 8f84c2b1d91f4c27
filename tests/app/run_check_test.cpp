// The speed-run board's check as the game makes it: a kept run made by the game, then judged by the game's
// own --verify in a process of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/run_check.h"
#include "levels/level_builder.h"
#include "stage/best_runs.h"
#include "state/temp_folder.h"

namespace hl::test {
namespace {

// Plays a replay through the game's executable into a temporary save folder, then hands the run
// file it leaves there to CheckRuns, first alone and then beside an altered copy. The exit code
// and the file's existence are asserted first, since the later steps read that file. The level
// folder is set before the first check and reset at the end.
TEST(RunCheck, TheGamesOwnVerifyJudgesEachRunInAProcessOfItsOwn) {
    TempFolder folder;
    LevelFiles::setFolder(std::string(HEARTLEAP_SOURCE_DIR) + "/content/levels");
    const std::string game = HEARTLEAP_EXECUTABLE;
    const std::string command = "'" + game + "' --headless --level 1-1 --seed 3 --replay '" +
                                HEARTLEAP_SOURCE_DIR + "/content/levels/1-1.run' --save-dir '" +
                                folder.path().string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto kept = folder.path() / "runs" / "1-1.run";
    ASSERT_TRUE(std::filesystem::exists(kept));

    const RunsProof good = CheckRuns(game, {kept});
    EXPECT_TRUE(good.allTrue) << good.why;
    EXPECT_FALSE(good.assisted);
    EXPECT_EQ(good.levels, 1);
    EXPECT_NEAR(good.seconds, 40, 1);

    std::string text;
    {
        std::ifstream in(kept);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto edited = folder.path() / "edited.run";
    const size_t seed = text.find("seed 3");
    ASSERT_NE(seed, std::string::npos);
    // Both replacements keep the length: "seed 3" becomes "seed 4", and the seven characters from
    // "time " on, the word and two digits, become "time 30". Nothing else in the file moves.
    std::ofstream(edited) << text.replace(seed, 6, "seed 4").replace(text.find("time "), 7, "time 30");
    // One false run is enough to fail the pair, and the reason has to name the edited file, not
    // the good one beside it.
    const RunsProof bad = CheckRuns(game, {kept, edited});
    EXPECT_FALSE(bad.allTrue);
    EXPECT_NE(bad.why.find(edited.string()), std::string::npos) << bad.why;
    LevelFiles::setFolder({});
}

}  // namespace
}  // namespace hl::test
