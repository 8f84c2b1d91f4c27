// Building a level's content: colliders merged and tagged, tile art, copies of templates with fields set by
// name (and every wrong name or value reported where it was written), the level's clock handed to the stage.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/log.h"
#include "frame/scenes.h"
#include "frame/script.h"
#include "frame/world.h"
#include "game/tags.h"
#include "levels/level_builder.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/tilemap.h"

namespace hl {
namespace {

// Parses level text, builds it under a StageData object and inspects the result: colliders and
// tile art from the grid, template copies from the legend and the object lines. Small scripts
// declared here publish fields by name, which lets a line such as count=7 set them, and they are
// registered as templates once for the whole program while each test has its own world. Mistakes
// come back as a list with line and column, and two tests demand the same list from the build and
// from the checker.
struct Crate : Script<Crate> {
    int count = 1;
    float speed = 0;
    Ref<GameObject> target;
    static void describe(ClassBuilder<Crate>& c) {
        c.name("Crate");
        c.field("count", &Crate::count);
        c.field("speed", &Crate::speed);
        c.field("target", &Crate::target);
    }
};
// Shares the field name count with Crate, so a copy that holds both scripts makes a bare count
// ambiguous.
struct Lid : Script<Lid> {
    int count = 0;
    static void describe(ClassBuilder<Lid>& c) {
        c.name("Lid");
        c.field("count", &Lid::count);
    }
};
struct Clock : Script<Clock> {
    // Differs from the 95.5 in the level text, so reading that number back proves it was handed
    // over.
    float startTime = 150;
    static void describe(ClassBuilder<Clock>& c) {
        c.name("Clock");
        c.field("startTime", &Clock::startTime);
    }
};

// A script with values that parse but would break it: a count from 1 to 9 and a target it cannot do without.
struct Gauge : Script<Gauge> {
    int count = 1;
    Ref<GameObject> target;
    static void describe(ClassBuilder<Gauge>& c) {
        c.name("Gauge");
        c.field("count", &Gauge::count);
        c.field("target", &Gauge::target);
        // Problems are collected rather than thrown, so one pass can report both fields. Each is
        // filed under a field's name, which lets the report point at the place where that field
        // was written.
        c.check([](const Gauge& g, FieldProblems& p) {
            if (g.count < 1 || g.count > 9) p.add("count", "1 to 9");
            if (!g.target) p.add("target", "needs a target");
        });
    }
};

void RegisterTestTemplates() {
    // The initialiser of a function static runs once per process, so calling this before each test
    // registers the templates a single time.
    static bool once = [] {
        Templates::add("test_gauge", [](GameObject& root) { root.addComponent<Gauge>(); });
        Templates::add("test_crate", [](GameObject& root) { root.addComponent<Crate>(); });
        Templates::add("test_double", [](GameObject& root) {
            root.addComponent<Crate>();
            root.addComponent<Lid>();
            // A second Lid, on a child: its count is reached by the path handle/count, while the
            // two scripts on the root need their class name in front.
            root.world().createObject("handle", &root).addComponent<Lid>();
        });
        Templates::add("test_empty", [](GameObject&) {});
        return true;
    }();
    (void)once;
}

struct LevelBuilderTest : ::testing::Test {
    World world;
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        RegisterTestTemplates();
        world.addSubsystem(std::make_unique<PhysicsSystem>());
    }
    LevelFile parse(const std::string& text) {
        // A parse error is recorded as a failure and the level is returned anyway, because gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        LevelParse p = ParseLevel(text);
        EXPECT_TRUE(p.ok()) << (p.errors.empty() ? "" : p.errors.front().format("test"));
        return p.level;
    }
    // The stage comes back through the reference, as the return value is the list of mistakes; an
    // empty list means the content was built without complaint.
    std::vector<LevelError> build(const LevelFile& lv, GameObject*& stage) {
        std::vector<LevelError> errors;
        World::BuildScope scope(world);
        stage = &world.createObject("StageData");
        BuildLevelContent(world, *stage, lv, errors);
        return errors;
    }
    std::vector<BoxCollider2D*> colliders(GameObject& stage) {
        return stage.transform().find("Tiles")->gameObject().getComponentsInChildren<BoxCollider2D>(true);
    }
};

TEST_F(LevelBuilderTest, SolidCellsBecomeFewTaggedCollidersAndTheirArt) {
    // The text runs from the top row down, but y counts from the bottom: the last line is row 0
    // and the one with the platform is row 3. Columns count from 0 at the left, so the pit is
    // columns 10 and 11 of rows 0 and 1.
    const LevelFile lv = parse(
        "world 2\nlevel 1\ngrid\n"
        "..........===.\n"
        ".|...X...|....\n"
        "###BB#X###..##\n"
        "##########..##\n"
        "end\n");
    GameObject* stage = nullptr;
    EXPECT_TRUE(build(lv, stage).empty());

    int ground = 0, walls = 0, platforms = 0, markers = 0, edges = 0;
    for (BoxCollider2D* c : colliders(*stage)) {
        const GameObject& go = c->gameObject();
        if (go.name() == "ground") {
            ++ground;
            EXPECT_EQ(go.tag(), tag::TILE);
            EXPECT_EQ(go.layer(), Layers::Tile);
        } else if (go.name() == "wall") {
            ++walls;
            EXPECT_EQ(go.tag(), tag::TILE2);
            EXPECT_FALSE(c->isTrigger);
        } else if (go.name() == "platform") {
            ++platforms;
            EXPECT_EQ(go.tag(), tag::TILE);
            // Three cells make one collider, half a tile thick and flush with the top of row 3:
            // centred at 3.75 tiles, it covers 3.5 to 4.
            EXPECT_NEAR(c->size.get().x, 3 * kTileSize, 1e-5);
            EXPECT_NEAR(c->size.get().y, kTileSize / 2, 1e-5);
            EXPECT_NEAR(go.transform().position().y, 4 * kTileSize - kTileSize / 4, 1e-5);
        } else if (go.name() == "edge") {
            ++edges;
            EXPECT_EQ(go.tag(), tag::TILE2);
            EXPECT_FALSE(c->isTrigger);
        } else if (go.name() == "turn") {
            ++markers;
            EXPECT_EQ(go.tag(), tag::TILE2);
            // Walls and turn markers share a tag. The trigger flag and the layer tell them apart,
            // and the flag lets bodies pass through a marker.
            EXPECT_TRUE(c->isTrigger);
            EXPECT_EQ(go.layer(), kTurnMarkerLayer);
        }
    }
    // Ground and blocks merge: the bottom row is cut by the pit, the row above by the wall and the pit, and
    // the two rows right of the pit stack into one.
    EXPECT_EQ(ground, 4);
    // The two X cells, at column 5 of row 2 and column 6 of row 1, touch only at a corner and so
    // do not merge.
    EXPECT_EQ(walls, 2);
    EXPECT_EQ(platforms, 1);
    EXPECT_EQ(markers, 2);
    EXPECT_EQ(edges, 2);  // a wall just outside each end of the grid

    // A cell's picture depends on its neighbours. Column 9 has the pit on its right and column 12
    // has it on its left, so they get side edges; column 0 gets the plain top, because the end of
    // the grid does not count as an open side.
    EXPECT_EQ(TileSpriteName(lv, 0, 1), "world2_tile_top");
    EXPECT_EQ(TileSpriteName(lv, 9, 1), "world2_tile_top_right");
    EXPECT_EQ(TileSpriteName(lv, 12, 1), "world2_tile_top_left");
    EXPECT_EQ(TileSpriteName(lv, 9, 0), "world2_tile_right");
    EXPECT_EQ(TileSpriteName(lv, 5, 0), "world2_tile_ground");
    EXPECT_EQ(TileSpriteName(lv, 5, 1), "world2_tile_ground");  // covered by the wall above
    EXPECT_EQ(TileSpriteName(lv, 3, 1), "world2_tile_block");
    EXPECT_EQ(TileSpriteName(lv, 1, 2), "");  // markers are invisible
    // The pit at columns 10..11 is a dark shaft as deep as the ground beside it, not a window on the backdrop.
    EXPECT_EQ(TileSpriteName(lv, 10, 1), "world2_tile_pit_top");
    EXPECT_EQ(TileSpriteName(lv, 11, 0), "world2_tile_pit");
    EXPECT_EQ(TileSpriteName(lv, 10, 2), "");
    // The art is one object whatever the size of the level, its cells named as above.
    GameObject& art = stage->transform().find("TileArt")->gameObject();
    EXPECT_EQ(art.transform().childCount(), 0);
    const auto* map = art.getComponent<Tilemap>();
    ASSERT_NE(map, nullptr);
    // Four columns of ground art continue past each end (drawn only; the colliders stop at the grid).
    ASSERT_EQ(map->columns(), lv.width() + 8);
    ASSERT_EQ(map->rows(), lv.height());
    // The map starts four tiles left of the grid, so grid column x is map column x + 4 in the loop
    // below.
    EXPECT_NEAR(art.transform().position().x, -4 * kTileSize, 1e-6f);
    int drawn = 0;
    for (int y = 0; y < lv.height(); ++y)
        for (int x = 0; x < lv.width(); ++x) {
            EXPECT_EQ(map->spriteAt(x + 4, y), TileSpriteName(lv, x, y)) << x << "," << y;
            drawn += !map->spriteAt(x + 4, y).empty();
        }
    // Rows 0 and 1 are full, pit art included, which gives 28; the wall in row 2 adds one and the
    // platform three.
    EXPECT_EQ(drawn, 32);
    // Map columns 0 to 3 are the margin left of the grid, where the ground carries on without an
    // edge.
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(map->spriteAt(m, 1), "world2_tile_top") << m;  // the surface goes on
        EXPECT_EQ(map->spriteAt(m, 0), "world2_tile_ground") << m;
        EXPECT_EQ(map->spriteAt(m, 2), "") << m;  // the marker above it does not
    }
}

