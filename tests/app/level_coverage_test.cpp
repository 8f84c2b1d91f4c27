// The check of the shipped levels as a set: every placeable template placed somewhere, every level with its
// menu picture; gaps are warnings until all 80 levels exist.

#include "app/level_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "frame/log.h"
#include "frame/world.h"
#include "levels/level_builder.h"
#include "platform/art/art_library.h"

namespace hl {
namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

const ArtLibrary& Art() {
    static const ArtLibrary art = ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets");
    return art;
}
bool HasSprite(const std::string& name) {
    return Art().sprites().has(name);
}
// The art as it was before any menu picture was made.
bool HasSpriteButNoPictures(const std::string& name) {
    return !name.starts_with("screenshot") && HasSprite(name);
}

TEST(LevelCoverage, GapsAreWarningsWhileLevelsAreMissing) {
    Log::setEcho(false);
    World scratch;
    SetUpGame(scratch);  // registers the templates
    const auto placeable = PlaceableTemplates();
    EXPECT_TRUE(Has(placeable, "enemy_walker"));
    EXPECT_TRUE(Has(placeable, "flag"));
    EXPECT_FALSE(Has(placeable, "fx_coin"));  // effects, bullets and level frames are not placed by levels
    EXPECT_FALSE(Has(placeable, "bullet"));
    EXPECT_FALSE(Has(placeable, "pf_LevelData"));

    const auto dir = std::filesystem::path(::testing::TempDir()) / "hl_coverage";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "2-1.level") << "world 2\nlevel 1\nlegend\n  o coin\nend\ngrid\n..o...\n######\nend\n"
                                        "objects\n  flag at 5,1 pivot=bottom\n"
                                        "  enemy_shooter at 3,1 pivot=bottom enemy_bullet=bullet_homing\nend\n";
    LevelFiles::setFolder(dir);
    const LevelCoverage c = CheckLevelCoverage(HasSpriteButNoPictures);
    LevelFiles::setFolder({});
    EXPECT_EQ(c.levels, 1);
    EXPECT_FALSE(c.complete);
    EXPECT_TRUE(Has(c.unusedTemplates, "enemy_walker"));
    EXPECT_FALSE(Has(c.unusedTemplates, "coin"));
    EXPECT_FALSE(Has(c.unusedTemplates, "enemy_shooter"));
    EXPECT_FALSE(Has(c.unusedTemplates, "bullet_homing"));  // named as the shooter's shot
    EXPECT_TRUE(Has(c.unusedTemplates, "bullet_missile"));
    EXPECT_EQ(c.missingPictures, std::vector<std::string>{"2-1 (sprite screenshot2_1)"});
    const auto lines = c.lines();
    EXPECT_TRUE(Has(lines, "warning: no level places the template 'enemy_walker'"));
    EXPECT_TRUE(Has(lines, "warning: level 2-1 (sprite screenshot2_1) has no menu picture"));
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("warning: "); }));

    LevelCoverage all = c;
    all.complete = true;
    EXPECT_TRUE(all.lines().front().starts_with("error: "));
}

TEST(LevelCoverage, TheShippedLevelsFailOnlyOnceAllAreThere) {
    Log::setEcho(false);
    World scratch;
    SetUpGame(scratch);  // registers the templates
    LevelFiles::setFolder(std::string(HEARTLEAP_SOURCE_DIR) + "/content/levels");
    const LevelCoverage c = CheckLevelCoverage(HasSprite);
    LevelFiles::setFolder({});
    EXPECT_GE(c.levels, 3);
    for (const std::string& line : c.lines()) {
        if (c.complete) ADD_FAILURE() << line;
        else std::printf("%s\n", line.c_str());
    }
}

TEST(LevelCoverage, EveryShippedLevelPlaysFair) {
    // The fair-play rules of docs/levels.md hold for every level that ships, not only for new ones.
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HEARTLEAP_SOURCE_DIR) + "/content/levels")) {
        if (entry.path().extension() != ".level") continue;
        ++checked;
        for (const std::string& line : CheckFairPlay(entry.path())) ADD_FAILURE() << line;
    }
    EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace hl
