// Shapes: any simple outline, degenerate fields reported once, nothing that can trip Box2D's asserts.

#include <cmath>
#include <functional>

#include "physics_fixture.h"
#include "platform/physics/shape_geometry.h"

namespace hl::test {
namespace {

// Checks how outlines and collider fields become physics shapes, or are refused with a message.
// The first test calls the geometry functions directly and compares areas with the signed sum
// below, positive for counter-clockwise corners and negative for clockwise ones. The other tests
// use a PhysicsTest world: they write fields, call step(), then read the outcome from positions,
// bounds(), isSimulated(), Linecast or the captured log. Checks on written fields come after a
// step, because the step is what picks the writes up.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return 0.5f * a;
}

TEST(ShapeGeometry, OutlinesSplitIntoConvexPiecesBox2DAccepts) {
    const float kPi2 = 2 * kPi;
    std::vector<Vec2> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({std::cos(kPi2 * i / 12), std::sin(kPi2 * i / 12)});
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        bool ok;
    };
    const std::vector<Case> cases{
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"clockwise L", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, true},
        {"U", {{-1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.3f}, {-0.5f, 0.3f}, {-0.5f, 1}, {-1, 1}}, true},
        {"twelve corners", twelve, true},
        {"closed twice", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, true},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"not a number", {{0, 0}, {NAN, 0}, {1, 1}}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        std::string why;
        ASSERT_EQ(physics::convexPieces(c.outline, pieces, why), c.ok) << c.name << ": " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.name;
            continue;
        }
        // Signed areas are summed, so a piece wound clockwise would subtract and fail the check
        // below, as would overlaps or gaps. The clockwise L has area -3 and its pieces must add up
        // to +3.
        float sum = 0;
        for (const auto& piece : pieces) {
            // Box2D's polygons hold at most 8 vertices by default, so the twelve-cornered outline
            // has to come back as several pieces although it is convex.
            EXPECT_LE(piece.size(), 8u) << c.name;
            std::vector<b2Vec2> pts;
            for (Vec2 v : piece) pts.push_back({v.x, v.y});
            // A hull leaves out any dented corner, so an equal count means that every corner of
            // the piece lies on its hull.
            EXPECT_EQ(physics::convexHull(pts).size(), piece.size()) << c.name << ": a piece is not convex";
            sum += area(piece);
        }
        EXPECT_NEAR(sum, std::fabs(area(c.outline)), 1e-4) << c.name;
    }
}

TEST_F(PhysicsTest, ABallFallsIntoTheHollowOfAConcavePolygon) {
    auto& u = *object("u", {0, 0}).addComponent<PolygonCollider2D>();
    u.points = {{-1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.3f}, {-0.5f, 0.3f}, {-0.5f, 1}, {-1, 1}};
    GameObject& ball = object("ball", {0, 2});
    auto* rb = ball.addComponent<Rigidbody2D>();
    ball.addComponent<CircleCollider2D>()->radius = 0.2f;
    step(100);
    // The hollow's floor is at y 0.3, so a ball of radius 0.2 rests with its centre at 0.5. A hull
    // closing the gap at y 1 would hold it at 1.2.
    EXPECT_NEAR(ball.transform().position().y, 0.5f,
                0.02f);  // on the floor of the hollow, not the hull's top
    EXPECT_NEAR(rb->velocity().y, 0, 0.01f);
}

