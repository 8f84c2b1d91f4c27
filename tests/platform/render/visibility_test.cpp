// onBecameVisible / onBecameInvisible from renderer bounds against the camera views, headless.

#include <functional>

#include "frame/script.h"
#include "render_fixture.h"

namespace hl::test {
namespace {

class VisProbe : public Script<VisProbe> {
  public:
    static void describe(ClassBuilder<VisProbe>& c) { c.name("VisProbe"); }
    void onBecameVisible() override { note('V'); }
    void onBecameInvisible() override { note('I'); }
    void note(char c) {
        log.push_back(c);
        if (sink) sink->push_back(c);
    }
    std::string log;
    std::string* sink = nullptr;  // outlives the probe, for objects a test destroys
};

class VisibilityTest : public RenderTest {
  protected:
    VisProbe& probeAt(Vec3 at, const char* sprite = "red10") {
        SpriteRenderer& r = addSprite("thing", sprite, at);
        return *r.gameObject().addComponent<VisProbe>();
    }
    void step(int n = 1) { world->frames(n); }
};

TEST_F(VisibilityTest, EnteringAndLeavingTheViewCallTheHooksOnceEach) {
    addCamera();  // view x 0..6.4 at the default 640x320 output
    VisProbe& p = probeAt({7, 1});
    step();
    EXPECT_EQ(p.log, "");
    p.transform().setPosition({6.35f, 1});  // its 0.1-wide square overlaps the right edge
    step(3);
    EXPECT_EQ(p.log, "V");
    p.transform().setPosition({-0.2f, 1});
    step();
    EXPECT_EQ(p.log, "VI");
    // The camera comes to it instead.
    world->find("Main Camera")->transform().setPosition({0, 1.6f, -10});
    step();
    EXPECT_EQ(p.log, "VIV");
}

TEST_F(VisibilityTest, ARendererFarOutOfViewIsSeenAndDrawnWhateverBringsItIn) {
    // Left alone far out of the view (x 0..6.4) for some frames, then brought in by one change that
    // does not touch the renderer's own transform.
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer&, GameObject& parent)> change;
    };
    const Case cases[] = {
        {"its parent moved", [](SpriteRenderer&, GameObject& p) { p.transform().setPosition({-37, 0, 0}); }},
        {"its parent scaled", [](SpriteRenderer&, GameObject& p) { p.transform().setLocalScale({0.1f, 1, 1}); }},
        {"tiled wide by assignment",
         [](SpriteRenderer& r, GameObject&) {
             r.drawMode = SpriteDrawMode::Tiled;
             r.size = {90, 0.1f};
         }},
        {"tiled wide by its fields' text, as a level file sets them",
         [](SpriteRenderer& r, GameObject&) {
             std::string err;
             const ClassInfo& info = SpriteRenderer::staticClassInfo();
             ASSERT_TRUE(info.field("drawMode")->parse(r, "1", {}, err)) << err;
             ASSERT_TRUE(info.field("size")->parse(r, "90,0.1", {}, err)) << err;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        addCamera();
        GameObject& parent = world->createObject("parent");
        VisProbe& p = probeAt({40, 1}, "half");
        p.transform().setParent(&parent.transform());
        step(5);
        ASSERT_EQ(p.log, "");
        c.change(*p.gameObject().getComponent<SpriteRenderer>(), parent);
        step();
        EXPECT_EQ(p.log, "V");
        const Image drawn = shot();
        int lit = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) lit += drawn.at(x, y).r > 0 || drawn.at(x, y).b > 0;
        EXPECT_GT(lit, 0);
    }
}

TEST_F(VisibilityTest, ViewWidthFollowsTheOutputAspect) {
    addCamera({0, 1.6f});
    VisProbe& p = probeAt({2.5f, 1});  // half-width is 3.2 at 2:1 but only 2.13 at 4:3
    world->subsystem<RenderSystem>()->setViewSize({640, 480});
    step();
    EXPECT_EQ(p.log, "");
    world->subsystem<RenderSystem>()->setViewSize({1280, 640});
    step();
    EXPECT_EQ(p.log, "V");
}

TEST_F(VisibilityTest, SwitchingOffTellsAnActiveObjectButNotADeactivatedOne) {
    addCamera();
    VisProbe& p = probeAt({1, 1});
    step();
    ASSERT_EQ(p.log, "V");
    auto* r = p.gameObject().getComponent<SpriteRenderer>();
    r->setEnabled(false);
    step();
    EXPECT_EQ(p.log, "VI");
    EXPECT_FALSE(r->isVisible());
    r->setEnabled(true);
    step();
    EXPECT_EQ(p.log, "VIV");
    p.gameObject().setActive(false);  // inactive objects run no hooks...
    step();
    EXPECT_EQ(p.log, "VIV");
    p.gameObject().setActive(true);  // ...and are seen afresh when they come back (a pooled copy reused)
    step();
    EXPECT_EQ(p.log, "VIVV");
}

TEST_F(VisibilityTest, NothingIsVisibleWithoutACameraOrSpriteAndMasksCount) {
    VisProbe& p = probeAt({1, 1});
    VisProbe& blank = probeAt({1, 1}, "");
    step();
    EXPECT_EQ(p.log, "");
    Camera& cam = addCamera();
    p.gameObject().setLayer(kUILayer);  // the world camera leaves the UI layer out
    step();
    EXPECT_EQ(p.log, "");
    p.gameObject().setLayer(0);
    step();
    EXPECT_EQ(p.log, "V");
    EXPECT_EQ(blank.log, "");
    cam.setEnabled(false);
    step();
    EXPECT_EQ(p.log, "VI");
}

TEST_F(VisibilityTest, HooksMayDestroyOrSwitchOffOtherRenderers) {
    addCamera();
    VisProbe& a = probeAt({1, 1});
    VisProbe& b = probeAt({2, 1});
    std::string bLog;
    b.sink = &bLog;
    struct Killer : Script<Killer> {
        static void describe(ClassBuilder<Killer>& c) { c.name("Killer"); }
        void onBecameVisible() override { world().destroy(victim); }
        GameObject* victim = nullptr;
    };
    a.gameObject().addComponent<Killer>()->victim = &b.gameObject();
    step(2);
    EXPECT_EQ(a.log, "V");
    EXPECT_EQ(bLog, "");  // destroyed before its turn came
}

TEST_F(VisibilityTest, CameraVelocityIsMeasuredFromItsMovement) {
    Camera& cam = addCamera({0, 1.6f});
    step();
    EXPECT_EQ(cam.velocity(), (Vec3{0, 0, 0}));
    cam.transform().setPosition({0.5f, 1.6f});
    world->frame(0.5f);  // within the clamp of one frame
    EXPECT_NEAR(cam.velocity().x, 0.5f / world->time().deltaTime, 1e-3f);
    world->time().timeScale = 0;
    cam.transform().setPosition({1, 1.6f});
    step();
    EXPECT_EQ(cam.velocity(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace hl::test
