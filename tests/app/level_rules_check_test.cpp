// --check-levels and the game judge a level file alike: a misspelt sound or sprite clip, a level without its
// flag or with two, each told with file, line and column, and the game refusing to build what the check
// refuses.

#include "app/level_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/asset_tables.h"
#include "app/game.h"
#include "frame/asset_names.h"
#include "frame/log.h"
#include "frame/text_reader.h"
#include "frame/world.h"
#include "levels/level_builder.h"

namespace hl {
namespace {

const std::filesystem::path kSource = HEARTLEAP_SOURCE_DIR;

class LevelRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        UseAssetTables(kSource / "assets");
        SetUpGame(world);
        // A folder per case: CTest runs the cases side by side.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("hl_level_rules_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        LevelFiles::setFolder(dir);
        ::setenv("HEARTLEAP_LEVELS", "", 1);
    }
    void TearDown() override {
        AssetNames::use(nullptr);
        LevelFiles::setFolder({});
    }

    // Level 1-1 as shipped, with `extra` lines added to its objects list; returns the file's path.
    std::filesystem::path copyOf11(const std::string& extra, int& firstExtraLine) {
        std::string text;
        std::string error;
        EXPECT_TRUE(LevelFiles::read(kSource / "content/levels/1-1.level", text, error)) << error;
        const size_t end = text.rfind("end\n");
        firstExtraLine = 1 + int(std::count(text.begin(), text.begin() + long(end), '\n'));
        text.insert(end, extra);
        return write("1-1", text);
    }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto path = dir / (name + ".level");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // What the game makes of level 1-1 from `dir`: whether it builds, and what it logs.
    bool gameLoads() {
        World::BuildScope scope(world);
        GameObject& stage = world.createObject("StageData");
        return LoadLevelInto(world, stage, 1, 1);
    }

    World world;
    std::filesystem::path dir;
};

TEST_F(LevelRulesTest, MisspeltAssetNamesAreErrorsWhereTheyAreWritten) {
    struct Case {
        std::string line;  // added to the objects of a copy of 1-1
        int column;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"  coin at 10,3 snd_money=snd_mony", 26,
         "snd_money: no sound clip is named 'snd_mony' (did you mean 'snd_money'?)"},
        {"  coin at 11,3 snd_money=\"snd_monye\"", 26, "no sound clip is named 'snd_monye'"},
        {"  coin at 12,3 snd_money=zzz", 26, "snd_money: no sound clip is named 'zzz'"},
        {"  enemy_walker at 30,1 pivot=bottom enemy_name=enemy_wlker_walk", 48,
         "enemy_name: no sprite clip is named 'enemy_wlker_walk' (did you mean 'enemy_walker_walk'?)"},
        {"  enemy_walker at 31,1 pivot=bottom enemy_hitName=enemy_walker_hti", 51,
         "enemy_hitName: no sprite clip is named 'enemy_walker_hti'"},
        // Columns count characters: the five bytes of "café" are four columns.
        {"  coin at 13,3 name=caf\xC3\xA9 snd_money=snd_mony", 36, "no sound clip is named 'snd_mony'"},
        {std::string("  coin at 14,3 snd_money=snd\0x", 30), 26, "no sound clip is named 'snd\\x00x'"},
    };
    std::string extra;
    for (const Case& c : cases) extra += c.line + "\n";
    int first = 0;
    const auto path = copyOf11(extra, first);

    const std::vector<std::string> errors = CheckLevelFile(world, path);
    ASSERT_EQ(errors.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string where = FormatTextError(path.string(), first + int(i), cases[i].column, "");
        EXPECT_EQ(errors[i].rfind(where, 0), 0u) << errors[i];
        EXPECT_NE(errors[i].find(cases[i].message), std::string::npos) << errors[i];
    }
    // The game refuses the same file with the same lines, rather than playing silence or a blank enemy.
    EXPECT_FALSE(gameLoads());
    for (const std::string& e : errors) EXPECT_TRUE(Log::contains(e)) << e;

    // The names spelt right pass both.
    copyOf11("  coin at 10,3 snd_money=snd_money\n  enemy_walker at 30,1 pivot=bottom enemy_name=enemy_walker_walk\n",
             first);
    EXPECT_EQ(CheckLevelFile(world, path), std::vector<std::string>{});
    EXPECT_TRUE(gameLoads());
}

TEST_F(LevelRulesTest, ALevelHasExactlyOneFlag) {
    const std::string head = "world 1\nlevel 1\ngrid\n..........\n##########\nend\n";
    struct Case {
        std::string text;
        std::string where;  // line:column of the first error, "" for none
        std::string message;
    };
    const std::vector<Case> cases = {
        {head + "objects\n  flag at 8,1 pivot=bottom\nend\n", "", ""},
        {head, "1:1", "the level has no 'flag'"},  // a file cut short after its grid
        {head + "objects\n  coin at 2,2\nend\n", "1:1", "the level has no 'flag'"},
        {head + "objects\n  flag at 8,1\n  flag at 9,1\nend\n", "9:3", "one is already on line 8"},
        {"world 1\nlevel 1\nlegend\n  f flag\nend\ngrid\n..f.f.....\n##########\nend\n", "4:5",
         "one is already on line 4"},
    };
    for (const Case& c : cases) {
        Log::clearCaptured();
        const auto path = write("1-1", c.text);
        const auto errors = CheckLevelFile(world, path);
        if (c.where.empty()) {
            EXPECT_EQ(errors, std::vector<std::string>{}) << c.text;
            EXPECT_TRUE(gameLoads()) << c.text;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].rfind(path.string() + ":" + c.where + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_FALSE(gameLoads()) << c.text;
        EXPECT_TRUE(Log::contains(errors[0])) << errors[0];
    }
}

TEST_F(LevelRulesTest, TheCheckRefusesWhatIsNoLevelFile) {
    // A device would be read without end, a folder would pass as an empty file.
    for (const std::filesystem::path& p : {std::filesystem::path("/dev/zero"), dir}) {
        const auto errors = CheckLevelFile(world, p);
        ASSERT_EQ(errors.size(), 1u) << p;
        EXPECT_EQ(errors[0].rfind(p.string() + ": the level file is ", 0), 0u) << errors[0];
    }
    const auto big = write("1-1", std::string(kMaxLevelFileBytes + 1, '.'));
    const auto errors = CheckLevelFile(world, big);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is larger than"), std::string::npos) << errors[0];
}

TEST_F(LevelRulesTest, UnfairPlayIsAnErrorOfTheCheckButTheGameStillPlaysTheLevel) {
    // A seven-column pit (columns 4..10) in an otherwise good level: the check names the gap's first cell,
    // while the game builds the level (a level being edited must still run).
    const std::string text = "world 1\nlevel 1\nstart 1,2\ngrid\n" + std::string(30, '.') +
                             "\n####.......###################\nend\nobjects\n  flag at 26,1 pivot=bottom\nend\n";
    const auto path = write("1-1", text);
    EXPECT_EQ(CheckLevelFile(world, path), std::vector<std::string>{});
    const auto unfair = CheckFairPlay(path);
    ASSERT_EQ(unfair.size(), 1u);
    EXPECT_EQ(unfair[0].rfind(path.string() + ":6:5: a gap of 7 columns", 0), 0u) << unfair[0];
    EXPECT_EQ(CheckLevels({path.string()}), 1);
    EXPECT_TRUE(gameLoads());
}

}  // namespace
}  // namespace hl
