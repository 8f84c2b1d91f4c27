// --watch: a good edit of the level file rebuilds the level with the runner where it stood; a broken edit
// keeps the last good level running and shows its file:line:column message.

#include "app/level_watch.h"

#include "scenario/scenario_fixture.h"

#include <thread>

namespace hl::test {
namespace {

std::string Flat(const std::string& row2) {
    return "world 1\nlevel 1\nstart 2,2\ngrid\n" + row2 + "\n" + std::string(60, '#') + "\n" +
           std::string(60, '#') + "\nend\nobjects\n  flag at 58,2 pivot=bottom\nend\n";
}

TEST_F(Scenario, AGoodEditRebuildsTheLevelWhereTheRunnerStandsABrokenOneShowsItsError) {
    useLevels({{"1-1", Flat("")}});
    startPlaying(1, 1);
    const auto file = LevelFiles::pathFor(1, 1);
    LevelWatch watch(world, {1, 1});
    play({{1, true, "right"}, {60, false, "right"}});
    frames(90);
    const float x = playerObject()->transform().position().x;
    ASSERT_GT(x, 1.5f);
    EXPECT_FALSE(watch.poll(1.0)) << "nothing changed yet";

    // A block row put in further along: the level is built again, the runner stays where it was and plays on.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new modification time
    std::ofstream(file) << Flat(std::string(30, '.') + "BBB");
    ASSERT_TRUE(watch.poll(1.0));
    EXPECT_EQ(watch.rebuilds(), 1);
    EXPECT_TRUE(mgr() && mgr()->playing()) << "the ready panel was passed at once";
    EXPECT_NEAR(playerObject()->transform().position().x, x, 0.05f);
    EXPECT_EQ(watch.shownError(), "");

    // A broken edit: the rebuilt level runs on and the message names the file, line and column.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(file) << "world 1\nlevel 1\ngrid\n#?#\nend\n";
    EXPECT_FALSE(watch.poll(1.0));
    EXPECT_NE(watch.shownError().find("1-1.level:4:2: '?' is neither a tile"), std::string::npos)
        << watch.shownError();
    EXPECT_EQ(watch.rebuilds(), 1);
    frame();
    EXPECT_TRUE(mgr() && mgr()->playing());
    EXPECT_EQ(world.sceneName(), "1-1");
    GameObject* shown = world.find("LevelWatchMessage");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());

    // Mended: the message goes and the level is built from the good file.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(file) << Flat("");
    EXPECT_TRUE(watch.poll(1.0));
    EXPECT_EQ(watch.shownError(), "");
    EXPECT_EQ(world.find("LevelWatchMessage"), nullptr);  // switched off
}

}  // namespace
}  // namespace hl::test
