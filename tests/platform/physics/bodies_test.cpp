// Bodies: gravity, forces, the kinematic switch, settings, and keeping bodies and transforms in step.

#include "physics_fixture.h"

namespace hl::test {
namespace {

/// Pushes its body every physics step, as a running script does.
struct Pusher : Script<Pusher> {
    Vec2 force;
    static void describe(ClassBuilder<Pusher>& c) { c.name("PhysicsTestPusher"); }
    void onPhysicsStep() override { gameObject().getComponent<Rigidbody2D>()->AddForce(force); }
};

TEST_F(PhysicsTest, GravityChangeMovesBodiesThatHaveFallenAsleep) {
    ground();
    Rigidbody2D& box = body("box", {0, 0.3f});
    EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-5);
    step(150);
    ASSERT_TRUE(box.IsSleeping());
    const float rest = box.transform().position().y;

    Physics2D::setGravity({0, 4});  // upside down: the resting box must leave the ground
    step(25);
    EXPECT_GT(box.transform().position().y, rest + 0.3f);
    EXPECT_NEAR(Physics2D::gravity().y, 4, 1e-6);

    // Zero gravity: a moving body keeps its speed.
    Physics2D::setGravity({0, 0});
    const float vy = box.velocity().y;
    step(10);
    EXPECT_NEAR(box.velocity().y, vy, 1e-4);
}

TEST_F(PhysicsTest, GravityScaleAndDragShapeTheFall) {
    Rigidbody2D& plain = body("plain", {0, 10});
    Rigidbody2D& half = body("half", {2, 10});
    Rigidbody2D& draggy = body("draggy", {4, 10});
    half.setGravityScale(0.5f);
    draggy.setDrag(2);
    step(50);  // one second
    EXPECT_NEAR(plain.velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(half.velocity().y, -4.905f, 0.01f);
    EXPECT_GT(draggy.velocity().y, -4.5f);  // drag 2 holds it near g / 2 after a second
    EXPECT_LT(draggy.velocity().y, -3.5f);
    // The transform followed the body.
    EXPECT_NEAR(plain.transform().position().y, plain.position().y, 1e-5);
    EXPECT_LT(plain.transform().position().y, 5.2f);
}

TEST_F(PhysicsTest, ForceActsDuringOneStepAndImpulseAtOnce) {
    Rigidbody2D& rb = body("rb", {0, 0});
    rb.setGravityScale(0);
    rb.setMass(2);
    step(1);
    rb.AddForce({10, 0});  // between steps: acts in the next step only
    step(1);
    EXPECT_NEAR(rb.velocity().x, 10.0f / 2 * 0.02f, 1e-5);
    step(5);
    EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-5);

    rb.AddForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().x, 0.1f + 0.5f, 1e-5);

    // A force added in every step accelerates steadily.
    auto* push = rb.gameObject().addComponent<Pusher>();
    push->force = {0, 4};
    step(25);
    EXPECT_NEAR(rb.velocity().y, 4.0f / 2 * 0.5f, 1e-3);

    // Forces before the body exists wait for it.
    GameObject& late = world.createObject("late");
    late.setActive(false);
    auto* lateRb = late.addComponent<Rigidbody2D>();
    lateRb->setGravityScale(0);
    lateRb->AddForce({50, 0});
    late.setActive(true);
    step(1);
    EXPECT_NEAR(lateRb->velocity().x, 50.0f * 0.02f, 1e-4);  // mass 1, no collider
}

