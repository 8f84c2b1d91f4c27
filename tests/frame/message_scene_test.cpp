// Named messages, scene loads and objects kept across them.

#include <gtest/gtest.h>

#include "recorder.h"

namespace hl::test {
namespace {

using Calls = std::vector<std::string>;

// Each handler writes one line headed by the component's id, so a test can read from calls() who
// was reached, in what order and with what argument. The strings given to describe are the names
// that the tests send.
struct Receiver : Script<Receiver> {
    std::string id = "r";
    static void describe(ClassBuilder<Receiver>& c) {
        c.name("Receiver");
        c.method("PlayerDead", &Receiver::PlayerDead);
        c.method("ChoiceLife", &Receiver::ChoiceLife);
        c.method("GameOver", &Receiver::GameOver);
    }
    void PlayerDead(bool bullet) { calls().push_back(id + " dead " + (bullet ? "bullet" : "touch")); }
    void ChoiceLife(int n) { calls().push_back(id + " choice " + std::to_string(n)); }
    // As a coroutine it writes its first line before any wait and its second after one second of
    // game time, so the two halves show that it was started and then resumed.
    Sequence GameOver() {
        calls().push_back(id + " game over starts");
        co_await wait(1);
        calls().push_back(id + " game over ends");
    }
};

struct Loader : Script<Loader> {
    // Set by the scene's builder once addComponent has returned; Load first reads it half a second
    // after it starts.
    std::string next;
    static void describe(ClassBuilder<Loader>& c) { c.name("Loader"); }
    Sequence Load() {
        co_await wait(0.5f);
        calls().push_back("loading " + next);
        co_await world().loadSceneAsync(next);
        // Reached only if this sequence outlives the load it waits for; the scene test checks that
        // this line is missing from the list.
        calls().push_back("never: the loader went with its scene");
    }
    void onStart() override { startSequence(Load()); }
};

TEST_F(FrameTest, MessagesReachEveryReceiverOnTheTargetAtOnce) {
    auto& target = world.createObject("Player");
    target.addComponent<Receiver>()->id = "a";
    target.addComponent<Recorder>()->id = "plain";  // no receiver of these messages: ignored
    target.addComponent<Receiver>()->id = "b";

    // The Recorder writes its own hooks into the same list, so whatever it noted while being set
    // up is dropped before the exact comparison.
    calls().clear();
    // The result counts the handlers reached: 2, although the object has three components.
    EXPECT_EQ(world.sendMessage(target, "PlayerDead", true), 2);
    EXPECT_EQ(calls(), (Calls{"a dead bullet", "b dead bullet"}));
    calls().clear();

    target.sendMessage("ChoiceLife", 3, true);
    EXPECT_EQ(calls(), (Calls{"a choice 3", "b choice 3"}));
    calls().clear();

    // A receiver that is a sequence starts as a sequence of its script.
    world.sendMessage(target, "GameOver");
    EXPECT_EQ(calls(), (Calls{"a game over starts", "b game over starts"}));
    // Sixty frames of 1/60 s make up the one-second wait; the extra frame leaves room for
    // rounding.
    world.frames(61);
    // The Recorder adds lines such as "plain.frame" while frames run. Handler lines begin with "a
    // " or "b ", so the prefix removes only its notes.
    std::erase_if(calls(), [](const std::string& c) { return c.starts_with("plain."); });
    EXPECT_EQ(calls(), (Calls{"a game over starts", "b game over starts", "a game over ends", "b game over ends"}));
}

TEST_F(FrameTest, MissingReceiversAreIgnoredUnlessRequired) {
    auto& menu = world.createObject("menu");
    EXPECT_EQ(world.sendMessage(menu, "PlayerDead"), 0);
    EXPECT_TRUE(Log::captured().empty());

    // The last argument makes a receiver required: the same empty object that was passed over
    // silently above now logs an error.
    world.sendMessage(menu, "ChoiceLife", 2, true);
    EXPECT_TRUE(Log::contains("error: sendMessage 'ChoiceLife' to 'menu' has no receiver"));

    // Inactive objects receive nothing.
    auto& hidden = world.createObject("hidden");
    // It does have a handler for the message, so the 0 below comes from its being inactive.
    hidden.addComponent<Receiver>();
    hidden.setActive(false);
    EXPECT_EQ(world.sendMessage(hidden, "PlayerDead"), 0);
}

TEST_F(FrameTest, AsyncLoadReplacesTheSceneButKeepsObjectsMarkedToStay) {
    Scenes::add("loading-test", [](World& w) { w.createObject("loader").addComponent<Loader>()->next = "level-test"; });
    Scenes::add("level-test", [this](World& w) { recorder(w.createObject("GameManager"), "gm"); });
    world.loadSceneNow("loading-test");
    // Made after the load, so it belongs to "loading-test" and would go with that scene if it were
    // not marked on the next line.
    auto& music = world.createObject("bgm_obj");
    world.keepAcrossLoads(music);

    world.frames(30);  // 0.5 s passed: the load is asked for; it lands at the end of the next frame
    EXPECT_EQ(calls(), (Calls{"loading level-test"}));
    EXPECT_EQ(world.sceneName(), "loading-test");
    world.frames(1);
    // Index 1 comes straight after "loading level-test", so no other call was noted between the
    // request and the new scene's first hook.
    EXPECT_EQ(calls().at(1), "gm.create");
    EXPECT_EQ(world.sceneName(), "level-test");
    EXPECT_EQ(world.find("loader"), nullptr);
    EXPECT_NE(world.find("GameManager"), nullptr);
    // Comparing addresses shows that the very same object survived, not one made again under its
    // name.
    EXPECT_EQ(world.find("bgm_obj"), &music);
    EXPECT_FALSE(std::count(calls().begin(), calls().end(), "never: the loader went with its scene"));
}

// Lets its child go to the top level as it is switched off, as a platform lets its rider go.
struct LetsGo : Script<LetsGo> {
    static void describe(ClassBuilder<LetsGo>& c) { c.name("TestLetsGo"); }
    // Runs until no child is left, taking index 0 each time, because each child set free shortens
    // the list; a rising index would skip some.
    void onDisable() override {
        while (transform().childCount() > 0) transform().child(0)->setParent(nullptr);
    }
};

TEST_F(FrameTest, ALoadAlsoTakesWhatADisableHookHandedBackToTheTopLevel) {
    Scenes::add("ride-a", [](World& w) {
        GameObject& rider = w.createObject("rider");  // made first: the load passes it over as a child
        GameObject& platform = w.createObject("platform");
        platform.addComponent<LetsGo>();
        rider.transform().setParent(&platform.transform());
    });
    Scenes::add("ride-b", [](World& w) { w.createObject("next"); });
    world.loadSceneNow("ride-a");
    world.frames(1);
    world.loadSceneNow("ride-b");
    // By now the platform's onDisable has made the rider a top-level object, so it no longer goes
    // merely as a child of something destroyed.
    EXPECT_EQ(world.find("rider"), nullptr);
    EXPECT_NE(world.find("next"), nullptr);
}

TEST_F(FrameTest, AMissingSceneOpensTheTitleInsteadOfCrashing) {
    Scenes::add("mainmenu", [](World& w) { w.createObject("title"); });
    Scenes::setFallback("mainmenu");
    // The scene is checked only after a frame has run, unlike with loadSceneNow above, whose
    // result is used at once.
    world.loadScene("9-1");
    world.frame(1 / 60.0f);
    EXPECT_EQ(world.sceneName(), "mainmenu");
    EXPECT_TRUE(Log::contains("no scene named '9-1'; opening the title scene 'mainmenu' instead"));
}

}  // namespace
}  // namespace hl::test