// Boxes laid side by side can catch a sliding body at their seams even when their tops are level,
// which is why the builder merges cells. The test looks for the two signs of a catch: a loss of
// speed and a hop.
TEST_F(LevelBuilderTest, ABodySlidesAcrossTheWholeGroundWithoutCatching) {
    // Forty cells of ground, two rows thick, with a block row merged in: one box to slide on.
    std::string row(40, '#');
    const LevelFile lv = parse("world 1\nlevel 1\ngrid\n" + std::string(40, '.') + "\n" +
                               row.replace(10, 3, "BBB") + "\n" + std::string(40, '#') + "\nend\n");
    GameObject* stage = nullptr;
    build(lv, stage);
    auto& box = world.createObject("slider");
    // The ground's top is at two tiles and the box is 0.2 high, so a centre 0.1 above that starts
    // it resting on the surface.
    box.transform().setPosition({0.3f, 2 * kTileSize + 0.1f, 0});
    auto* rb = box.addComponent<Rigidbody2D>();
    rb->setFreezeRotation(true);
    auto* shape = box.addComponent<BoxCollider2D>();
    shape->size = {0.2f, 0.2f};
    // Without friction the box should hold its speed, so any loss must come from hitting
    // something.
    shape->friction = 0;
    // Half a second to settle, so the resting height taken below is not that of a box still moving
    // into contact.
    world.frames(30);
    rb->setVelocity({2, 0});
    const float restingY = box.transform().position().y;
    float lowestVx = 2, highestY = 0;
    // At 2 units a second, 150 frames carry the box 5 units, from 0.3 to about 5.3. The limit of
    // 12 is just a stop for a run that goes wrong.
    for (int i = 0; i < 150 && box.transform().position().x < 12; ++i) {
        world.frame(1 / 60.0f);
        lowestVx = std::min(lowestVx, rb->velocity().x);
        highestY = std::max(highestY, box.transform().position().y);
    }
    EXPECT_GT(box.transform().position().x, 5.1f);  // past the blocks merged into the ground
    EXPECT_GT(lowestVx, 1.99f);
    EXPECT_LT(highestY, restingY + 1e-3f);
}

