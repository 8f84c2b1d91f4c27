// Pixels drawn by the software renderer at known places: camera mapping, flips, rotation, order, tiling,
// tint, letterboxing and the HUD camera.

#include "render_fixture.h"

namespace hl::test {
namespace {

// Renders small scenes and compares single pixels with places worked out by hand. Each test adds a
// camera and sprites through the RenderTest fixture, sets fields or transforms, and draws with
// shot() at 640x320 or with renderToImage at another size. Under the fixture's camera one world
// unit is 100 pixels and y points up, while image rows count down from the top, so world (x, y)
// lands at column 100x and row 320 - 100y. Objects stay in the world between shots, so a later
// shot in the same test shows what the change before it did.
class DrawingTest : public RenderTest {};

TEST_F(DrawingTest, CameraMapsWorldUnitsToPixelsWithYUp) {
    addCamera();
    // Ten pixels each way from the corner: columns 0..9, rows 310..319. The black probes at column
    // 10 and row 309 are the first ones outside.
    addSprite("a", "red10", {0, 0});  // bottom-left pivot at the view's bottom-left corner
    addSprite("b", "red10", {1.0f, 2.0f});
    Image img = shot();
    EXPECT_EQ(img.at(0, 319), kRed);
    EXPECT_EQ(img.at(9, 310), kRed);
    EXPECT_EQ(img.at(10, 315), kBlack);
    EXPECT_EQ(img.at(0, 309), kBlack);
    // (1, 2) is 100 px right and 200 px up from the bottom-left: rows 110..119 from the top.
    EXPECT_EQ(img.at(100, 119), kRed);
    EXPECT_EQ(img.at(109, 110), kRed);
    EXPECT_EQ(img.at(100, 120), kBlack);
    // The camera moved right by one unit shifts everything 100 px left.
    world->find("Main Camera")->transform().setPosition({4.2f, 1.6f, -10});
    img = shot();
    // The second sprite has moved from column 100 to column 0, so column 10 is now just past its
    // right edge.
    EXPECT_EQ(img.at(0, 119), kRed);
    EXPECT_EQ(img.at(10, 119), kBlack);
}

TEST_F(DrawingTest, FlipsMirrorAboutThePivot) {
    addCamera();
    struct Case {
        bool flipX;
        float scaleX;
        Rgba left, right;
    } cases[] = {
        {false, 1, kRed, kBlue},
        {true, 1, kBlue, kRed},
        {false, -1, kBlue, kRed},
        {true, -1, kRed, kBlue},  // both mirrorings cancel
    };
    for (const Case& c : cases) {
        SpriteRenderer& r = addSprite("h", "half", {1, 1});
        r.flipX = c.flipX;
        r.transform().setLocalScale({c.scaleX, 1, 1});
        Image img = shot();
        // Centre pivot at (1,1): pixels x 95..104, rows 215..224.
        EXPECT_EQ(img.at(96, 220), c.left) << "flipX " << c.flipX << " scale " << c.scaleX;
        EXPECT_EQ(img.at(103, 220), c.right) << "flipX " << c.flipX << " scale " << c.scaleX;
        // Column 94 is just left of the sprite. It stays black in all four cases because mirroring
        // about a centre pivot does not move the picture.
        EXPECT_EQ(img.at(94, 220), kBlack);
        // Every case draws at the same place, so the old sprite has to be gone before the next one
        // is added.
        world->destroy(r.gameObject());
        world->frame(1 / 60.0f);
    }
}

TEST_F(DrawingTest, LargerOutputsScaleArtPixelsWholeWithFlipsKept) {
    addCamera();
    addSprite("a", "red10", {0, 0});
    addSprite("h", "half", {1, 1}).flipX = true;
    for (int round = 0; round < 2;
         ++round) {  // the second round draws from the scaled copies made by the first
        // Everything doubles: red10 fills columns 0..19 and rows 620..639, and the centre of the
        // flipped sprite moves from (100, 220) to (200, 440).
        Image img = renderToImage(*world, {1280, 640});  // two output pixels per art pixel
        EXPECT_EQ(img.at(0, 639), kRed);
        EXPECT_EQ(img.at(19, 620), kRed);
        EXPECT_EQ(img.at(20, 630), kBlack);
        EXPECT_EQ(img.at(19, 619), kBlack);
        EXPECT_EQ(img.at(190, 440), kBlue);  // flipped: blue on the left, 190..199
        EXPECT_EQ(img.at(199, 440), kBlue);
        EXPECT_EQ(img.at(200, 440), kRed);
        EXPECT_EQ(img.at(209, 440), kRed);
        EXPECT_EQ(img.at(210, 440), kBlack);
    }
}

TEST_F(DrawingTest, RotationTurnsAboutThePivot) {
    addCamera();
    SpriteRenderer& r = addSprite("bar", "bar", {1, 1});  // 10x2 centred at pixel (100, 220)
    Image flat = shot();
    EXPECT_EQ(flat.at(96, 220), kWhite);
    EXPECT_EQ(flat.at(100, 216), kBlack);
    // A quarter turn swaps the bar's sides: from columns 95..104 and rows 219..220 to columns
    // 99..100 and rows 215..224. Row 216 therefore turns white and column 95 turns black.
    r.transform().setLocalEulerZ(90);
    Image up = shot();
    EXPECT_EQ(up.at(100, 216), kWhite);
    EXPECT_EQ(up.at(100, 223), kWhite);
    EXPECT_EQ(up.at(95, 220), kBlack);
}

TEST_F(DrawingTest, SortingLayerThenOrderThenCreation) {
    addCamera();
    SpriteRenderer& a = addSprite("a", "red10", {1, 1});
    // The two cover the same pixels. The left half of b, columns 100..104, is red like a, and its
    // right half, 105..109, is blue, so column 108 tells which of them is on top.
    SpriteRenderer& b = addSprite("b", "half", {1.05f, 1.05f});  // covers a's pixels 100..109
    EXPECT_EQ(shot().at(102, 215), kRed) << "created later draws on top at equal order";
    a.sortingOrder = 5;
    EXPECT_EQ(shot().at(102, 215), kRed);
    b.sortingOrder = 6;
    EXPECT_EQ(shot().at(102, 215), kRed) << "b's left half is red too; look at its right half";
    EXPECT_EQ(shot().at(108, 215), kBlue);
    a.sortingOrder = 7;
    EXPECT_EQ(shot().at(108, 215), kRed);
    b.sortingLayerName = "Foreground";  // a later layer beats any order
    EXPECT_EQ(shot().at(108, 215), kBlue);
    // The unknown name is logged, and it does not lift a above b, which is still in Foreground.
    a.sortingLayerName = "NoSuchLayer";
    EXPECT_EQ(shot().at(108, 215), kBlue);
    EXPECT_TRUE(Log::contains("no sorting layer named 'NoSuchLayer'"));
}

TEST_F(DrawingTest, DisabledRenderersInactiveObjectsAndClearTintDrawNothing) {
    addCamera();
    SpriteRenderer& r = addSprite("a", "red10", {1, 1});
    r.setEnabled(false);
    EXPECT_EQ(shot().at(102, 215), kBlack);
    // Each way of hiding the sprite is undone before the next is tried, so a black pixel has one
    // cause at a time.
    r.setEnabled(true);
    r.gameObject().setActive(false);
    EXPECT_EQ(shot().at(102, 215), kBlack);
    r.gameObject().setActive(true);
    r.color = {1, 1, 1, 0.5f};
    // Half-clear red over the black background: 255 * 0.5 is about 128, with 2 allowed for
    // rounding.
    const Rgba half = shot().at(102, 215);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    r.color = {0, 1, 1, 1};  // tint multiplies: red times cyan is black
    EXPECT_EQ(shot().at(102, 215), kBlack);
}

TEST_F(DrawingTest, TiledMaterialRepeatsAcrossItsRectangleAndScrollsWithTheOffset) {
    addCamera();
    GameObject& go = world->createObject("bg");
    go.transform().setPosition({1, 1});  // centre pivot: rectangle x 0.6..1.4, y 0.95..1.05
    auto* r = go.addComponent<SpriteRenderer>();
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {0.8f, 0.1f};
    r->material.edit().mainTexture = "stripe";  // 20 px: 10 red then 10 green
    // Four repeats across the rectangle's 80 pixels make each one 20 pixels wide, the picture's
    // own width, so the colour changes every 10 pixels.
    r->material.edit().mainTextureScale = {4, 1};
    const int row = 220;
    // Probes the second and ninth pixel of each 10-pixel run, which catches a shift of two pixels
    // either way, and then the first pixel outside each end, columns 59 and 140.
    auto expectRun = [&](const Image& img, std::vector<Rgba> runs, const char* what) {
        for (size_t i = 0; i < runs.size(); ++i) {
            const int x = 60 + int(i) * 10;
            EXPECT_EQ(img.at(x + 1, row), runs[i]) << what << " run " << i;
            EXPECT_EQ(img.at(x + 8, row), runs[i]) << what << " run " << i;
        }
        EXPECT_EQ(img.at(59, row), kBlack) << what;
        EXPECT_EQ(img.at(140, row), kBlack) << what;
    };
    expectRun(shot(), {kRed, kGreen, kRed, kGreen, kRed, kGreen, kRed, kGreen}, "offset 0");
    // Offsets count in repeats of the picture: 0.5 of 20 pixels is 10, which swaps the two
    // colours.
    r->material.edit().mainTextureOffset = {0.5f, 0};
    expectRun(shot(), {kGreen, kRed, kGreen, kRed, kGreen, kRed, kGreen, kRed}, "offset 0.5");
    r->material.edit().mainTextureOffset = {7.25f, 0};  // whole turns wrap; a quarter shifts by 5 px
    Image img = shot();
    // The quarter turn starts the picture 5 pixels in: red at 60..64, green at 65..74, then red
    // again from 75.
    EXPECT_EQ(img.at(61, row), kRed);
    EXPECT_EQ(img.at(66, row), kGreen);
    EXPECT_EQ(img.at(76, row), kRed);
}

TEST_F(DrawingTest, ALayerMostlyClearShowsWhatIsBehindItAndItsRowsInPlaceUprightOrFlipped) {
    addCamera();
    SpriteRenderer& behind = addSprite("behind", "red10", {0.6f, 0.9f});  // x 60..70, y 220..230 on screen
    behind.transform().setLocalScale({8, 2, 1});                           // x 60..140, rows 210..230
    GameObject& go = world->createObject("layer");
    go.transform().setPosition({1, 1});  // rectangle x 0.6..1.4, y 0.95..1.05: rows 215..225
    auto* r = go.addComponent<SpriteRenderer>();
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {0.8f, 0.1f};
    // Puts the layer over the red sprite, so red seen inside its rectangle has come through its
    // clear rows.
    r->sortingOrder = 1;
    r->material.edit().mainTexture = "hills";
    r->material.edit().mainTextureScale = {4, 1};
    struct Case {
        bool flipY;
        int greenFrom;  // first green row on screen
    };
    // The layer's top row is 215. Upright, the green rows 6 and 7 land on 221 and 222; flipped,
    // row r moves to 9 - r, so they land on 218 and 217. The half-clear edges stay one row above
    // and one below the green.
    for (const Case& c : {Case{false, 221}, Case{true, 217}}) {
        SCOPED_TRACE(c.flipY ? "flipped" : "upright");
        r->flipY = c.flipY;
        const Image img = shot();
        // Starts above the layer and ends below it, so a row drawn outside its rectangle would
        // show up as well.
        for (int y = 212; y < 228; ++y) {
            const bool green = y >= c.greenFrom && y < c.greenFrom + 2;
            const bool edge = y == c.greenFrom - 1 || y == c.greenFrom + 2;
            // Near the left end, in the middle and near the right end, so that different repeats
            // of the picture are checked.
            for (int x : {61, 99, 138}) {
                const Rgba p = img.at(x, y);
                if (!edge) {
                    EXPECT_EQ(p, green ? kGreen : kRed) << x << "," << y;
                    continue;
                }
                // Half-clear white over red, blended.
                EXPECT_NEAR(p.r, 255, 3) << x << "," << y;
                EXPECT_NEAR(p.g, 128, 2) << x << "," << y;
                EXPECT_EQ(p.g, p.b) << x << "," << y;
            }
        }
    }
}

TEST_F(DrawingTest, UnknownNamesShowTheMissingSpriteAndSayWhich) {
    addCamera();
    addSprite("a", "no_such_sprite", {1, 1});
    Image img = shot();
    // An unknown sprite must still draw something visible; which colour it has is left open.
    EXPECT_NE(img.at(100, 220), kBlack);
    EXPECT_TRUE(Log::contains("no sprite named 'no_such_sprite'"));
    SpriteRenderer& bg = addSprite("b", "", {3, 1});
    // The sprite name is empty here and the material's picture is the unknown one. The message
    // must also name the object.
    bg.material.edit().mainTexture = "no_such_material";
    shot();
    EXPECT_TRUE(Log::contains("no material picture named 'no_such_material' (on 'b')"));
}

TEST_F(DrawingTest, WideOutputsGetSideBarsAndTheHudCameraDrawsOnTop) {
    Camera& cam = addCamera();
    cam.backgroundColor = {0, 0, 1, 1};
    // 300 * 2.4 is 720, leaving (1000 - 720) / 2 = 140 pixels of bar on each side. Columns 139 and
    // 141 lie on either side of the left border.
    Image wide = renderToImage(*world, {1000, 300});  // aspect 3.33 > 2.4: viewport 720 wide
    EXPECT_EQ(wide.at(10, 150), kBlack);
    EXPECT_EQ(wide.at(990, 150), kBlack);
    EXPECT_EQ(wide.at(500, 150), kBlue);
    EXPECT_EQ(wide.at(141, 150), kBlue);
    EXPECT_EQ(wide.at(139, 150), kBlack);

    GameObject& hudGo = world->createObject("HUD Camera");
    hudGo.transform().setPosition({0, -100});
    auto* hud = hudGo.addComponent<Camera>();
    hud->makeScreenSpace();
    // At 640x320 the 1280x720 reference fits at 0.444; the canvas grows to 1440x720.
    EXPECT_NEAR(hud->canvasSize().x, 1440, 0.5f);
    EXPECT_NEAR(hud->canvasSize().y, 720, 0.5f);
    GameObject& icon = world->createObject("icon");
    icon.setLayer(kUILayer);
    // The icon is placed by canvas position, so the test does not depend on where the HUD camera
    // stands in the world.
    const Vec2 at = hud->canvasToWorld({0, 0});  // bottom-left corner of the canvas
    icon.transform().setPosition({at.x, at.y});
    icon.transform().setLocalScale({4.5f, 4.5f, 1});  // 10 art px * 4.5 = 45 canvas units = 20 output px
    icon.addComponent<SpriteRenderer>()->sprite = "red10";
    // A world sprite in the same place on the default layer is left out of the HUD and vice versa.
    addSprite("world", "red10", {0, 0}).color = {0, 1, 0, 1};
    Image img = shot();
    // The world sprite's green tint times its red gives black, so red here means the icon covers
    // it. Blue at column 21 is the world camera's background, still there after the HUD camera has
    // drawn.
    EXPECT_EQ(img.at(0, 319), kRed);
    EXPECT_EQ(img.at(19, 300), kRed);
    EXPECT_EQ(img.at(21, 319), kBlue);
    // The middle of the 640x320 output must map to the middle of the 1440x720 canvas.
    const Vec2 c = hud->screenToCanvas({320, 160});
    EXPECT_NEAR(c.x, 720, 0.5f);
    EXPECT_NEAR(c.y, 360, 0.5f);
}

TEST_F(DrawingTest, CopiesOfATemplateKeepEveryRendererField) {
    GameObject& go = world->createObject("src");
    auto* r = go.addComponent<SpriteRenderer>();
    std::string err;
    const FieldContext ctx;
    // Values are set from text through the registered fields. A new renderer field should get an
    // entry here, or the comparison below may just match one default with another.
    for (auto [name, text] : {std::pair{"sprite", "half"},
                              {"color", "1,0.5,0.25,0.75"},
                              {"flipX", "true"},
                              {"sortingLayerName", "Foreground"},
                              {"sortingOrder", "3"},
                              {"drawMode", "1"},
                              {"size", "2,0.5"},
                              {"material", "texture=stripe offset=0.25,0 tiling=3,1"}})
        ASSERT_TRUE(r->classInfo().field(name)->parse(*r, text, ctx, err)) << name << ": " << err;
    auto* copy = world->instantiate(*r, {1, 2});
    ASSERT_NE(copy, nullptr);
    // Walks the registered fields instead of a fixed list, comparing each as text.
    for (const FieldInfo& f : r->classInfo().fields) EXPECT_EQ(f.format(*copy), f.format(*r)) << f.name;
    // Read directly as well, since two equal texts would not show a value that was lost in both
    // objects.
    EXPECT_EQ(copy->material->mainTextureOffset, (Vec2{0.25f, 0}));
    // An offset needs two numbers. The parse must fail and quote the part it could not read.
    EXPECT_FALSE(r->classInfo().field("material")->parse(*r, "offset=1", ctx, err));
    EXPECT_NE(err.find("offset=1"), std::string::npos) << err;
}

}  // namespace
}  // namespace hl::test
