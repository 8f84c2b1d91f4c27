// Field tables, copies with remapped references, the time model and the random source.

#include <gtest/gtest.h>

#include "frame/asset_names.h"
#include "frame/random.h"
#include "frame/scenes.h"
#include "recorder.h"

namespace hl::test {
namespace {

// Scripts list their fields in a describe table, and the first three tests use those tables: they
// parse text into fields by name, check asset names, and copy objects so that references inside
// the copied hierarchy point into the copy. The last two cover how frame time becomes physics
// steps and how the random source repeats after a seed. Templates, the asset name tables and the
// random seed are reached through static calls, not through the fixture's world, so what one test
// installs there is not tied to that world.
struct Tuned : Script<Tuned> {
    float speed = 3.8f;
    int lives = 10;
    bool left = false;
    std::string clip = "idle";
    Vec3 start{};
    Ref<GameObject> partner;
    Ref<Tuned> peer;
    std::vector<Ref<GameObject>> points;
    int untracked = 0;  // not in the table: copies get the default
    static void describe(ClassBuilder<Tuned>& c) {
        c.name("Tuned");
        c.field("speed", &Tuned::speed);
        c.field("lives", &Tuned::lives);
        c.field("left", &Tuned::left);
        c.field("clip", &Tuned::clip);
        c.field("start", &Tuned::start);
        c.field("partner", &Tuned::partner);
        c.field("peer", &Tuned::peer);
        c.field("points", &Tuned::points);
    }
};

// Names Tuned as its base and lists only its own field; the inherited fields reach its table
// through that base.
struct Counter : Script<Counter, Tuned> {
    int count = 0;
    static void describe(ClassBuilder<Counter>& c) {
        c.name("Counter");
        c.field("count", &Counter::count);
    }
};

struct Spawner : Script<Spawner> {
    ClipName walk;
    TemplateName shot = "test_shot";
    static void describe(ClassBuilder<Spawner>& c) {
        c.name("Spawner");
        c.field("walk", &Spawner::walk);
        c.field("shot", &Spawner::shot);
    }
};

TEST_F(FrameTest, AssetNameFieldsAreCheckedAgainstTheTablesInUse) {
    // Registered before any parse because the shot cases look this name up. The builder is empty
    // since only the name matters here.
    Templates::add("test_shot", [](GameObject&) {});
    auto* s = world.createObject("spawner").addComponent<Spawner>();
    const ClassInfo& info = s->classInfo();
    const FieldContext ctx;
    std::string err;
    // Without tables (a tool, a test) a name is taken as given.
    EXPECT_TRUE(info.field("walk")->parse(*s, "anything", ctx, err));

    auto names = std::make_shared<AssetNames>();
    names->spriteClips = {"walker_walk", "walker_hit"};
    AssetNames::use(names);
    struct Case {
        const char* field;
        const char* text;
        const char* error;  // "" when it is taken
    };
    // Two swapped letters are close enough for a suggestion, while "run" resembles no clip and
    // gets none. The order matters too: the last accepted walk text is the empty one, so the final
    // format check also shows that the two rejected names were not stored.
    for (const Case& c : {Case{"walk", "walker_walk", ""}, Case{"walk", "\"walker_hit\"", ""},
                          Case{"walk", "", ""},  // no clip, as a script's default may be
                          Case{"walk", "walker_wlak", "no sprite clip is named 'walker_wlak' (did you mean 'walker_walk'?)"},
                          Case{"walk", "run", "no sprite clip is named 'run'"},
                          Case{"shot", "test_shot", ""},
                          Case{"shot", "test_shto", "no template is named 'test_shto' (did you mean 'test_shot'?)"}}) {
        // The string is shared by all cases, so without this the message from "run" would still be
        // there when "test_shot" is accepted and expects "".
        err.clear();
        // An empty expected message stands for success, so one column gives both the result and
        // the text.
        EXPECT_EQ(info.field(c.field)->parse(*s, c.text, ctx, err), *c.error == 0) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
    // The tables are static state and would go on checking names after this test. The checks above
    // are EXPECT, which carry on after a failure, so this line is still reached.
    AssetNames::use(nullptr);
    EXPECT_EQ(s->shot, "test_shot");
    EXPECT_EQ(info.field("walk")->format(*s), "");
}

TEST_F(FrameTest, FieldsAreSetByNameWithClearErrors) {
    auto& go = world.createObject("enemy");
    auto& target = world.createObject("wall");
    auto* t = go.addComponent<Tuned>();
    // Reference fields turn text into an object through this lookup; "nobody" finds nothing, and
    // its parse must fail.
    FieldContext ctx{[&](std::string_view n) { return world.find(n); }};
    const ClassInfo& info = t->classInfo();
    std::string err;
    struct Case {
        const char* field;
        const char* text;
        bool ok;
    };
    // The rejected texts come after accepted ones for the same fields, so the value checks below
    // also prove that a failed parse leaves the old value: speed stays 4.5 after "fast". Two
    // numbers are enough for a vector and leave z at 0, one is not, and a list keeps duplicates.
    for (const Case& c : {Case{"speed", "4.5", true}, Case{"lives", "3", true}, Case{"left", "true", true},
                          Case{"clip", "\"run fast\"", true}, Case{"start", "1,2", true},
                          Case{"partner", "wall", true}, Case{"points", "wall; wall", true},
                          Case{"speed", "fast", false}, Case{"lives", "2.5", false}, Case{"left", "yes", false},
                          Case{"partner", "nobody", false}, Case{"start", "1", false}}) {
        const FieldInfo* f = info.field(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(f->parse(*t, c.text, ctx, err), c.ok) << c.field << " = " << c.text << ": " << err;
    }
    EXPECT_FLOAT_EQ(t->speed, 4.5f);
    EXPECT_EQ(t->lives, 3);
    EXPECT_TRUE(t->left);
    EXPECT_EQ(t->clip, "run fast");
    EXPECT_EQ(t->start, (Vec3{1, 2, 0}));
    EXPECT_EQ(t->partner.get(), &target);
    EXPECT_EQ(t->points.size(), 2u);
    EXPECT_EQ(info.field("speed")->format(*t), "4.5");
    EXPECT_EQ(info.field("missing"), nullptr);
    ASSERT_TRUE(info.field("enabled")->parse(*t, "false", ctx, err));  // every script has it
    EXPECT_FALSE(t->enabled());

    // A derived script's table starts with its base's.
    EXPECT_NE(Counter::staticClassInfo().field("speed"), nullptr);
    EXPECT_TRUE(Counter::staticClassInfo().isA(Tuned::staticClassInfo()));
    EXPECT_EQ(ClassInfo::find("Counter"), &Counter::staticClassInfo());
}

TEST_F(FrameTest, CopiesRemapReferencesInsideTheHierarchyAndKeepOthers) {
    auto& outside = world.createObject("outside");
    Templates::add("pair", [&](GameObject& root) {
        auto* a = root.addComponent<Tuned>();
        auto& child = root.world().createObject("child", &root);
        auto* b = child.addComponent<Tuned>();
        child.transform().setLocalPosition({0.5f, 0, 0});
        a->speed = 9;
        a->partner = &child;
        a->peer = b;
        // One reference leads out of the hierarchy and one into it, so each element has to be
        // remapped on its own.
        a->points = {Ref<GameObject>(&outside), Ref<GameObject>(&child)};
        a->untracked = 5;
        b->partner = &outside;
    });
    GameObject* tpl = world.loadTemplate("pair");
    ASSERT_NE(tpl, nullptr);
    GameObject* copy = world.instantiate(*tpl, {3, 0, 0});
    ASSERT_NE(copy, nullptr);
    auto* a = copy->getComponent<Tuned>();
    GameObject* child = &copy->transform().child(0)->gameObject();
    EXPECT_FLOAT_EQ(a->speed, 9);
    EXPECT_EQ(a->partner.get(), child);  // the copy's own child, not the template's
    EXPECT_EQ(a->peer.get(), child->getComponent<Tuned>());
    EXPECT_EQ(a->points[0].get(), &outside);
    EXPECT_EQ(a->points[1].get(), child);
    EXPECT_EQ(a->untracked, 0);
    EXPECT_EQ(child->getComponent<Tuned>()->partner.get(), &outside);
    // The copy's root is placed at x = 3 and the child keeps its local 0.5.
    EXPECT_FLOAT_EQ(child->transform().position().x, 3.5f);
}

TEST_F(FrameTest, PhysicsStepsComeFromAnAccumulatorOfGameTime) {
    auto& r = recorder(world.createObject("x"), "x");
    (void)r;
    struct Case {
        float scale;
        int frames;
        int steps;
    };
    // One second at 60 frames per second: 50 steps at scale 1, 42 at 0.85 (0.85 s / 0.02), none paused.
    for (const Case& c : {Case{1, 60, 50}, Case{0.85f, 60, 42}, Case{0, 60, 0}, Case{1, 30, 25}}) {
        world.time().timeScale = c.scale;
        calls().clear();
        world.frames(c.frames);
        // One step of slack: 0.85 / 0.02 is 42.5, and the world is not reset between cases, so a
        // remainder can carry over.
        EXPECT_NEAR(double(only(".step").size()), c.steps, 1) << "scale " << c.scale;
    }
    // A stall is clamped: one 5-second frame runs at most a third of a second of game time.
    world.time().timeScale = 1;
    calls().clear();
    const double before = world.time().time;
    world.frame(5);
    EXPECT_NEAR(world.time().time - before, 1.0 / 3.0, 1e-6);
    // A third of a second holds 16 whole steps of 0.02 s (16.67), and a carried remainder can add
    // one more.
    EXPECT_LE(only(".step").size(), 17u);
}

TEST(RandomTest, SeededSourceRepeatsAndRangesHoldTheirBounds) {
    Random::seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::next());
    // The five draws above moved the source on; seeding again rewinds it.
    Random::seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::next(), first[size_t(i)]);
    for (int i = 0; i < 10000; ++i) {
        const float f = Random::range(0.95f, 1.05f);
        ASSERT_GE(f, 0.95f);
        ASSERT_LE(f, 1.05f);
        // The upper bound is exclusive for integers: 1 to 4 gives 1, 2 or 3. The float range above
        // may return either end.
        const int n = Random::range(1, 4);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
    }
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}

}  // namespace
}  // namespace hl::test
