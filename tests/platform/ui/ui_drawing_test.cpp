/*
 * Draws the UI into off-screen surfaces with SDL's software renderer and judges the resulting
 * pixels. The first tests count pixels of exact colours or measure what was drawn against a plain
 * grey background. The later ones draw the same content in different ways over a varied pattern
 * and demand that no pixel differs. SDL objects are released in a fixed order, textures first,
 * then the renderer, then the surface it draws on. The suite loads the art once, so sprite names
 * and font glyphs refer to real pictures.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "platform/art/art_library.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/label.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_font.h"
#include "platform/ui/ui_renderer.h"
#include "ui_fixture.h"

namespace hl::test {
namespace {

/// Draws the canvas with SDL's software renderer and hands back the pixels.
Image drawCanvas(World& world) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Image out(1280, 720);
    {
        // The cache lives in an inner scope so that its textures are gone before the renderer that
        // owns them is destroyed.
        TextureCache textures;
        SDL_SetRenderDrawColor(sdl, 40, 40, 40, 255);
        SDL_RenderClear(sdl);
        renderUI(world, sdl, textures, {1280, 720});
        // SDL may hold draw commands back in a batch, so without the flush the surface could be
        // read before they are carried out.
        SDL_RenderFlush(sdl);
        // The image's rows are packed at 1280 * 4 bytes, while the surface states its own pitch,
        // so each side passes its own row length.
        SDL_ConvertPixels(1280, 720, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.pixels().data(), 1280 * 4);
        textures.clear();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return out;
}

// Counts exact matches only, so a blended pixel is not counted. The right and bottom edges are
// exclusive: {0, 0, 1280, 720} covers a whole canvas shot.
int countColour(const Image& img, Rgba c, IntRect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += img.at(x, y) == c;
    return n;
}

class UIDrawingTest : public UITest {
  protected:
    // GoogleTest runs this once before the suite's first test. The library it installs is shared
    // by the tests that follow, which only read from it.
    static void SetUpTestSuite() {
        SpriteLibrary::use(std::make_shared<const ArtLibrary>(
            ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets")));
    }
};

TEST_F(UIDrawingTest, LabelDrawsItsTextInsideItsRectangleAndTheFadeCoversAll) {
    GameObject& go = world.createObject("levelLb");
    auto* lb = go.addComponent<Label>();
    lb->setText("LEVEL  1 - 3");
    lb->color = {1, 1, 0, 1};
    lb->pivot = UIPivot::TopLeft;
    lb->alignment = TextAlignment::Left;
    // With a top-left pivot this point is the text's upper left corner. Canvas y runs upward and
    // pixel rows downward, so y 620 is row 720 - 620 = 100.
    go.transform().setPosition(
        {UICanvas::canvasToWorld(world, {100, 620}).x, UICanvas::canvasToWorld(world, {100, 620}).y, 0});

    const TextSize ts = uiFont().measure("LEVEL  1 - 3");
    ASSERT_GT(ts.width, 0) << "the font comes from the glyph sprites";
    Bounds r;
    ASSERT_TRUE(lb->rect(r));
    // The rectangle is in world units, 100 canvas units each, and this label draws a font pixel 3
    // units wide. A text 50 font pixels wide would measure 1.5 here.
    EXPECT_NEAR(r.width() * 100, ts.width * 3.0f, 1e-3f);
    EXPECT_NEAR(r.height() * 100, ts.height * 3.0f, 1e-3f);

    const Image shot = drawCanvas(world);
    const Rgba yellow{255, 255, 0, 255};
    const IntRect inside{100, 100, ts.width * 3, ts.height * 3};  // canvas y 620 is pixel row 100
    EXPECT_GT(countColour(shot, yellow, inside), 50);
    // Equal counts for the whole canvas and for the rectangle mean that no text pixel lies outside
    // it.
    EXPECT_EQ(countColour(shot, yellow, {0, 0, 1280, 720}), countColour(shot, yellow, inside));

    lb->setText("");
    EXPECT_EQ(countColour(drawCanvas(world), yellow, {0, 0, 1280, 720}), 0);

    lb->setText("THE END");
    // A fade of zero duration is fully opaque after a single frame, so all 921,600 pixels must be
    // black, the label's included.
    Tween::FadeOut(world, 0);
    world.frame(1.0f / 60);
    const Image black = drawCanvas(world);
    EXPECT_EQ(countColour(black, {0, 0, 0, 255}, {0, 0, 1280, 720}), 1280 * 720);
}

TEST_F(UIDrawingTest, AnOutlinedLabelShowsItsOutlineUnderNewTextAndLetsGoOfOldText) {
    GameObject& go = world.createObject("timeLb");
    auto* lb = go.addComponent<Label>();
    lb->color = {1, 1, 0, 1};
    lb->outlineColor = {0, 0, 1, 1};
    go.transform().setPosition({UICanvas::canvasToWorld(world, {640, 360}).x,
                                UICanvas::canvasToWorld(world, {640, 360}).y, 0});
    const Rgba yellow{255, 255, 0, 255}, blue{0, 0, 255, 255};
    const IntRect all{0, 0, 1280, 720};

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The cache, renderer and surface outlive the single draws here, unlike in drawCanvas,
        // because the counts at the end concern textures kept from one draw to the next.
        TextureCache textures;
        auto draw = [&] {
            SDL_SetRenderDrawColor(sdl, 40, 40, 40, 255);
            SDL_RenderClear(sdl);
            renderUI(world, sdl, textures, {1280, 720});
            SDL_RenderFlush(sdl);
            Image out(1280, 720);
            SDL_ConvertPixels(1280, 720, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, out.pixels().data(), 1280 * 4);
            // Tells the cache that a frame is over. The loop of 400 draws below relies on this to
            // make unused text textures go.
            textures.endFrame();
            return out;
        };
        // No pixel count can be -1, so the first text passes the comparison. After that,
        // neighbouring texts must differ in their number of yellow pixels, as "149" and "148" do
        // by their last digit.
        int lastYellow = -1;
        for (const char* text : {"149", "148", "1"}) {
            SCOPED_TRACE(text);
            lb->setText(text);
            const Image shot = draw();
            const TextSize ts = uiFont().measure(text);
            const int yellowAt = countColour(shot, yellow, all);
            // Every font pixel is a 3x3 block; the outline takes the neighbours of the glyphs' pixels.
            EXPECT_EQ(yellowAt % 9, 0);
            EXPECT_GT(countColour(shot, blue, all), yellowAt / 2);
            EXPECT_NE(yellowAt, lastYellow) << "the new text is drawn";
            Bounds r;
            ASSERT_TRUE(lb->rect(r));
            // World y runs upward, so the top edge is yMax. The margin of 4 pixels is 3 for one
            // font pixel of outline plus 1 for the shift, and the size grows by 8 to cover both
            // sides.
            const Vec2 tl = UICanvas::worldToScreen(world, {r.xMin, r.yMax});
            // A font pixel of outline on each side, and the pixel the blocks may move to stand whole.
            const IntRect inside{int(tl.x) - 4, int(tl.y) - 4, ts.width * 3 + 8, ts.height * 3 + 8};
            EXPECT_EQ(countColour(shot, yellow, inside), yellowAt);
            EXPECT_EQ(countColour(shot, blue, inside), countColour(shot, blue, all));
            lastYellow = yellowAt;
        }
        EXPECT_EQ(textures.transientCount(), 6u) << "text and outline of each of three texts";
        // The three texts were drawn one after another without any being dropped. Repeating the
        // last one long enough retires the other two with their outlines, which takes the count
        // from 6 to 2.
        for (int i = 0; i < 400; ++i) draw();
        EXPECT_EQ(textures.transientCount(), 2u) << "only the text shown now is kept";
        textures.clear();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// A button asked at one and a half art pixels per pixel (the controls page's key slots) comes out the same
// size wherever it stands, and never larger than asked: the table of slots neither overlaps nor mixes sizes.
TEST_F(UIDrawingTest, AButtonAtAHalfScaleIsDrawnAlikeAtEveryPlaceAndNoLargerThanAsked) {
    // The slot is 144 by 54 canvas units, and at 1280x720 one unit is one pixel. These are the
    // limits checked below.
    GameObject& go = widgetAt("slot", 0, 0, 96 * 1.5f, 36 * 1.5f);
    go.getComponent<UISprite>()->spriteName = "ui_button";
    const Rgba back{40, 40, 40, 255};
    int firstW = 0, firstH = 0;
    for (int row = 0; row < 5; ++row)
        for (const float x : {310.f, 460.f, 610.f, 760.f, 940.f, 1090.f}) {
            const float y = 490.f - float(row) * 60;
            SCOPED_TRACE("at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
            const Vec2 p = at(x, y);
            go.transform().setPosition({p.x, p.y, 0});
            const Image shot = drawCanvas(world);
            // The box starts inside out, so if nothing is drawn x1 stays below x0 and the
            // assertion stops the test before a size is computed.
            int x0 = 1280, x1 = -1, y0 = 720, y1 = -1;
            for (int py = 0; py < 720; ++py)
                for (int px = 0; px < 1280; ++px)
                    if (!(shot.at(px, py) == back))
                        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            ASSERT_GE(x1, x0) << "drawn";
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            EXPECT_LE(w, 144);
            EXPECT_LE(h, 54);
            // The first place sets the size that the other 29 must match. Rounding each edge
            // separately could make the size vary with the position.
            if (!firstW) firstW = w, firstH = h;
            EXPECT_EQ(w, firstW);
            EXPECT_EQ(h, firstH);
        }
}

// A veil or backdrop is a panel's art stretched far past the screen so that any screen is covered; what shows
// must be exactly what copying the whole stretched picture shows, over whatever lies under it.
TEST_F(UIDrawingTest, APictureStretchedFarPastTheScreenShowsWhatItsWholeCopyShows) {
    const Sprite& art = SpriteLibrary::current().find("ui_panel");
    const int k = 48;  // art pixels this many canvas units wide: 4 screens and more, and whole blocks already
    const int w = art.rect.w * k, h = art.rect.h * k;
    // Guards the premise of the test: if the art shrank, the stretched picture might no longer
    // exceed four screens and the case of interest would not be met.
    ASSERT_GT(double(w) * h, 4.0 * 1280 * 720);
    GameObject& veil = widgetAt("Veil", 640, 360, float(w), float(h));
    UISprite& sprite = *veil.getComponent<UISprite>();
    sprite.spriteName = "ui_panel";

    // The formats differ in what they store: SDL_PIXELFORMAT_RGB888 keeps no alpha,
    // SDL_PIXELFORMAT_RGBA32 does. Blending is therefore tried on both kinds of target.
    struct Case {
        Uint32 format;
        Color tint;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGB888, {0.10f, 0.06f, 0.19f, 1}},  // the loading panel's backdrop: opaque ink
        {SDL_PIXELFORMAT_RGB888, {0, 0, 0, 0.55f}},           // a panel's veil
        {SDL_PIXELFORMAT_RGBA32, {0.35f, 0.3f, 0.45f, 0.9f}},  // the main menu's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        SCOPED_TRACE(c.tint.a);
        sprite.color = c.tint;
        // With whole set, this copies the entire stretched picture through SDL as the reference.
        // Otherwise it goes through renderUI. Both start from the same pattern, so any difference
        // comes from the drawing.
        auto draw = [&](bool whole) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, c.format);
            // Something varied under the veil, so that every blended value is met.
            for (int y = 0; y < 720; ++y)
                for (int x = 0; x < 1280; ++x)
                    static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                        SDL_MapRGB(surface->format, Uint8(x), Uint8(y), Uint8(x ^ y));
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
            Image out(1280, 720);
            {
                TextureCache textures;
                if (whole) {
                    SDL_Texture* page = TextureCache::make(sdl, SpriteLibrary::current().pages()[size_t(art.page)]);
                    // SDL takes tints as bytes, so each channel is scaled and rounded to nearest:
                    // an alpha of 0.55 is 140.25 and becomes 140. The exact comparison below
                    // leaves no room for a different rounding in the UI's own drawing.
                    SDL_SetTextureColorMod(page, Uint8(std::lround(c.tint.r * 255)), Uint8(std::lround(c.tint.g * 255)),
                                           Uint8(std::lround(c.tint.b * 255)));
                    SDL_SetTextureAlphaMod(page, Uint8(std::lround(c.tint.a * 255)));
                    const SDL_Rect src{art.rect.x, art.rect.y, art.rect.w, art.rect.h};
                    // Centred on the screen like the widget at (640, 360). The left and top edges
                    // are negative, and SDL clips what falls outside.
                    const SDL_Rect dst{640 - w / 2, 360 - h / 2, w, h};
                    SDL_RenderCopy(sdl, page, &src, &dst);
                    SDL_DestroyTexture(page);
                } else {
                    // The return value is checked too: the veil must take a single draw call.
                    EXPECT_EQ(renderUI(world, sdl, textures, {1280, 720}), 1);
                }
                SDL_RenderFlush(sdl);
                SDL_ConvertPixels(1280, 720, c.format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                                  out.pixels().data(), 1280 * 4);
                textures.clear();
            }
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
            return out;
        };
        const Image shown = draw(false), whole = draw(true);
        int differ = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) differ += shown.at(x, y) != whole.at(x, y);
        EXPECT_EQ(differ, 0) << "pixels unlike the whole copy's";
    }
}

// The menus' art drawn the cheap way (runs of fills) must show exactly what copying it shows, over whatever lies
// under it, at either window size, tinted and see-through as the menus draw it; art that cannot be drawn so
// (cut by the screen's edge, mirrored, too finely painted) is still copied.
TEST_F(UIDrawingTest, MenuArtDrawnAsFillsShowsWhatItsCopyShows) {
    // One row per widget. The rows mix whole and fractional scales, opaque and see-through tints,
    // and art that has to fall back to copying, all drawn together in one scene.
    struct Art {
        const char* name;
        const char* sprite;
        float x, y, w, h;  // w 0: the sprite's own size, at scale h
        Color tint;
    };
    const Art arts[] = {
        {"Card", "ui_panel", 640, 430, 528, 288, {1, 1, 1, 1}},
        {"Veil", "ui_panel", 300, 220, 300, 200, {0.35f, 0.3f, 0.45f, 0.9f}},
        {"Start", "ui_button_green", 640, 150, 192, 72, {0.8f, 0.8f, 0.8f, 1}},
        {"Slot", "ui_button_red", 1000, 600, 144, 54, {1, 1, 1, 0.5f}},  // 1.5 units per art pixel
        {"Icon", "ui_icon_play", 200, 600, 0, 2, {1, 1, 1, 1}},
        {"Loose", "ui_button", 900, 300, 101, 37, {1, 0.9f, 0.7f, 0.75f}},  // at its size, not whole blocks
        {"Bar", "ui_slider_fill", 1000, 150, 0, 2, {1, 1, 1, 1}},
        {"Edge", "ui_panel", 1250, 690, 200, 100, {1, 1, 1, 1}},  // cut by the screen's corner
        {"Mirror", "ui_icon_back", 100, 100, 0, -2, {1, 1, 1, 1}},
        {"Logo", "title_logo", 640, 560, 0, 1, {1, 1, 1, 1}},
    };
    for (const Art& a : arts) {
        GameObject& go = widgetAt(a.name, a.x, a.y, a.w, a.w > 0 ? a.h : 0);
        UISprite& s = *go.getComponent<UISprite>();
        s.spriteName = a.sprite;
        s.color = a.tint;
        // Only x takes the sign of h, so "Mirror" gets the scale {-2, 2, 1} and is flipped left to
        // right but stays upright.
        if (a.w == 0) go.transform().setLocalScale({a.h, std::abs(a.h), 1});
    }
    // With this off the button keeps its odd 101 by 37 size, so its art pixels cannot all be
    // equally large. The bar below is cut at 37% of its length, which need not fall on an art
    // pixel's edge.
    world.find("Loose")->getComponent<UISprite>()->wholeArtPixels = false;
    world.find("Bar")->getComponent<UISprite>()->fillAmount = 0.37f;
    for (const auto& [text, at, scale, colour] :
         {std::tuple{"LEVEL 1-1", Vec2{640, 300}, 3, Color{1, 0.8f, 0.2f, 1}},
          std::tuple{"MADE BY THE HEARTLEAP DEVELOPERS", Vec2{640, 40}, 2, Color{1, 1, 1, 0.8f}}}) {
        // The labels lie over the art at depth 3, one opaque and one see-through, so text and its
        // outline go through the same comparison.
        GameObject& go = world.createObject(text);
        const Vec2 p = UICanvas::canvasToWorld(world, at);
        go.transform().setPosition({p.x, p.y, 0});
        auto* lb = go.addComponent<Label>();
        lb->setText(text);
        lb->fontScale = scale;
        lb->color = colour;
        lb->outlineColor = {0.1f, 0.05f, 0.2f, 1};
        lb->depth = 3;
    }

    struct Case {
        int w, h;
        Uint32 format;
    };
    // The larger window is 1.5 times the canvas, so art at 2 units per pixel becomes 3 output
    // pixels wide, while the slot's 1.5 units become an uneven 2.25.
    for (const Case& c : {Case{1280, 720, SDL_PIXELFORMAT_RGB888}, Case{1920, 1080, SDL_PIXELFORMAT_RGB888},
                          Case{1280, 720, SDL_PIXELFORMAT_ABGR8888}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + SDL_GetPixelFormatName(c.format));
        // Holds what drawUIList returned for each way of drawing, indexed by the argument of draw,
        // for the checks after the comparison.
        int calls[3] = {0, 0, 0};
        // 0: copies; 1: fills asked of the renderer; 2: the opaque fills written into the output's pixels.
        auto draw = [&](int fills) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, c.format);
            // Unlike the veil's pattern, this one varies alpha as well, which matters for the
            // format that stores it. The pitch is in bytes, hence the division by 4 to index
            // 32-bit pixels.
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                        SDL_MapRGBA(surface->format, Uint8(x), Uint8(y), Uint8(x ^ y), Uint8(x + y));
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
            Image out(c.w, c.h);
            {
                TextureCache textures;
                // This is the same surface the renderer draws on, so direct writes and rendered
                // fills end up in one picture.
                if (fills == 2) textures.setOutputPixels(surface);
                calls[fills] =
                    drawUIList(sdl, textures, UICanvas::view(world, {c.w, c.h}), ui->collect(), fills != 0);
                SDL_RenderFlush(sdl);
                SDL_ConvertPixels(c.w, c.h, c.format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                                  out.pixels().data(), c.w * 4);
                textures.clear();
            }
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
            return out;
        };
        const Image copied = draw(0);
        for (int way : {1, 2}) {
            SCOPED_TRACE(way == 1 ? "fills by the renderer" : "fills into the output");
            const Image filled = draw(way);
            int differ = 0, firstX = -1, firstY = -1;
            // The count rises only for pixels that differ, and the first one in row order is
            // remembered to point a failure at a place on the screen.
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    if (copied.at(x, y) != filled.at(x, y) && differ++ == 0) firstX = x, firstY = y;
            EXPECT_EQ(differ, 0) << "pixels unlike the copy's, the first at " << firstX << "," << firstY;
        }
        // Equal pictures alone would also pass if everything were still copied. The call counts
        // show that the other paths were really taken: fills change the number, and those written
        // straight into the output no longer count as calls.
        EXPECT_NE(calls[0], calls[1]) << "some art was drawn as fills";
        EXPECT_LT(calls[2], calls[1]) << "some fills were written into the output";
    }
}

}  // namespace
}  // namespace hl::test
