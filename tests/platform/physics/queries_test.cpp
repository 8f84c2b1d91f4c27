// Line casts, ray casts and overlap queries.

#include "game/tags.h"
#include "physics_fixture.h"

namespace hl::test {
namespace {

TEST_F(PhysicsTest, LinecastFindsTheFirstColliderOnAMaskedLayer) {
    // Down from y = 3: a layer-0 block at y = 2 lies in the way of the tile at y = 1.
    staticBox("block", {0, 2}, {1, 0.2f}, Layers::Default);
    staticBox("tile", {0, 1}, {1, 0.2f}, Layers::Tile);
    const LayerMask ground = LayerMask::Of(Layers::Tile);

    RaycastHit2D hit = Physics2D::Linecast({0, 3}, {0, 0}, ground);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, world.find("tile"));
    EXPECT_EQ(hit.collider, world.find("tile")->getComponent<Collider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 1.1f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    EXPECT_NEAR(hit.fraction, (3 - 1.1f) / 3, 0.01f);
    EXPECT_NEAR(hit.distance, 1.9f, 0.02f);

    EXPECT_EQ(Physics2D::Linecast({0, 3}, {0, 0}).gameObject, world.find("block"));  // every layer
    EXPECT_FALSE(Physics2D::Linecast({0, 3}, {0, 0}, LayerMask::Of(Layers::Enemy)));
    EXPECT_FALSE(Physics2D::Linecast({3, 3}, {3, 0}, ground));  // beside both
    EXPECT_EQ(Physics2D::LinecastAll({0, 3}, {0, 0}).size(), 2u);

    // The mask follows an object moved to another layer.
    world.find("block")->setLayer(Layers::Tile);
    EXPECT_EQ(Physics2D::Linecast({0, 3}, {0, 0}, ground).gameObject, world.find("block"));
}

TEST_F(PhysicsTest, CastStartingInsideAColliderReportsItAtTheStart) {
    // A foot point that has sunk into the ground still finds the ground.
    staticBox("tile", {0, 0}, {1, 1});
    RaycastHit2D hit = physics->Linecast({0, 0.4f}, {0, -0.2f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.fraction, 0);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5);  // facing back along the cast
    physics->queriesStartInColliders = false;
    EXPECT_FALSE(physics->Linecast({0, 0.4f}, {0, -0.2f}));
    EXPECT_TRUE(physics->Linecast({0, 0.6f}, {0, -0.2f}));
    // A cast of no length is a point test.
    physics->queriesStartInColliders = true;
    EXPECT_TRUE(physics->Linecast({0, 0.1f}, {0, 0.1f}));
    EXPECT_FALSE(physics->Linecast({2, 0.1f}, {2, 0.1f}));
}

TEST_F(PhysicsTest, TriggersAreHitUnlessQueriesSkipThem) {
    staticBox("area", {0, 1}, {1, 1}).isTrigger = true;
    EXPECT_TRUE(Physics2D::Linecast({0, 3}, {0, -1}));
    physics->queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Linecast({0, 3}, {0, -1}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), nullptr);
}

TEST_F(PhysicsTest, RaycastGoesAlongADirectionForADistance) {
    Rigidbody2D& wall = body("wall", {2, 0}, {0.2f, 2}, RigidbodyType2D::Kinematic);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {3, 0});  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.rigidbody, &wall);
    EXPECT_NEAR(hit.distance, 1.9f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.5f));
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 2.5f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));  // no direction, no cast
}