TEST_F(PhysicsTest, KinematicSwitchFreezesAndResumes) {
    ground();
    Rigidbody2D& rb = body("rb", {0, 5});
    step(20);
    const Vec2 falling = rb.velocity();
    ASSERT_LT(falling.y, -3);

    rb.setIsKinematic(true);
    EXPECT_TRUE(rb.isKinematic());
    const float frozenAt = rb.transform().position().y;
    step(20);
    EXPECT_EQ(rb.velocity().y, 0);
    EXPECT_NEAR(rb.transform().position().y, frozenAt, 1e-6);  // no gravity, no drift

    rb.setIsKinematic(false);  // goes on as it was
    EXPECT_NEAR(rb.velocity().y, falling.y, 1e-4);
    step(1);
    EXPECT_LT(rb.transform().position().y, frozenAt);

    // A kinematic body moves by a velocity set on it, through the ground and unmoved by gravity.
    rb.setBodyType(RigidbodyType2D::Kinematic);
    rb.setVelocity({0, -2});
    const float from = rb.transform().position().y;
    step(150);
    EXPECT_NEAR(rb.velocity().y, -2, 1e-5);
    EXPECT_NEAR(rb.transform().position().y, from - 6, 1e-3);
    // ...and that velocity, set while kinematic, is what it keeps when it turns dynamic.
    rb.setIsKinematic(false);
    EXPECT_NEAR(rb.velocity().y, -2, 1e-5);
}

TEST_F(PhysicsTest, SettingsApplyBeforeAndAfterTheBodyExists) {
    GameObject& go = world.createObject("go");
    go.setActive(false);
    auto* rb = go.addComponent<Rigidbody2D>();
    go.addComponent<CircleCollider2D>()->radius = 0.25f;
    rb->setMass(4);
    rb->setFreezeRotation(true);
    rb->setVelocity({1, 0});
    rb->setGravityScale(0);
    go.setActive(true);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-6);
    rb->AddForce({0, 4}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-6);  // impulse / mass 4

    // Frozen rotation: an off-centre push moves but does not turn it.
    rb->AddTorque(5, ForceMode2D::Impulse);
    step(10);
    EXPECT_EQ(rb->angularVelocity(), 0);
    EXPECT_EQ(go.transform().eulerZ(), 0);

    rb->setFreezeRotation(false);
    rb->setAngularDrag(0);
    rb->setAngularVelocity(90);
    step(50);
    EXPECT_NEAR(go.transform().eulerZ(), 90, 0.5f);

    // Bad values keep the old one and say so.
    rb->setMass(-1);
    EXPECT_EQ(rb->mass(), 4);
    EXPECT_TRUE(Log::contains("mass -1"));
}

TEST_F(PhysicsTest, ScriptMovingATransformMovesItsBodyKeepingVelocity) {
    Rigidbody2D& rb = body("rb", {0, 0});
    rb.setGravityScale(0);
    rb.setVelocity({1, 0});
    step(1);
    rb.transform().setPosition({5, 3});  // as a script teleports it
    step(1);
    EXPECT_NEAR(rb.position().x, 5.02f, 1e-4);
    EXPECT_NEAR(rb.position().y, 3, 1e-5);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-6);

    // A rotation set on the transform turns the body.
    rb.transform().setEulerZ(30);
    step(1);
    EXPECT_NEAR(rb.rotation(), 30, 1e-3);

    // Moving a parent moves the child's body: re-parenting keeps the pose and the velocity.
    GameObject& holder = object("holder", {1, 1});
    rb.transform().setParent(&holder.transform());
    step(1);
    EXPECT_NEAR(rb.position().x, 5.06f, 1e-4);
    holder.transform().setPosition({2, 1});
    step(1);
    EXPECT_NEAR(rb.position().x, 6.08f, 1e-3);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-6);
}

