// Entering a level: the loading screen's label and delayed load, and the level's start-up script.

#include <gtest/gtest.h>

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/scene_names.h"
#include "stage/loading.h"
#include "stage/stage_scenes.h"
#include "stage/start_manager.h"
#include "state/key_value_store.h"
#include "state/run_state.h"

namespace hl {
namespace {

// Checks the way into a level: StartManager bringing the level data in ahead of the stage's own
// objects, and the loading screen showing its label until it opens the scene named in
// loading::str. The fixture registers tiny templates and scenes, so a test can read the outcome
// from object names, the scene name and the log. Probes append to this global as they are created,
// and the fixture empties it before a test loads its scene.
std::vector<std::string> g_created;

// Records at creation whether a GameManager can already be found, which turns the creation order
// into a string a test can compare.
struct Probe : Script<Probe> {
    static void describe(ClassBuilder<Probe>& c) { c.name("StageProbe"); }
    void onCreate() override {
        g_created.push_back(gameObject().name() + (world().find("GameManager") ? " sees GameManager" : " alone"));
    }
};

struct StageTest : ::testing::Test {
    StageTest() {
        Log::setEcho(false);
        Log::clearCaptured();
        ResetRunState();
        KeyValueStore::shared().DeleteAll();
        g_created.clear();
        RegisterStageScenes();
        // Both templates build a GameManager, so a probe finds one whichever is picked; the second
        // child carries the template's name and shows which was copied.
        for (const char* name : {StartManager::kLevelData, StartManager::kLevelDataWater})
            Templates::add(name, [name](GameObject& root) {
                root.world().createObject("GameManager", &root);
                root.world().createObject(name, &root);
            });
        Scenes::add(std::string(scene::Title), [](World& w) { w.createObject("title"); });
        Scenes::setFallback(std::string(scene::Title));
        Scenes::add("stage-test", [](World& w) {
            w.createObject("StartManager").addComponent<StartManager>();
            auto& stage = w.createObject("StageData");
            w.createObject("enemy", &stage).addComponent<Probe>();
        });
    }
    ~StageTest() override { KeyValueStore::shared().DeleteAll(); }
    World world;
    UserData user;
};

TEST_F(StageTest, WaterLevelsUseTheSecondTemplate) {
    struct Case {
        int world, level;
        const char* tpl;
    };
    // World and level must both match: 2-5 changes only the level, 4-4 and 1-8 only the world, and
    // all three get the first template.
    for (const Case& c : {Case{2, 4, "pf_LevelData2"}, Case{2, 8, "pf_LevelData2"}, Case{2, 5, "pf_LevelData"},
                          Case{4, 4, "pf_LevelData"}, Case{1, 8, "pf_LevelData"}, Case{1, 1, "pf_LevelData"}})
        EXPECT_STREQ(StartManager::LevelDataFor(c.world, c.level), c.tpl) << c.world << "-" << c.level;
}

TEST_F(StageTest, LevelDataIsCopiedInWhileTheContentWaits) {
    user.SetCurrentWorld(2);
    user.SetCurrentLevel(4);
    world.loadSceneNow("stage-test");
    EXPECT_TRUE(g_created.empty());  // held back
    GameObject* gm = world.find("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(world.find("pf_LevelData2"), nullptr);
    const Vec3 at = gm->transform().parent()->position();
    EXPECT_FLOAT_EQ(at.x, 4.189208f);
    EXPECT_FLOAT_EQ(at.y, 1.373374f);

    // One frame releases the held stage content, so the probe is created with GameManager already
    // in place.
    world.frame(1 / 60.0f);
    EXPECT_EQ(g_created, (std::vector<std::string>{"enemy sees GameManager"}));
    EXPECT_NE(world.find("StageData"), nullptr);
}

struct LoadingTest : StageTest {
    Label* label() { return world.find("LoadingLabel")->getComponent<Label>(); }
};

TEST_F(LoadingTest, TheLabelCyclesEveryThirdOfASecondAndTheLevelLoadsAfterHalfASecond) {
    loading::str = "stage-test";
    world.loadSceneNow(scene::Loading);
    std::vector<std::pair<int, std::string>> changes;
    std::string last = label()->getText();
    EXPECT_EQ(last, "LOADING");
    // 30 frames of 1/60 s cover the half second. The scene is checked before the label is read,
    // because stage-test has no LoadingLabel for label() to find.
    for (int f = 1; f <= 30 && world.sceneName() == scene::Loading; ++f) {
        world.frame(1 / 60.0f);
        if (world.sceneName() != scene::Loading) break;
        if (label()->getText() != last) changes.emplace_back(f, last = label()->getText());
    }
    // One change only: the next would be due at 0.6 s, after the load at 0.5 s.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, "LOADING.");
    EXPECT_GE(changes[0].first, 18);  // the first frame past 0.3 s
    EXPECT_LE(changes[0].first, 19);
    world.frames(2);
    EXPECT_EQ(world.sceneName(), "stage-test");

    // The cycle after the first change never shows the bare word again; other texts stay.
    EXPECT_EQ(loading::NextLoadingText("LOADING."), "LOADING..");
    EXPECT_EQ(loading::NextLoadingText("LOADING.."), "LOADING...");
    EXPECT_EQ(loading::NextLoadingText("LOADING..."), "LOADING.");
    EXPECT_EQ(loading::NextLoadingText("Please wait"), "Please wait");
}

TEST_F(LoadingTest, WithTheAnimationOffTheLabelStaysAndTheLevelStillLoads) {
    loading::str = "stage-test";
    world.loadSceneNow(scene::Loading);
    world.find("LoadingScreen")->getComponent<loading>()->textLoading_mode = false;
    // 29 frames are about 0.483 s, just short of the load; three more make 0.533 s, just past it.
    world.frames(29);
    EXPECT_EQ(label()->getText(), "LOADING");
    world.frames(3);
    EXPECT_EQ(world.sceneName(), "stage-test");
}

TEST_F(LoadingTest, AWorldThatDoesNotExistFallsBackToTheTitle) {
    // World 9 has no scene, so the load ends at the fallback the fixture set.
    OpenLevel(world, 9, 1);  // a tampered or old record
    world.frames(40);
    EXPECT_EQ(world.sceneName(), scene::Title);
    EXPECT_TRUE(Log::contains("no scene named '9-1'"));
    EXPECT_FALSE(ParseLevelName("9-1"));
    EXPECT_FALSE(ParseLevelName("1-11"));
    EXPECT_FALSE(ParseLevelName("x"));
    ASSERT_TRUE(ParseLevelName("8-10"));
    EXPECT_EQ(ParseLevelName("8-10")->level, 10);
}

}  // namespace
}  // namespace hl
