// Hook order, activation, copies and destruction.

#include <gtest/gtest.h>

#include "game/tags.h"
#include "recorder.h"

namespace hl::test {
namespace {

using Calls = std::vector<std::string>;

// Holds back a named object in its own creation hook, as a level's start-up script holds back the level content.
struct HoldBack : Script<HoldBack> {
    std::string target;
    static void describe(ClassBuilder<HoldBack>& c) { c.name("HoldBack"); }
    Ref<GameObject> held;
    void onCreate() override {
        held = world().find(target);
        if (held) held->setActive(false);
        calls().push_back("hold.create");
    }
    void onStart() override {
        calls().push_back("hold.start");
        if (held) held->setActive(true);
    }
};

TEST_F(FrameTest, SceneLoadCreatesEveryObjectBeforeAnyStart) {
    Scenes::add("order", [this](World& w) {
        recorder(w.createObject("a"), "a");
        auto& b = w.createObject("b");
        recorder(b, "b");
        recorder(w.createObject("c", &b), "c");
    });
    world.loadSceneNow("order");
    world.frame(1 / 60.0f);
    const Calls head(calls().begin(), calls().begin() + 9);
    EXPECT_EQ(head, (Calls{"a.create", "a.enable", "b.create", "b.enable", "c.create", "c.enable", "a.start",
                           "b.start", "c.start"}));
    // After the starts: physics steps (none yet in the first 1/60 s), frame hooks, then after-frame hooks.
    EXPECT_EQ(Calls(calls().begin() + 9, calls().end()),
              (Calls{"a.frame", "b.frame", "c.frame", "a.after", "b.after", "c.after"}));
}

TEST_F(FrameTest, HeldBackContentIsCreatedWhenReleasedBeforeTheFirstFrame) {
    Scenes::add("holdback", [this](World& w) {
        auto* h = w.createObject("StartManager").addComponent<HoldBack>();
        h->target = "StageData";
        auto& stage = w.createObject("StageData");
        recorder(w.createObject("enemy", &stage), "enemy");
    });
    world.loadSceneNow("holdback");
    EXPECT_EQ(calls(), (Calls{"hold.create"}));
    world.frame(1 / 60.0f);
    ASSERT_GE(calls().size(), 5u);
    EXPECT_EQ(Calls(calls().begin(), calls().begin() + 5),
              (Calls{"hold.create", "hold.start", "enemy.create", "enemy.enable", "enemy.start"}));
    EXPECT_EQ(calls()[5], "enemy.frame");  // the released content plays in the same first frame
}

struct Spawner : Script<Spawner> {
    Ref<GameObject> prefab;
    Ref<GameObject> made;
    static void describe(ClassBuilder<Spawner>& c) { c.name("Spawner"); }
    void onFrame() override {
        if (made) return;
        calls().push_back("spawn.before");
        made = world().instantiate(*prefab, {1, 2, 0});
        calls().push_back("spawn.after");
    }
};

TEST_F(FrameTest, ACopyMadeDuringAHookIsCreatedDuringTheCopyAndStartsBeforeItsFirstFrame) {
    Templates::add("rec", [this](GameObject& root) { recorder(root, "copy"); });
    auto* s = world.createObject("spawner").addComponent<Spawner>();
    s->prefab = world.loadTemplate("rec");
    world.frame(1 / 60.0f);
    EXPECT_EQ(calls(), (Calls{"spawn.before", "copy.create", "copy.enable", "spawn.after"}));
    calls().clear();
    world.frame(1 / 60.0f);
    std::erase(calls(), "copy.step");  // the accumulator reaches a physics step in this frame
    EXPECT_EQ(calls(), (Calls{"copy.start", "copy.frame", "copy.after"}));
    EXPECT_EQ(s->made->transform().position(), (Vec3{1, 2, 0}));
}

// Component lookups by type: final script classes are told apart by their class tables, everything else by
// its type. A class that derives from a script without a table of its own shares its base's table, so the
// table alone must not make a base component pass for it.
struct Mixin {
    virtual ~Mixin() = default;
    int marker = 7;
};
struct Sealed final : Script<Sealed>, Mixin {
    static void describe(ClassBuilder<Sealed>& c) { c.name("Sealed"); }
};
struct Open : Script<Open> {
    static void describe(ClassBuilder<Open>& c) { c.name("Open"); }
};
struct OpenLeaf final : Open {};

TEST_F(FrameTest, ComponentsAreFoundByTheirOwnTypeOnly) {
    GameObject& go = world.createObject("holder");
    Open* open = go.addComponent<Open>();
    Sealed* sealed = go.addComponent<Sealed>();
    OpenLeaf* leaf = go.addComponent<OpenLeaf>();
    EXPECT_EQ(go.getComponent<Sealed>(), sealed);  // the address of the script inside its Mixin-carrying whole
    EXPECT_EQ(go.getComponent<Sealed>()->marker, 7);
    EXPECT_EQ(go.getComponent<Open>(), open);
    EXPECT_EQ(go.getComponent<OpenLeaf>(), leaf);  // not the plain Open before it, though it has the same table
    EXPECT_EQ(go.getComponents<Open>(), (std::vector<Open*>{open, leaf}));
    EXPECT_EQ(go.getComponent<Recorder>(), nullptr);
    world.destroy(go);
    EXPECT_EQ(go.getComponent<Sealed>(), nullptr);  // destroyed components are not found
}

TEST_F(FrameTest, TemplatesRunNoHooksAndAreNeverFound) {
    Templates::add("dormant", [this](GameObject& root) {
        root.setTag("ENEMY");
        recorder(root, "t");
    });
    GameObject* t = world.loadTemplate("dormant");
    ASSERT_NE(t, nullptr);
    world.frames(3);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(world.find("dormant"), nullptr);
    EXPECT_TRUE(world.findWithTag("ENEMY").empty());
    EXPECT_EQ(world.loadTemplate("dormant"), t);  // built once

    EXPECT_EQ(world.loadTemplate("no such template"), nullptr);
    EXPECT_TRUE(Log::contains("no template named 'no such template'"));
}

TEST_F(FrameTest, DeactivationAndReactivationRunDisableAndEnableDownTheHierarchy) {
    auto& parent = world.createObject("p");
    recorder(parent, "p");
    auto& child = world.createObject("c", &parent);
    recorder(child, "c");
    world.frame(1 / 60.0f);
    calls().clear();

    parent.setActive(false);
    EXPECT_EQ(calls(), (Calls{"p.disable", "c.disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    calls().clear();
    world.frame(1 / 60.0f);
    EXPECT_TRUE(calls().empty());  // inactive objects run no hooks

    parent.setActive(true);
    EXPECT_EQ(calls(), (Calls{"p.enable", "c.enable"}));  // created once only
}

TEST_F(FrameTest, DestroyRunsHooksAtOnceExpiresRefsAndReleasesAtTheFrameEnd) {
    auto& parent = world.createObject("p");
    recorder(parent, "p");
    auto& child = world.createObject("c", &parent);
    auto& rc = recorder(child, "c");
    Ref<GameObject> refChild(child);
    Ref<Recorder> refScript(rc);
    world.frame(1 / 60.0f);
    calls().clear();

    world.destroy(parent);
    EXPECT_EQ(calls(), (Calls{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refScript);
    EXPECT_EQ(world.find("c"), nullptr);
    world.frame(1 / 60.0f);
    EXPECT_EQ(world.objectCount(), 0u);
}

struct SelfDestroyer : Script<SelfDestroyer> {
    static void describe(ClassBuilder<SelfDestroyer>& c) { c.name("SelfDestroyer"); }
    void onFrame() override {
        world().destroy(gameObject());
        world().destroy(gameObject());  // twice is harmless
        calls().push_back("after destroy: " + gameObject().name());  // memory still readable this frame
    }
};

TEST_F(FrameTest, AnObjectMayDestroyItselfInsideItsOwnHook) {
    world.createObject("self").addComponent<SelfDestroyer>();
    world.frame(1 / 60.0f);
    EXPECT_EQ(calls(), (Calls{"after destroy: self"}));
    world.frame(1 / 60.0f);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(FrameTest, DisabledScriptKeepsItsObjectButRunsNoTickHooks) {
    auto& go = world.createObject("x");
    auto& r = recorder(go, "x");
    world.frame(1 / 60.0f);
    calls().clear();
    r.setEnabled(false);
    world.frame(1 / 60.0f);
    EXPECT_EQ(calls(), (Calls{"x.disable"}));
    calls().clear();
    r.setEnabled(true);
    world.frame(1 / 60.0f);
    std::erase(calls(), "x.step");
    EXPECT_EQ(calls(), (Calls{"x.enable", "x.frame", "x.after"}));
}

TEST_F(FrameTest, FindsSkipInactiveObjectsAndFollowPaths) {
    auto& a = world.createObject("Player");
    a.setTag("Player");
    auto& hud = world.createObject("HUD");
    world.createObject("coins", &hud).setTag("OBJECT");
    auto& hidden = world.createObject("hidden");
    hidden.setTag("OBJECT");
    hidden.setActive(false);

    EXPECT_EQ(world.find("Player"), &a);
    EXPECT_NE(world.find("HUD/coins"), nullptr);
    EXPECT_EQ(world.find("hidden"), nullptr);
    EXPECT_EQ(world.findWithTag("OBJECT").size(), 1u);
    hud.setActive(false);
    EXPECT_EQ(world.find("coins"), nullptr);
    EXPECT_TRUE(world.findWithTag("OBJECT").empty());
    EXPECT_TRUE(a.compareTag("Player"));
    EXPECT_EQ(Layers::nameToLayer("ENEMY"), Layers::Enemy);
    EXPECT_EQ(Layers::nameToLayer("nothing"), -1);
}

// The answer is kept, not walked up the parents: every way of changing an ancestor's flag or the chain itself
// must reach the whole subtree.
TEST_F(FrameTest, ActiveInHierarchyFollowsFlagsReparentingCopiesAndDestruction) {
    auto& a = world.createObject("a");
    auto& b = world.createObject("b", &a);
    auto& c = world.createObject("c", &b);
    auto& d = world.createObject("d", &c);
    auto& off = world.createObject("off");
    off.setActive(false);
    auto active = [&] {
        return std::vector<bool>{a.activeInHierarchy(), b.activeInHierarchy(), c.activeInHierarchy(),
                                 d.activeInHierarchy()};
    };
    using V = std::vector<bool>;
    c.setActive(false);
    EXPECT_EQ(active(), (V{true, true, false, false}));
    a.setActive(false);
    EXPECT_EQ(active(), (V{false, false, false, false}));
    a.setActive(true);  // c keeps its own flag, and so d stays off
    EXPECT_EQ(active(), (V{true, true, false, false}));
    c.setActive(true);
    EXPECT_EQ(active(), (V{true, true, true, true}));

    c.transform().setParent(&off.transform());
    EXPECT_EQ(active(), (V{true, true, false, false}));
    c.transform().setParent(nullptr);
    EXPECT_EQ(active(), (V{true, true, true, true}));
    c.transform().setParent(&b.transform());
    b.transform().setParent(&off.transform());
    EXPECT_EQ(active(), (V{true, false, false, false}));
    b.transform().setParent(&a.transform());

    // A copy of an object whose own flag is off, under an active parent, and the copy's children.
    c.setActive(false);
    GameObject* copy = world.instantiate(b, {0, 0, 0});
    ASSERT_NE(copy, nullptr);
    Transform* copiedC = copy->transform().find("c");
    ASSERT_NE(copiedC, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copiedC->gameObject().activeInHierarchy());
    EXPECT_FALSE(copiedC->find("d")->gameObject().activeInHierarchy());
    c.setActive(true);

    world.destroy(b);
    EXPECT_EQ(active(), (V{true, false, false, false}));
}

// Objects of one name are kept together for find: the first active one in creation order must still be the one
// found as objects of that name come, go, are switched and are renamed.
TEST_F(FrameTest, FindGivesTheFirstActiveObjectOfANameInCreationOrder) {
    auto& first = world.createObject("n");
    auto& second = world.createObject("n");
    auto& third = world.createObject("m");
    EXPECT_EQ(world.find("n"), &first);
    first.setActive(false);
    EXPECT_EQ(world.find("n"), &second);
    third.setName("n");  // made later than `second`: found after it
    EXPECT_EQ(world.find("n"), &second);
    EXPECT_EQ(world.find("m"), nullptr);
    first.setActive(true);
    EXPECT_EQ(world.find("n"), &first);
    first.setName("other");
    EXPECT_EQ(world.find("n"), &second);
    EXPECT_EQ(world.find("other"), &first);
    first.setName("n");  // back in its place, ahead of the others
    EXPECT_EQ(world.find("n"), &first);
    world.destroy(first);
    world.destroy(second);
    EXPECT_EQ(world.find("n"), &third);
    world.frame(1 / 60.0f);  // the destroyed ones are released
    EXPECT_EQ(world.find("n"), &third);
    EXPECT_EQ(world.find("other"), nullptr);
    auto& later = world.createObject("n");
    third.setActive(false);
    EXPECT_EQ(world.find("n"), &later);
}

TEST_F(FrameTest, TransformsComposeThroughParentsAndKeepWorldPlaceWhenReparented) {
    auto& platform = world.createObject("platform");
    platform.transform().setPosition({2, 1, 0});
    auto& rider = world.createObject("rider");
    rider.transform().setPosition({3, 2, 0});
    rider.transform().setParent(&platform.transform());
    EXPECT_EQ(rider.transform().localPosition(), (Vec3{1, 1, 0}));
    const uint64_t stamp = rider.transform().changeStamp();
    platform.transform().translate({0.5f, 0, 0});
    EXPECT_FLOAT_EQ(rider.transform().position().x, 3.5f);
    EXPECT_GT(rider.transform().changeStamp(), stamp);  // a moving parent moves the child

    platform.transform().setLocalScale({-1, 1, 1});  // mirrored
    EXPECT_FLOAT_EQ(rider.transform().position().x, 1.5f);
    platform.transform().setLocalScale({1, 1, 1});
    platform.transform().setEulerZ(90);
    EXPECT_NEAR(rider.transform().position().x, 1.5f, 1e-5);
    EXPECT_NEAR(rider.transform().position().y, 2.0f, 1e-5);
    EXPECT_NEAR(rider.transform().eulerZ(), 90, 1e-4);

    rider.transform().setParent(nullptr);
    EXPECT_NEAR(rider.transform().position().x, 1.5f, 1e-5);
    EXPECT_EQ(platform.transform().childCount(), 0);
}

}  // namespace
}  // namespace hl::test
