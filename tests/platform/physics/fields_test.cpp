// Field tables: templates and level files set physics components by name, and copies clone them.

#include "frame/scenes.h"
#include "game/tags.h"
#include "physics_fixture.h"

namespace hl::test {
namespace {

// Finds the field in the component's class table by name and lets it parse the text straight into
// the component. An unknown name fails the test as well as returning false, so a misspelt field
// can't pass as an expected refusal. The error text is handed back on success too, replacing what
// the caller's string held.
bool setField(Behaviour& b, const char* field, const char* text, std::string* error = nullptr) {
    const FieldInfo* f = b.classInfo().field(field);
    if (!f) {
        ADD_FAILURE() << b.className() << " has no field " << field;
        return false;
    }
    std::string err;
    const bool ok = f->parse(b, text, FieldContext{}, err);
    if (error) *error = err;
    return ok;
}

TEST_F(PhysicsTest, TemplateFieldsSetByNameAreClonedIntoEveryCopy) {
    Templates::add("physics test walker", [](GameObject& root) {
        auto* rb = root.addComponent<Rigidbody2D>();
        // Only the first entry spells out std::pair; it fixes the list's element type, and the
        // plain braces after it convert to that.
        for (auto [f, v] : {std::pair{"bodyType", "Kinematic"},
                            {"mass", "2"},
                            {"gravityScale", "0.5"},
                            {"drag", "1"},
                            {"angularDrag", "0"},
                            {"freezeRotation", "true"},
                            {"interpolation", "Extrapolate"},
                            {"simulated", "true"}})
            EXPECT_TRUE(setField(*rb, f, v)) << f;
        auto* box = root.addComponent<BoxCollider2D>();
        for (auto [f, v] : {std::pair{"size", "0.5,0.25"},
                            {"offset", "0,0.1"},
                            {"friction", "0"},
                            {"bounciness", "0.5"},
                            {"isTrigger", "false"}})
            EXPECT_TRUE(setField(*box, f, v)) << f;
        // The child gets no Rigidbody2D, so its colliders must join the root's body.
        GameObject& stomp = root.world().createObject("stomp", &root);
        stomp.transform().setLocalPosition({0, 0.3f, 0});
        auto* zone = stomp.addComponent<CircleCollider2D>();
        EXPECT_TRUE(setField(*zone, "radius", "0.1"));
        EXPECT_TRUE(setField(*zone, "isTrigger", "true"));
        auto* edge = stomp.addComponent<EdgeCollider2D>();
        EXPECT_TRUE(setField(*edge, "points", "-0.2,0; 0.2,0"));
        EXPECT_TRUE(setField(*edge, "edgeRadius", "0.02"));
    });
    GameObject* tpl = world.loadTemplate("physics test walker");
    ASSERT_NE(tpl, nullptr);
    // Counted after the template is loaded, so the later difference is the copy's doing alone.
    const size_t bodies = physics->bodyCount();
    EXPECT_EQ(physics->colliderCount(), 0u);  // a template is dormant

    GameObject* copy = world.instantiate(*tpl, {3, 2, 0});
    ASSERT_NE(copy, nullptr);
    auto* rb = copy->getComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass(), 2);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_EQ(rb->drag(), 1);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation2D::Extrapolate);
    auto* box = copy->getComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(box->bounciness, 0.5f);
    GameObject& stomp = copy->transform().child(0)->gameObject();
    EXPECT_TRUE(stomp.getComponent<CircleCollider2D>()->isTrigger);
    EXPECT_EQ(stomp.getComponent<EdgeCollider2D>()->points->size(), 2u);

    // One new body (the copy's root), carrying the child's colliders, at the copy's place.
    EXPECT_EQ(physics->bodyCount(), bodies + 1);
    // The root's box plus the child's circle and edge.
    EXPECT_EQ(rb->attachedColliders().size(), 3u);
    // No step has run yet: instantiating alone must put the body in place.
    EXPECT_NEAR(rb->position().x, 3, 1e-6);
    // Root at 2 plus the child's local 0.3.
    EXPECT_NEAR(stomp.getComponent<Collider2D>()->bounds().center().y, 2.3f, 1e-3);
    // The root's box ends at 2 + 0.1 + 0.125 = 2.225, below this point, so only the child's
    // colliders are here. The edge runs through it but has no inside, which leaves the circle.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 2.3f}), stomp.getComponent<CircleCollider2D>());

    // A second copy is independent of the first.
    GameObject* second = world.instantiate(*tpl, {-3, 2, 0});
    // A kinematic body ignores gravity and drag, so it holds this speed: 10 steps of 1/50 s at 1
    // per second take it from -3 to -2.8.
    second->getComponent<Rigidbody2D>()->setVelocity({1, 0});
    step(10);
    EXPECT_NEAR(second->transform().position().x, -2.8f, 1e-4);
    EXPECT_NEAR(copy->transform().position().x, 3, 1e-6);
}

TEST_F(PhysicsTest, BadFieldTextIsRefusedWithAReason) {
    auto* rb = world.createObject("rb").addComponent<Rigidbody2D>();
    std::string err;
    // An enum field takes a value's number as well as its name.
    EXPECT_TRUE(setField(*rb, "bodyType", "2"));
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Static);
    EXPECT_FALSE(setField(*rb, "bodyType", "Floating", &err));
    EXPECT_NE(err.find("Dynamic, Kinematic, Static"), std::string::npos) << err;
    // A number must belong to one of the enum's values.
    EXPECT_FALSE(setField(*rb, "interpolation", "7", &err));
    // Still Static, so the refused text above changed nothing; formatting gives the name even
    // though the value was set by number.
    EXPECT_EQ(rb->classInfo().field("bodyType")->format(*rb), "Static");
}

// Needs no world, since the codec is called directly on a mask.
TEST(LayerMaskField, ParsesNamesNumbersAndTheTwoWords) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t bits;
    };
    const uint32_t tile = 1u << Layers::Tile, used = 1u << Layers::UsedObject;
    // A number is the mask itself, not a layer index: 8192 sets bit 13 alone. One unknown name
    // refuses the whole text, even beside a known one, and so do letters trailing a number.
    for (const Case& c :
         {Case{"TILE", true, tile}, Case{"TILE|USED", true, tile | used}, Case{"8192", true, 8192},
          Case{"Everything", true, 0xffffffffu}, Case{"Nothing", true, 0}, Case{"", true, 0},
          Case{"TILE|WATER", false, 0}, Case{"12abc", false, 0}}) {
        LayerMask m;
        std::string err;
        EXPECT_EQ(FieldCodec<LayerMask>::parse(c.text, m, FieldContext{}, err), c.ok) << c.text;
        // After a refusal only the reason is checked, not what the mask holds.
        if (c.ok) {
            EXPECT_EQ(m.value, c.bits) << c.text;
        } else {
            EXPECT_FALSE(err.empty()) << c.text;
        }
    }
    // The mask keeps no order of its own, so the names come out in the formatter's order, not the
    // order they were combined in.
    EXPECT_EQ(FieldCodec<LayerMask>::format(LayerMask(tile | used)), "USED|TILE");
    // A bit with no layer name falls back to the mask's decimal value, here 1048576.
    EXPECT_EQ(FieldCodec<LayerMask>::format(LayerMask(1u << 20)), std::to_string(1u << 20));
    EXPECT_EQ(LayerMask::GetMask({"TILE", "ENEMY"}).value, tile | (1u << Layers::Enemy));
}

}  // namespace
}  // namespace hl::test
