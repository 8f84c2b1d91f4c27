// A grid of cells drawn by one component: the same pixels as one renderer per cell, only the cells in view
// looked at, visibility from the drawn cells, and the layout kept by copies and set from text.

#include "frame/script.h"
#include "platform/render/tilemap.h"
#include "render_fixture.h"

namespace hl::test {
namespace {

class Seen final : public Script<Seen> {
  public:
    static void describe(ClassBuilder<Seen>& c) { c.name("Seen"); }
    void onBecameVisible() override { log += 'V'; }
    void onBecameInvisible() override { log += 'I'; }
    std::string log;
};

class TilemapTest : public RenderTest {
  protected:
    // Cells 0.1 wide: one art pixel of the 10 px test sprites per output pixel at 640x320.
    Tilemap& addMap(int columns, int rows, Vec3 at = {0, 0, 0}) {
        GameObject& go = world->createObject("map");
        go.transform().setPosition(at);
        auto* m = go.addComponent<Tilemap>();
        m->cellSize = 0.1f;
        m->resize(columns, rows);
        return *m;
    }
    void put(Tilemap& m, int x, int y, const char* sprite) { ASSERT_TRUE(m.setCell(x, y, m.tileNumber(sprite))); }
};

TEST_F(TilemapTest, CellsDrawWhereOneRendererPerCellWouldAtEveryScale) {
    addCamera({3.2f, 1.6f, -10});
    // red10's pivot is its bottom-left corner, half's and bar's their middle: each lands in its cell the way
    // its pivot says (bar, 2 px high, sits in the middle of its 10 px row).
    Tilemap& m = addMap(6, 3, {0.05f, 0.2f, 0});
    put(m, 0, 0, "red10");
    put(m, 1, 1, "half");
    put(m, 2, 0, "bar");
    put(m, 5, 2, "red10");
    const Image map = shot();
    EXPECT_EQ(map.at(5, 319 - 20), kRed);       // cell (0,0): x 5..14, rows 20..29 from the bottom
    EXPECT_EQ(map.at(14, 319 - 29), kRed);
    EXPECT_EQ(map.at(15, 319 - 25), kBlack);
    EXPECT_EQ(map.at(16, 319 - 35), kRed);      // cell (1,1): red half, then blue half
    EXPECT_EQ(map.at(21, 319 - 35), kBlue);
    EXPECT_EQ(map.at(27, 319 - 24), kWhite);    // cell (2,0): the bar on rows 24..25
    EXPECT_EQ(map.at(27, 319 - 26), kBlack);
    EXPECT_EQ(map.at(27, 319 - 23), kBlack);

    // The same art as separate renderers at each sprite's pivot in its cell, drawn at one and two output
    // pixels per art pixel: byte for byte the same picture.
    const Image bigMap = renderToImage(*world, {1280, 640});
    m.setEnabled(false);
    addSprite("a", "red10", {0.05f, 0.2f, 0});
    addSprite("b", "half", {0.05f + 0.15f, 0.2f + 0.15f, 0});
    addSprite("c", "bar", {0.05f + 0.25f, 0.2f + 0.05f, 0});
    addSprite("d", "red10", {0.05f + 0.5f, 0.2f + 0.2f, 0});
    EXPECT_TRUE(shot().pixels() == map.pixels());
    EXPECT_TRUE(renderToImage(*world, {1280, 640}).pixels() == bigMap.pixels());
}

TEST_F(TilemapTest, OnlyTheCellsNearTheViewAreLookedAtAndTheEdgesStillDraw) {
    Camera& cam = addCamera({100.03f, 1.6f, -10});  // x 96.83..103.23: columns 968..1032 of a long level
    Tilemap& m = addMap(20000, 2);
    const int red = m.tileNumber("red10");
    for (int x = 0; x < 20000; ++x) m.setCell(x, 0, red);
    int visited = 0;
    m.forEachCellIn(cam.viewFor({640, 320}).world, [&](const Tilemap::Placed&) { ++visited; });
    EXPECT_GE(visited, 65);
    EXPECT_LE(visited, 70);
    const Image img = shot();
    EXPECT_EQ(img.at(0, 315), kRed);  // the cells cut by the view's edges
    EXPECT_EQ(img.at(639, 315), kRed);
    EXPECT_EQ(img.at(320, 305), kBlack);
}

TEST_F(TilemapTest, TheMapIsVisibleWhileADrawnCellIsAndItsBoundsAreTheDrawnCells) {
    Camera& cam = addCamera();  // x 0..6.4
    Tilemap& m = addMap(80, 4);
    put(m, 70, 1, "red10");  // the grid reaches into the view, its only drawn cell does not
    put(m, 72, 2, "bar");
    auto& seen = *m.gameObject().addComponent<Seen>();
    Bounds b;
    ASSERT_TRUE(m.worldBounds(b));
    EXPECT_NEAR(b.xMin, 7.0f, 1e-5f);
    EXPECT_NEAR(b.yMin, 0.1f, 1e-5f);
    EXPECT_NEAR(b.xMax, 7.3f, 1e-5f);
    EXPECT_NEAR(b.yMax, 0.26f, 1e-5f);
    world->frames(1);
    EXPECT_EQ(seen.log, "");
    cam.transform().setPosition({4.0f, 1.6f, -10});
    world->frames(1);
    EXPECT_EQ(seen.log, "V");
    m.setEnabled(false);
    world->frames(1);
    EXPECT_EQ(seen.log, "VI");
    m.setEnabled(true);
    m.setCell(70, 1, 0);
    m.setCell(72, 2, 0);
    world->frames(1);
    EXPECT_FALSE(m.worldBounds(b)) << "an empty map covers nothing";
    EXPECT_EQ(seen.log, "VI");
}

TEST_F(TilemapTest, CopiesKeepTheLayoutAndTextSetsItWithErrorsNamed) {
    addCamera();
    Tilemap& m = addMap(3, 2);
    put(m, 0, 0, "red10");
    put(m, 2, 1, "half");
    EXPECT_FALSE(m.setCell(3, 0, 1));
    EXPECT_FALSE(m.setCell(0, 0, 3)) << "the palette has two tiles";
    const FieldInfo& layout = *m.classInfo().field("layout");
    EXPECT_EQ(layout.format(m), "3 2; red10,half; 1,0,0,0,0,2");
    Tilemap* copy = world->instantiate(m, {1, 1});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->spriteAt(2, 1), "half");
    Bounds b;
    ASSERT_TRUE(copy->worldBounds(b));
    EXPECT_NEAR(b.xMin, 1.0f, 1e-5f);

    std::string err;
    const FieldContext ctx;
    ASSERT_TRUE(layout.parse(*copy, "2 1; bar; 0,1", ctx, err)) << err;
    EXPECT_EQ(copy->spriteAt(1, 0), "bar");
    ASSERT_TRUE(copy->worldBounds(b));
    EXPECT_NEAR(b.xMin, 1.1f, 1e-5f) << "a new layout is measured again";
    struct Bad {
        const char* text;
        const char* says;
    };
    for (const Bad& c : {Bad{"2 1; bar; 1", "a grid of 2 x 1 has 2 cells, found 1"},
                         Bad{"1 1; bar; 2", "cell 1 is 2, but there is 1 tile"},
                         Bad{"2; bar; 1,1", "expected the grid's size"},
                         Bad{"1 1; bar", "expected 'COLUMNS ROWS;"}}) {
        EXPECT_FALSE(layout.parse(*copy, c.text, ctx, err)) << c.text;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.text << ": " << err;
    }
    EXPECT_EQ(copy->spriteAt(1, 0), "bar") << "a refused text changes nothing";
}

}  // namespace
}  // namespace hl::test