TEST_F(LevelBuilderTest, ObjectsAreCopiedWithTheirFieldsAndReferencesToEachOther) {
    // The first object line refers to group/inner, which is written two lines further on, so
    // references cannot be resolved until the objects they name have been made.
    const LevelFile lv = parse(
        "world 1\nlevel 1\nlegend\nc test_crate count=4\nend\ngrid\n..c.\n####\nend\n"
        "objects\n"
        "test_crate at 1,2 name=first count=7 target=group/inner\n"
        "test_empty at 5,5 name=group\n"
        "test_empty at 5,6 name=inner parent=group\n"
        "test_double at 0,3 Crate.count=2 Lid.count=3 handle/count=9\n"
        "end\n");
    GameObject* stage = nullptr;
    EXPECT_TRUE(build(lv, stage).empty());
    Transform& objects = *stage->transform().find("Objects");
    ASSERT_NE(objects.find("first"), nullptr);
    GameObject& first = objects.find("first")->gameObject();
    EXPECT_EQ(first.getComponent<Crate>()->count, 7);
    ASSERT_NE(objects.find("group/inner"), nullptr);
    EXPECT_EQ(first.getComponent<Crate>()->target.get(), &objects.find("group/inner")->gameObject());
    // A position names a cell and the object stands at its centre: column 1, row 2 becomes 1.5 and
    // 2.5 tiles.
    EXPECT_NEAR(first.transform().position().x, 1.5f * kTileSize, 1e-5);
    EXPECT_NEAR(first.transform().position().y, 2.5f * kTileSize, 1e-5);

    // The copy made for the letter in the grid comes before those from the object lines, so it is
    // the first child.
    const Transform& letter = *objects.child(0);
    EXPECT_EQ(letter.gameObject().getComponent<Crate>()->count, 4);
    EXPECT_NEAR(letter.position().x, 2.5f * kTileSize, 1e-5);
    EXPECT_NEAR(letter.position().y, 1.5f * kTileSize, 1e-5);

    const GameObject& dbl = objects.find("test_double")->gameObject();
    // Crate.count and Lid.count pick a script by its class, and handle/count picks the child, so
    // three fields of the same name get three different values.
    EXPECT_EQ(dbl.getComponent<Crate>()->count, 2);
    EXPECT_EQ(dbl.getComponent<Lid>()->count, 3);
    EXPECT_EQ(dbl.transform().find("handle")->gameObject().getComponent<Lid>()->count, 9);
}

