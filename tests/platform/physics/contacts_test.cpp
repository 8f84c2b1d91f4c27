// Contact and trigger hooks: partners, order, continuing contact, and scripts changing the scene inside them.

#include "physics_fixture.h"

namespace hl::test {
namespace {

using Calls = std::vector<std::string>;

TEST_F(PhysicsTest, LandingBeginsOnBothSidesThenStaysEveryStepThenEnds) {
    ground();
    Rigidbody2D& box = body("box", {0, 0.3f});
    HookLog& boxLog = log(box.gameObject());
    log(*world.find("ground"));

    step(40);  // falls 0.14 and rests
    ASSERT_FALSE(hookCalls().empty());
    EXPECT_EQ(Calls(hookCalls().begin(), hookCalls().begin() + 2),
              (Calls{"ground.begin(box)", "box.begin(ground)"}));
    // From the next step on, one stay per step on each side while it rests.
    const size_t before = callsMatching("box.stay").size();
    step(5);
    EXPECT_EQ(callsMatching("box.stay").size(), before + 5);
    EXPECT_EQ(callsMatching("ground.stay").size(), before + 5);
    EXPECT_TRUE(callsMatching("end").empty());

    // The hook's data: partner, own collider, the normal toward the partner, the points under the box.
    const Contact& c = boxLog.last;
    EXPECT_EQ(c.gameObject, world.find("ground"));
    EXPECT_EQ(c.collider, world.find("ground")->getComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider, box.gameObject().getComponent<Collider2D>());
    EXPECT_EQ(c.rigidbody, nullptr);  // the ground has no body of its own
    EXPECT_NEAR(c.normal.y, -1, 1e-3);
    ASSERT_EQ(c.points.size(), 2u);
    EXPECT_NEAR(c.points[0].y, 0, 0.02);

    hookCalls().clear();
    box.setVelocity({0, 3});
    step(3);
    EXPECT_EQ(callsMatching("end"), (Calls{"ground.end(box)", "box.end(ground)"}));
}

TEST_F(PhysicsTest, TriggersReportEnterStayLeaveAndPushNothing) {
    Rigidbody2D& ball = body("ball", {0, 1});
    ball.setGravityScale(0);
    ball.setVelocity({2, 0});
    staticBox("coin", {0.6f, 1}, {0.2f, 0.2f}).isTrigger = true;
    log(*world.find("coin"));
    log(ball.gameObject());

    step(60);
    // The ball was made first, so Box2D names it first in the pair, and it hears first.
    const Calls enterLeave{"ball.enter(coin)", "coin.enter(ball)", "ball.leave(coin)", "coin.leave(ball)"};
    Calls seen;
    for (const auto& c : hookCalls())
        if (c.find("stay") == std::string::npos) seen.push_back(c);
    EXPECT_EQ(seen, enterLeave);
    // Crossing 0.2 + 0.32 at 2 per second: about 13 steps inside, each reported on both sides.
    EXPECT_GE(callsMatching("coin.tstay").size(), 11u);
    EXPECT_EQ(callsMatching("coin.tstay").size(), callsMatching("ball.tstay").size());
    EXPECT_NEAR(ball.velocity().x, 2, 1e-4);  // passed through untouched
}

TEST_F(PhysicsTest, AScriptAddedDuringATouchHearsItsStaysFromTheNextStep) {
    // Stays go unworked for objects with no script that hears them; one that gains such a script mid-touch
    // hears them from then on, solid or trigger.
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        World fresh;
        fresh.addSubsystem(std::make_unique<PhysicsSystem>());
        GameObject& floor = fresh.createObject("floor");
        floor.transform().setPosition(Vec2{0, -0.5f});
        auto* box = floor.addComponent<BoxCollider2D>();
        box->size = {40, 1};
        box->isTrigger = trigger;
        GameObject& crate = fresh.createObject("crate");
        crate.transform().setPosition(Vec2{0, trigger ? -0.3f : 0.3f});
        auto* rb = crate.addComponent<Rigidbody2D>();
        if (trigger) rb->setGravityScale(0);
        crate.addComponent<BoxCollider2D>()->size = {0.32f, 0.32f};
        crate.addComponent<HookLog>();
        fresh.frames(40, kFrame);  // resting on the floor, or floating inside it
        const std::string stay = trigger ? "floor.tstay(crate)" : "floor.stay(crate)";
        hookCalls().clear();
        fresh.frames(3, kFrame);
        EXPECT_TRUE(callsMatching("floor.").empty());
        EXPECT_FALSE(callsMatching("crate.").empty());

        HookLog* late = floor.addComponent<HookLog>();
        hookCalls().clear();
        fresh.frames(3, kFrame);
        EXPECT_EQ(callsMatching("floor."), (Calls{stay, stay, stay}));
        EXPECT_EQ(late->stays, 3);
    }
}

TEST_F(PhysicsTest, ObjectRemovedInItsOwnHookIsNeverHeardFromAgain) {
    // A coin collects itself, a bullet breaks on what it hits, a pooled copy goes back to its pool: none
    // fires again, and the partner's story closes (a begin it heard gets its end in the same batch).
    struct Case {
        const char* name;
        bool trigger;
        bool destroy;  // else deactivate
    };
    for (const Case& k :
         {Case{"coin", true, true}, Case{"bullet", false, true}, Case{"pooled", true, false}}) {
        SCOPED_TRACE(k.name);
        hookCalls().clear();
        Rigidbody2D& player = body("player", {0, 0.16f});
        player.setGravityScale(0);
        log(player.gameObject());
        BoxCollider2D& thing = staticBox(k.name, {0, 0.16f}, {0.2f, 0.2f});
        thing.isTrigger = k.trigger;
        if (!k.trigger) thing.transform().setPosition({0.25f, 0.16f});  // touching the player's side
        HookLog& own = log(thing.gameObject());
        own.react = [&](const std::string& hook, GameObject&) {
            if (hook != "enter" && hook != "begin") return;
            if (k.destroy)
                world.destroy(thing.gameObject());
            else
                thing.gameObject().setActive(false);
        };
        step(5);
        const std::string me = k.name;
        EXPECT_EQ(callsMatching(me + ".").size(), 1u);  // its one begin or enter, nothing after
        const size_t heard =
            callsMatching("player.enter(" + me).size() + callsMatching("player.begin(" + me).size();
        const size_t closed =
            callsMatching("player.leave(" + me).size() + callsMatching("player.end(" + me).size();
        EXPECT_EQ(heard, closed);
        EXPECT_TRUE(callsMatching("player.tstay").empty());
        EXPECT_TRUE(callsMatching("player.stay").empty());
        EXPECT_EQ(physics->contactPairCount(), 0u);
        world.destroy(player.gameObject());
        if (!k.destroy) world.destroy(thing.gameObject());  // a destroyed one is gone by now
        step(1);
    }
}

TEST_F(PhysicsTest, TurningIntoATriggerWhileTouchingEndsTheContactAndEnters) {
    BoxCollider2D& floor = ground();
    log(floor.gameObject());
    Rigidbody2D& box = body("box", {0, 0.3f});
    step(40);
    hookCalls().clear();
    floor.isTrigger = true;
    step(1);
    EXPECT_EQ(hookCalls(), (Calls{"ground.end(box)", "ground.enter(box)"}));
    step(30);
    EXPECT_LT(box.transform().position().y, -0.5f);  // it falls through what is now only an area
    EXPECT_EQ(callsMatching("ground.leave(box)").size(), 1u);
}

TEST_F(PhysicsTest, DestroyingThePartnerInsideAHookSkipsItsLaterDeliveries) {
    ground();
    Rigidbody2D& a = body("a", {-0.2f, 0.2f});
    Rigidbody2D& b = body("b", {0.2f, 0.2f});
    HookLog& groundLog = log(*world.find("ground"));
    log(a.gameObject());
    log(b.gameObject());
    // Both land in the same step; the ground's first begin destroys both boxes.
    groundLog.react = [&](const std::string& hook, GameObject&) {
        if (hook == "begin") {
            world.destroy(a.gameObject());
            world.destroy(b.gameObject());
        }
    };
    step(30);
    const auto begins = callsMatching(".begin(");
    ASSERT_EQ(begins.size(), 1u);  // the boxes never hear their begin; the second pair never begins at all
    EXPECT_EQ(begins[0].rfind("ground.begin(", 0), 0u);
    EXPECT_EQ(callsMatching("ground.end").size(), 1u);  // the ground's one begin gets its end
    EXPECT_TRUE(callsMatching("stay").empty());
}

TEST_F(PhysicsTest, LeavingTheSimulationEndsTheTouchForEverySideStillListening) {
    // Each way of taking a touching box out ends the touch within the same frame: for the ground always, and
    // for the box's own scripts when its object stays active. Put back, it begins again.
    struct Case {
        const char* name;
        bool boxHearsItsEnd;
        std::function<void(Rigidbody2D&, bool on)> toggle;
    };
    const std::vector<Case> cases{
        {"collider off", true,
         [](Rigidbody2D& rb, bool on) { rb.gameObject().getComponent<Collider2D>()->setEnabled(on); }},
        {"not simulated", true, [](Rigidbody2D& rb, bool on) { rb.setSimulated(on); }},
        {"body switched off", true, [](Rigidbody2D& rb, bool on) { rb.setEnabled(on); }},
        {"object inactive", false, [](Rigidbody2D& rb, bool on) { rb.gameObject().setActive(on); }},
    };
    ground();
    log(*world.find("ground"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string name = std::string("box ") + k.name;
        Rigidbody2D& box = body(name, {0, 0.2f});
        log(box.gameObject());
        step(30);
        hookCalls().clear();
        k.toggle(box, false);
        world.frame(0.001f);  // no step in this frame: the end still comes by its end
        Calls expected{"ground.end(" + name + ")"};
        if (k.boxHearsItsEnd) expected.push_back(name + ".end(ground)");
        EXPECT_EQ(hookCalls(), expected);
        EXPECT_FALSE(box.gameObject().getComponent<Collider2D>()->isSimulated());
        hookCalls().clear();
        step(10);
        EXPECT_TRUE(hookCalls().empty());
        k.toggle(box, true);
        step(2);
        EXPECT_EQ(callsMatching(".begin(").size(), 2u);
        world.destroy(box.gameObject());
        step(1);
    }
}

TEST_F(PhysicsTest, ASwitchedOffColliderMeetsNothing) {
    ground();
    Rigidbody2D& box = body("box", {0, 1});
    box.gameObject().getComponent<Collider2D>()->setEnabled(false);
    log(box.gameObject());
    step(50);
    EXPECT_LT(box.transform().position().y, -1.0f);  // fell through the ground
    EXPECT_TRUE(hookCalls().empty());
    EXPECT_FALSE(physics->Linecast({0, 5}, {0, -20}, LayerMask::Everything()).collider ==
                 box.gameObject().getComponent<Collider2D>());
}

TEST_F(PhysicsTest, MovingFromOneCarrierToTheNextEndsBeforeItBegins) {
    // In one batch the ends come first: a rider put from one platform onto another is let go by the first
    // before the second takes it, whatever order the pairs were made in.
    staticBox("left", {-2, -0.5f}, {1, 1});
    staticBox("right", {2, -0.5f}, {1, 1});
    Rigidbody2D& box = body("box", {-2, 0.2f});
    log(box.gameObject());
    step(30);
    ASSERT_EQ(callsMatching("box.begin").size(), 1u);
    hookCalls().clear();
    box.transform().setPosition({2, 0.16f});
    step(1);
    EXPECT_EQ(hookCalls(), (Calls{"box.end(left)", "box.begin(right)"}));
}

TEST_F(PhysicsTest, KinematicAreaMeetsStaticAndKinematicTriggers) {
    // Box2D pairs nothing without a dynamic body; the camera's area must still wake sleeping objects.
    Rigidbody2D& camera = body("camera", {0, 1}, {2, 2}, RigidbodyType2D::Kinematic, true);
    camera.gameObject().setTag("CameraActive");
    log(camera.gameObject());
    staticBox("waker", {3, 1}, {0.5f, 0.5f}).isTrigger = true;
    log(*world.find("waker"));
    Rigidbody2D& platform = body("platform", {-3, 1}, {1, 0.2f}, RigidbodyType2D::Kinematic);
    log(platform.gameObject());
    staticBox("tile", {0, -3},
              {1, 1});  // solid static: the area meets it too, as any kinematic trigger would
    log(*world.find("tile"));

    // The camera moves by its transform, the way a follow script moves it.
    for (int i = 0; i < 100; ++i) {
        camera.transform().setPosition({i * 0.05f, 1});
        step();
    }
    const auto waker = callsMatching("waker.");
    ASSERT_FALSE(waker.empty());
    EXPECT_EQ(waker.front(), "waker.enter(camera)");
    EXPECT_EQ(callsMatching("camera.enter(waker)").size(), 1u);
    EXPECT_EQ(callsMatching("camera.leave(waker)").size(), 1u);  // it travelled past it
    EXPECT_EQ(callsMatching("waker.leave(camera)").size(), 1u);
    EXPECT_GT(callsMatching("waker.tstay").size(), 10u);
    // The kinematic platform, touched at the start, left behind.
    EXPECT_EQ(callsMatching("platform.enter(camera)").size(), 0u);  // it starts 3 away, out of reach
    EXPECT_TRUE(callsMatching("tile.").empty());                    // 4 below, out of reach

    // Two kinematic bodies: the camera meets a kinematic platform it moves onto.
    hookCalls().clear();
    platform.transform().setPosition({5, 1});
    step();
    EXPECT_EQ(callsMatching("platform.enter(camera)").size(), 1u);
    EXPECT_EQ(callsMatching("camera.enter(platform)").size(), 1u);
    // Solid kinematic pairs (no trigger) report nothing, as Box2D would have it.
    Rigidbody2D& other = body("other", {5, 1}, {1, 0.2f}, RigidbodyType2D::Kinematic);
    log(other.gameObject());
    step(2);
    EXPECT_TRUE(callsMatching("other.begin").empty());
    EXPECT_EQ(callsMatching("other.enter(camera)").size(), 1u);
}

TEST_F(PhysicsTest, LayerSwitchLetsEnemiesPassThroughEachOther) {
    constexpr int enemy = 9;
    ground();
    Rigidbody2D& a = body("a", {-1, 0.16f});
    Rigidbody2D& b = body("b", {1, 0.16f});
    a.gameObject().setLayer(enemy);
    b.gameObject().setLayer(enemy);
    for (Rigidbody2D* rb : {&a, &b}) rb->gameObject().getComponent<Collider2D>()->friction = 0;
    log(a.gameObject());
    step(5);
    // Walking toward each other with the layer switch off: they collide and stop each other.
    a.setVelocity({2, 0});
    b.setVelocity({-2, 0});
    step(40);
    EXPECT_LT(a.transform().position().x, b.transform().position().x);
    EXPECT_EQ(callsMatching("a.begin(b)").size(), 1u);

    // Switched off, a touching pair ends at the next step, and they pass.
    hookCalls().clear();
    Physics2D::IgnoreLayerCollision(enemy, enemy);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(enemy, enemy));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(enemy, 0));
    step(1);
    EXPECT_EQ(callsMatching("a.end(b)").size(), 1u);
    a.setVelocity({2, 0});
    b.setVelocity({-2, 0});
    step(40);
    EXPECT_GT(a.transform().position().x, b.transform().position().x);
    EXPECT_TRUE(callsMatching("a.begin(b)").empty());
    // Still on the ground: only enemy with enemy is off.
    EXPECT_NEAR(a.transform().position().y, 0.16f, 0.03f);
    EXPECT_FALSE(callsMatching("a.stay(ground)").empty());
}

}  // namespace
}  // namespace hl::test