// A collider's fields are compared only after something wrote one: every way of writing must reach the next
// step, and writes that leave the fields as they were must rebuild nothing (a rebuild wakes what rests on it).
TEST_F(PhysicsTest, EveryWriteOfAShapeFieldIsSeenAndWritesThatChangeNothingRebuildNothing) {
    BoxCollider2D& box = staticBox("box", {0, 0}, {1, 1});
    auto& poly = *object("poly", {10, 0}).addComponent<PolygonCollider2D>();
    // One step with the starting fields, so that the writes below are changes to colliders already
    // stepped.
    step();
    // Writes a field by its registered name from text, a separate route from assignment in C++.
    auto parse = [](Behaviour& b, const char* field, const char* text) {
        std::string err;
        EXPECT_TRUE(b.classInfo().field(field)->parse(b, text, FieldContext{}, err)) << err;
    };
    struct Case {
        const char* what;
        std::function<void()> write;
        Collider2D* collider;
        Vec2 min, max;
    };
    // The box cases build on each other and must keep their order: offset 1 moves the 2-wide box
    // to x 0..2, and the later width of 4 keeps that offset, giving -1..3. The polygon sits at x
    // 10, so its moved corner lands at 11.5, 1.5 while the other corners keep their defaults.
    const std::vector<Case> cases{
        {"size assigned", [&] { box.size = {2, 1}; }, &box, {-1, -0.5f}, {1, 0.5f}},
        {"offset assigned", [&] { box.offset = {1, 0}; }, &box, {0, -0.5f}, {2, 0.5f}},
        {"size from a level file's text", [&] { parse(box, "size", "4,1"); }, &box, {-1, -0.5f}, {3, 0.5f}},
        {"points changed in place", [&] { poly.points.edit()[2] = {1.5f, 1.5f}; }, &poly, {9.5f, -0.5f},
         {11.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        c.write();
        step();
        const Collider2D::Bounds b = c.collider->bounds();
        EXPECT_NEAR(b.min.x, c.min.x, 0.02f) << c.what;
        EXPECT_NEAR(b.min.y, c.min.y, 0.02f) << c.what;
        EXPECT_NEAR(b.max.x, c.max.x, 0.02f) << c.what;
        EXPECT_NEAR(b.max.y, c.max.y, 0.02f) << c.what;
    }

    BoxCollider2D& floor = ground();
    Rigidbody2D& resting = body("resting", {-10, 0.17f});
    step(100);
    // An assert, since the checks after it mean nothing unless the body is asleep first.
    ASSERT_TRUE(resting.IsSleeping());
    floor.friction = 0.9f;  // and back before the step: nothing changed
    // Relies on 0.4 being the friction the floor starts with; any other value would be a real
    // change.
    floor.friction = 0.4f;
    floor.size = floor.size.get();
    step();
    EXPECT_TRUE(resting.IsSleeping());
    // The counterpart: a change still there at the step does wake the body, so the sleep seen
    // above was not due to missed writes.
    floor.friction = 0.9f;
    step();
    EXPECT_FALSE(resting.IsSleeping());
}

TEST_F(PhysicsTest, FieldsThatMakeNoShapeAreReportedOnceAndHealWhenFixed) {
    BoxCollider2D& box = staticBox("flat box", {0, 0}, {0, 1});
    step(5);
    int reports = 0;
    // Lines are counted rather than searched for, because five steps over the same bad field must
    // give one report, not five.
    for (const auto& line : Log::captured())
        if (line.find("BoxCollider2D on 'flat box'") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(box.isSimulated());
    EXPECT_FALSE(Physics2D::Linecast({0, 2}, {0, -2}));
    box.size = {1, 1};
    step(1);
    EXPECT_TRUE(Physics2D::Linecast({0, 2}, {0, -2}));

    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        bool shape;
    };
    // Repeated points are no error while a segment remains: the first edge still has the one from
    // 0 to 1. A single point leaves none.
    const std::vector<Case> cases{
        {"edge with repeated points",
         [](GameObject& g) {
             g.addComponent<EdgeCollider2D>()->points = {{0, 0}, {0, 0}, {1, 0}};
         },
         true},
        {"edge of one point",
         [](GameObject& g) {
             g.addComponent<EdgeCollider2D>()->points = {{0, 0}};
         },
         false},
        {"closed edge loop",
         [](GameObject& g) {
             g.addComponent<EdgeCollider2D>()->points = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
         },
         true},
        {"polygon not a number",
         [](GameObject& g) {
             g.addComponent<PolygonCollider2D>()->points = {{0, 0}, {NAN, 1}, {1, 1}};
         },
         false},
        {"circle of radius 0", [](GameObject& g) { g.addComponent<CircleCollider2D>()->radius = 0; }, false},
        {"tiny box",
         [](GameObject& g) {
             g.addComponent<BoxCollider2D>()->size = {1e-4f, 1e-4f};
         },
         false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the log check below sees this case's messages alone.
        Log::clearCaptured();
        GameObject& go = object(c.name, {5, 5});
        c.make(go);
        step(2);
        EXPECT_EQ(go.getComponent<Collider2D>()->isSimulated(), c.shape) << c.name;
        // A report is expected exactly when there is no shape, so a good shape that logs an error
        // fails too.
        EXPECT_EQ(Log::contains(std::string("on '") + c.name + "'"), !c.shape) << c.name;
        world.destroy(go);
    }
}

TEST_F(PhysicsTest, AnObjectScaledToNothingHasNoShapeForNowAndNoError) {
    BoxCollider2D& box = staticBox("popping", {0, 0}, {1, 1});
    // A scale of zero counts as a passing state, unlike the zero box size reported above: the
    // shape goes, nothing is logged, and it returns with the scale.
    box.transform().setLocalScale({0, 0, 1});
    step(1);
    EXPECT_FALSE(box.isSimulated());
    EXPECT_FALSE(Log::contains("popping"));
    box.transform().setLocalScale({1, 1, 1});
    step(1);
    EXPECT_TRUE(box.isSimulated());
}

}  // namespace
}  // namespace hl::test