TEST_F(PhysicsTest, CastsSeeWhatTheTransformsSayNow) {
    // Moved by a script in this frame, before any step: the cast already finds it at its new place.
    BoxCollider2D& box = staticBox("box", {0, 0}, {1, 1});
    box.transform().setPosition({5, 0});
    EXPECT_FALSE(Physics2D::Linecast({0, 2}, {0, -2}));
    EXPECT_TRUE(Physics2D::Linecast({5, 2}, {5, -2}));
    box.size = {3, 1};  // and a field changed now counts too
    EXPECT_TRUE(Physics2D::Linecast({6.2f, 2}, {6.2f, -2}));

    // After steps that left it alone, only what changed since is looked at again, and each kind of change
    // counts: a grandparent moved, a field written, the layer switched.
    GameObject& top = object("top", {0, 0});
    GameObject& middle = object("middle", {0, 0}, &top);
    BoxCollider2D& held = staticBox("held", {0, 10}, {1, 1});
    held.transform().setParent(&middle.transform());
    step(3);
    top.transform().setPosition({-20, 0});
    EXPECT_TRUE(Physics2D::Linecast({-20, 12}, {-20, 8}));
    EXPECT_FALSE(Physics2D::Linecast({0, 12}, {0, 8}));
    step(3);
    held.offset = {4, 0};
    EXPECT_TRUE(Physics2D::Linecast({-16, 12}, {-16, 8}));
    EXPECT_FALSE(Physics2D::Linecast({-20, 12}, {-20, 8}));

    Rigidbody2D& crate = body("crate", {-16, 11});
    Physics2D::IgnoreLayerCollision(Layers::Enemy, 0);
    step(60);
    EXPECT_NEAR(crate.transform().position().y, 10.66f, 0.05f);  // resting on it
    held.gameObject().setLayer(Layers::Enemy);
    step(30);
    EXPECT_LT(crate.transform().position().y, 9.5f);  // the new layer lets it through
}

TEST_F(PhysicsTest, OverlapQueriesFindCollidersOnMaskedLayers) {
    staticBox("a", {0, 0}, {1, 1}, 0);
    staticBox("b", {3, 0}, {1, 1}, Layers::Enemy);
    auto& circle = *object("c", {0, 3}).addComponent<CircleCollider2D>();
    circle.radius = 0.5f;

    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}), world.find("a")->getComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3.4f}), &circle);
    EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 3.45f}), nullptr);  // inside the circle's box, not the circle

    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {4, 0.5f}, 0, LayerMask::Of(0))->gameObject().name(), "a");
    EXPECT_EQ(
        Physics2D::OverlapBox({1.5f, 0}, {4, 0.5f}, 0, LayerMask::Of(Layers::Enemy))->gameObject().name(),
        "b");
    EXPECT_EQ(physics->OverlapBoxAll({1.5f, 0}, {4, 0.5f}, 0).size(), 2u);
    // Turned on end, the long box reaches neither.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {4, 0.5f}, 90), nullptr);

    EXPECT_NE(Physics2D::OverlapCircle({1.5f, 0}, 1.1f), nullptr);
    EXPECT_EQ(physics->OverlapCircleAll({1.5f, 0}, 1.1f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.9f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1), nullptr);
}

TEST_F(PhysicsTest, EdgeColliderIsSolidFromBothSides) {
    auto& edge = *object("edge", {0, 0}).addComponent<EdgeCollider2D>();
    edge.points = {{-2, 0}, {0, 0}, {2, 0.5f}};
    RaycastHit2D down = Physics2D::Linecast({-1, 1}, {-1, -1});
    RaycastHit2D up = Physics2D::Linecast({-1, -1}, {-1, 1});
    ASSERT_TRUE(down);
    ASSERT_TRUE(up);
    EXPECT_NEAR(down.normal.y, 1, 1e-4);
    EXPECT_NEAR(up.normal.y, -1, 1e-4);

    // A box lands on it from above, another is stopped by it from below.
    Rigidbody2D& above = body("above", {-1, 1});
    Rigidbody2D& below = body("below", {-1, -1});
    below.setGravityScale(-1);
    step(60);
    EXPECT_NEAR(above.transform().position().y, 0.17f, 0.02f);
    EXPECT_NEAR(below.transform().position().y, -0.17f, 0.02f);
}

}  // namespace
}  // namespace hl::test