TEST_F(LevelBuilderTest, AFieldMayNameATemplateButTheLevelsOwnNamesComeFirst) {
    const LevelFile lv = parse(
        "world 1\nlevel 1\ngrid\n####\nend\n"
        "objects\n"
        "test_crate at 1,1 name=a target=test_empty\n"
        "test_crate at 2,1 name=b target=test_double\n"
        "test_empty at 3,1 name=test_double\n"
        "end\n");
    GameObject* stage = nullptr;
    EXPECT_TRUE(build(lv, stage).empty());
    Transform& objects = *stage->transform().find("Objects");
    const GameObject* a = objects.find("a")->gameObject().getComponent<Crate>()->target.get();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isTemplate());  // the dormant template, as spawners and shots hold theirs
    // The name test_double belongs both to a template and to the object on the last line. The
    // field gets the object, even though it is written after the line that refers to it.
    EXPECT_EQ(objects.find("b")->gameObject().getComponent<Crate>()->target.get(),
              &objects.find("test_double")->gameObject());
}

TEST_F(LevelBuilderTest, WrongTemplatesFieldsAndValuesAreReportedWhereTheyAreWritten) {
    const LevelFile lv = parse(
        "world 1\nlevel 1\ngrid\n#\nend\n"
        "objects\n"
        "test_ghost at 1,1\n"                // 7
        "test_crate at 1,1 colour=red\n"     // 8
        "test_crate at 1,1 count=many\n"     // 9
        "test_double at 1,1 count=2\n"       // 10
        "test_crate at 1,1 Lid.count=2\n"    // 11
        "test_crate at 1,1 target=nobody\n"  // 12
        "test_crate at 1,1 knob/count=1\n"   // 13
        "end\n");
    struct Expect {
        int line, column;
        const char* part;
    };
    // Columns count from 1. A wrong field name is reported where the name starts (19 for colour),
    // a wrong value just after its equals sign (25 for many), and an unknown template at the start
    // of its line.
    const std::vector<Expect> expected = {
        {7, 1, "no template named 'test_ghost'"},
        {8, 19, "no script of 'test_crate' has a field 'colour' (scripts: Crate)"},
        {9, 25, "count: expected a whole number, found 'many'"},
        {10, 20, "several scripts have a field 'count' (Crate, Lid): write Class.count"},
        {11, 19, "has no script Lid (it has Crate)"},
        {12, 26, "target: no object named 'nobody'"},
        {13, 19, "no child 'knob'"},
    };
    // The first pass builds the level and the second only checks it. Both must give the same list,
    // so that a level which passes the check does not fail on these points when it is loaded.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<LevelError> errors;
        if (pass == 0) {
            GameObject* stage = nullptr;
            errors = build(lv, stage);
        } else {
            World scratch;  // the checker reports the same, without making anything live
            CheckLevelObjects(scratch, lv, errors);
        }
        // Stops the test on a mismatch, because the loop below indexes both lists. It compares
        // them by position, so the reports must also come in the order of the lines.
        ASSERT_EQ(errors.size(), expected.size()) << "pass " << pass;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(errors[i].line, expected[i].line) << errors[i].message;
            EXPECT_EQ(errors[i].column, expected[i].column) << errors[i].message;
            EXPECT_NE(errors[i].message.find(expected[i].part), std::string::npos) << errors[i].message;
        }
    }
}

