// Carrying: a rider parented to a platform that a script moves goes with it and keeps its contact.

#include "physics_fixture.h"

namespace hl::test {
namespace {

/// Moves its object each frame along a path of legs (velocity, frames), as the stage's platform scripts do.
struct PathMover : Script<PathMover> {
    struct Leg {
        Vec2 velocity;
        int frames;
    };
    std::vector<Leg> legs;
    size_t leg = 0;
    int done = 0;
    static void describe(ClassBuilder<PathMover>& c) { c.name("PhysicsTestPathMover"); }
    void onFrame() override {
        if (leg >= legs.size()) return;
        transform().translate(Vec3(legs[leg].velocity * world().time().deltaTime));
        if (++done == legs[leg].frames) ++leg, done = 0;
    }
};

/// Takes the player as a child while touching it and lets go at the end, as the carriers do.
struct Carrier : Script<Carrier> {
    static void describe(ClassBuilder<Carrier>& c) { c.name("PhysicsTestCarrier"); }
    void onContactBegin(const Contact& c) override {
        if (c.gameObject->compareTag("Player")) c.gameObject->transform().setParent(&transform());
    }
    void onContactEnd(const Contact& c) override {
        if (c.gameObject->compareTag("Player")) c.gameObject->transform().setParent(nullptr);
    }
};

struct CarryCase {
    const char* name;
    bool kinematicBody;  // else a bare collider, standing on a static body of its own
};

class CarryTest : public PhysicsTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CarryTest, RiderGoesWithThePlatformWithoutLosingContact) {
    GameObject& platform = object("platform", {0, 1});
    if (GetParam().kinematicBody)
        platform.addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    platform.addComponent<BoxCollider2D>()->size = {1.2f, 0.2f};
    platform.addComponent<Carrier>();
    Rigidbody2D& player = body("Player", {0.2f, 1.3f});
    player.gameObject().setTag("Player");
    log(player.gameObject());

    world.frames(40, 1.0f / 60);
    ASSERT_EQ(player.transform().parent(), &platform.transform());
    const Vec3 seat = player.transform().localPosition();
    EXPECT_NEAR(seat.y, 0.1f + 0.16f + 0.015f, 0.01f);  // on top, Box2D's skin between them

    auto* mover = platform.addComponent<PathMover>();
    mover->legs = {{{0, 0.5f}, 60}, {{1, 0}, 60}, {{0, -0.8f}, 60}, {{-1.2f, 0}, 60}, {{0.7f, -0.7f}, 60}};
    hookCalls().clear();
    world.frames(300, 1.0f / 60);

    EXPECT_TRUE(callsMatching("end").empty()) << "the rider lost the platform";
    EXPECT_TRUE(callsMatching("begin").empty());
    EXPECT_GE(callsMatching("Player.stay(platform)").size(), 240u);
    EXPECT_EQ(player.transform().parent(), &platform.transform());
    const Vec3 now = player.transform().localPosition();
    EXPECT_NEAR(now.x, seat.x, 0.02f);
    EXPECT_NEAR(now.y, seat.y, 0.02f);
    // The body is where the transform says (the last frame moved the platform after the last step).
    Physics2D::SyncTransforms();
    EXPECT_NEAR(player.position().x, player.transform().position().x, 1e-4);
    EXPECT_NEAR(player.position().y, player.transform().position().y, 1e-4);

    // Jumping off ends the contact; the carrier lets go and the rider keeps its place in the world.
    player.setVelocity({0, 4});
    world.frames(10, 1.0f / 60);
    EXPECT_EQ(callsMatching("Player.end(platform)").size(), 1u);
    EXPECT_EQ(player.transform().parent(), nullptr);
    EXPECT_GT(player.transform().position().y, platform.transform().position().y + 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarryTest,
                         ::testing::Values(CarryCase{"kinematic", true}, CarryCase{"collider", false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace hl::test