TEST_F(PhysicsTest, MovingAStaticColliderAwayWakesWhatRestedOnIt) {
    BoxCollider2D& gate = staticBox("gate", {0, -0.5f}, {2, 1});
    Rigidbody2D& box = body("box", {0, 0.3f});
    step(150);
    ASSERT_TRUE(box.IsSleeping());
    gate.transform().setPosition({10, -0.5f});
    step(20);
    EXPECT_LT(box.transform().position().y, -0.2f);

    // A tile switched off under a sleeping body lets it fall too.
    BoxCollider2D& floor = staticBox("floor", {0, -3}, {2, 1});
    step(150);
    ASSERT_TRUE(box.IsSleeping());
    floor.setEnabled(false);
    step(10);
    EXPECT_LT(box.transform().position().y, -2.45f);
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheParentsBody) {
    // Kinematic, so that it turns about its own origin rather than about the arm's mass.
    GameObject& root = object("root", {0, 5});
    auto* rb = root.addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    GameObject& arm = object("arm", {0, 0}, &root);
    arm.transform().setLocalPosition({1, 0});
    auto* armBox = arm.addComponent<BoxCollider2D>();
    armBox->size = {0.2f, 0.2f};
    EXPECT_EQ(armBox->attachedRigidbody(), rb);
    ASSERT_EQ(rb->attachedColliders().size(), 1u);

    rb->setAngularVelocity(90);
    step(50);  // a quarter turn: the arm swings from the right of the root to above it
    const Collider2D::Bounds b = armBox->bounds();
    EXPECT_NEAR(b.center().x, 0, 0.05f);
    EXPECT_NEAR(b.center().y, 6, 0.05f);
    EXPECT_NEAR(arm.transform().position().y, 6, 0.05f);

    // Moving the child inside its parent moves the shape on the body.
    arm.transform().setLocalPosition({2, 0});
    step(1);
    EXPECT_NEAR((armBox->bounds().center() - rb->position()).length(), 2, 0.05f);

    // Taking the child out of the body's tree gives it a static body of its own.
    arm.transform().setParent(nullptr);
    step(1);
    EXPECT_EQ(armBox->attachedRigidbody(), nullptr);
    EXPECT_TRUE(rb->attachedColliders().empty());
    EXPECT_TRUE(armBox->isSimulated());
}

TEST_F(PhysicsTest, ScaleScalesShapesAndFlipsKeepThemWhole) {
    GameObject& go = object("go", {0, 0});
    go.transform().setLocalScale({-2, 1, 1});
    auto* box = go.addComponent<BoxCollider2D>();
    box->size = {0.5f, 0.5f};
    box->offset = {0.5f, 0};
    step(1);
    Collider2D::Bounds b = box->bounds();
    // Offset and width doubled and mirrored: x from -1.5 to -0.5.
    EXPECT_NEAR(b.min.x, -1.5f, 0.02f);
    EXPECT_NEAR(b.max.x, -0.5f, 0.02f);
    EXPECT_NEAR(b.size().y, 0.5f, 0.03f);
    EXPECT_TRUE(Physics2D::Linecast({-1, 2}, {-1, -2}));
    EXPECT_FALSE(Physics2D::Linecast({1, 2}, {1, -2}));

    auto* circle = go.addComponent<CircleCollider2D>();
    circle->radius = 0.25f;
    step(1);
    EXPECT_NEAR(circle->bounds().size().x, 1.0f, 0.01f);  // the larger axis scales the radius

    // A body flipping its facing every step keeps resting on the ground without a new begin.
    ground();
    Rigidbody2D& runner = body("runner", {3, 0.2f});
    log(runner.gameObject());
    step(30);
    hookCalls().clear();
    for (int i = 0; i < 20; ++i) {
        runner.transform().setLocalScale({i % 2 ? 1.0f : -1.0f, 1, 1});
        step(1);
    }
    EXPECT_TRUE(callsMatching("runner.begin").empty());
    EXPECT_TRUE(callsMatching("runner.end").empty());
    EXPECT_EQ(callsMatching("runner.stay").size(), 20u);
}

TEST_F(PhysicsTest, MovePositionSweepsAKinematicBodyInOneStep) {
    Rigidbody2D& rb = body("mover", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    Rigidbody2D& hit = body("hit", {0.6f, 0});
    hit.setGravityScale(0);
    rb.MovePosition({0.4f, 0});
    step(1);
    EXPECT_NEAR(rb.position().x, 0.4f, 1e-4);
    EXPECT_EQ(rb.velocity().x, 0);      // the step's velocity does not linger
    EXPECT_GT(hit.velocity().x, 0.5f);  // it pushed what lay in its way
    rb.MoveRotation(45);
    step(1);
    EXPECT_NEAR(rb.rotation(), 45, 1e-3);
}

}  // namespace
}  // namespace hl::test