TEST_F(LevelBuilderTest, ValuesThatWouldBreakAScriptAreReportedAtTheValueOrTheObject) {
    const LevelFile lv = parse(
        "world 1\nlevel 1\ngrid\n#\nend\n"
        "objects\n"
        "test_crate at 1,1 name=box\n"                 // 7
        "test_gauge at 1,1 count=12 target=box\n"      // 8: the count, where it is written
        "test_gauge at 2,1 count=3\n"                   // 9: no target: at the template's name
        "test_gauge at 3,1 target=box\n"                // 10: fine, though line 8 set a bad count before it
        "end\n");
    // A written value is reported at the value itself. The missing target was not written
    // anywhere, so its report falls back to the start of the object's line.
    const std::vector<LevelError> expected = {{8, 25, "Gauge.count: 1 to 9"}, {9, 1, "Gauge.target: needs a target"}};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<LevelError> errors;
        if (pass == 0) {
            GameObject* stage = nullptr;
            errors = build(lv, stage);
        } else {
            // This world is given no physics system, so the checker has to manage without one.
            World scratch;
            CheckLevelObjects(scratch, lv, errors);
        }
        ASSERT_EQ(errors.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(errors[i].line, expected[i].line) << errors[i].message;
            EXPECT_EQ(errors[i].column, expected[i].column) << errors[i].message;
            EXPECT_EQ(errors[i].message, expected[i].message);
        }
    }
}

TEST_F(LevelBuilderTest, TheLevelsTimeReachesTheStageManagerAndThePlayerIsPlacedAtTheStart) {
    const LevelFile lv = parse("world 1\nlevel 1\ntime 95.5\nstart 3,2\ngrid\n####\nend\n");
    {
        World::BuildScope scope(world);
        // The level file makes neither of these two objects. They must exist before the content is
        // built, since the builder changes them in place.
        world.createObject("GameManager").addComponent<Clock>();
        world.createObject("Player");
        auto& stage = world.createObject("StageData");
        std::vector<LevelError> errors;
        BuildLevelContent(world, stage, lv, errors);
    }
    EXPECT_FLOAT_EQ(world.find("GameManager")->getComponent<Clock>()->startTime, 95.5f);
    // The start is a cell too: 3,2 puts the player at its centre, 3.5 and 2.5 tiles.
    EXPECT_NEAR(world.find("Player")->transform().position().x, 3.5f * kTileSize, 1e-5);
    EXPECT_NEAR(world.find("Player")->transform().position().y, 2.5f * kTileSize, 1e-5);
}

TEST_F(LevelBuilderTest, AMissingOrBrokenFileIsLoggedAndNothingIsBuilt) {
    const std::string dir = ::testing::TempDir() + "/hl_levels_broken";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir + "/1-2.level") << "world 1\nlevel 2\ngrid\n#?#\nend\n"; }
    // The folder is shared by the whole program, so it is set back at the end; otherwise later
    // loads would look in this one.
    LevelFiles::setFolder(dir);
    ::setenv("HEARTLEAP_LEVELS", "", 1);
    auto& stage = world.createObject("StageData");
    EXPECT_FALSE(LoadLevelInto(world, stage, 1, 2));
    EXPECT_TRUE(Log::contains(dir + "/1-2.level:4:2: '?' is neither a tile"));
    // One bad cell rejects the whole file: the good tiles beside it are not built either.
    EXPECT_EQ(stage.transform().childCount(), 0);
    EXPECT_FALSE(LoadLevelInto(world, stage, 1, 3));
    EXPECT_TRUE(Log::contains(dir + "/1-3.level: the level file cannot be read"));
    const auto errors = CheckLevelFile(world, dir + "/1-2.level");
    // The file check asks for more than the build does: levels without a flag build cleanly in the
    // tests above, but here the missing flag is an error. It concerns the whole level, so it is
    // placed at 1:1, ahead of the bad cell.
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(errors[0].rfind(dir + "/1-2.level:1:1: the level has no 'flag'", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind(dir + "/1-2.level:4:2: ", 0), 0u) << errors[1];
    LevelFiles::setFolder({});
}

}  // namespace
}  // namespace hl
