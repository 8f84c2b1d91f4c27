#include <SDL.h>

#include <memory>

#include "platform/art/art_library.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/label.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_font.h"
#include "ui_fixture.h"

namespace hl::test {
namespace {

/// Draws the canvas with SDL's software renderer and hands back the pixels.
Image drawCanvas(World& world) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Image out(1280, 720);
    {
        TextureCache textures;
        SDL_SetRenderDrawColor(sdl, 40, 40, 40, 255);
        SDL_RenderClear(sdl);
        renderUI(world, sdl, textures, {1280, 720});
        SDL_RenderFlush(sdl);
        SDL_ConvertPixels(1280, 720, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.pixels().data(), 1280 * 4);
        textures.clear();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return out;
}

int countColour(const Image& img, Rgba c, IntRect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += img.at(x, y) == c;
    return n;
}

class UIDrawingTest : public UITest {
  protected:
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
    go.transform().setPosition(
        {UICanvas::canvasToWorld(world, {100, 620}).x, UICanvas::canvasToWorld(world, {100, 620}).y, 0});

    const TextSize ts = uiFont().measure("LEVEL  1 - 3");
    ASSERT_GT(ts.width, 0) << "the font comes from the glyph sprites";
    Bounds r;
    ASSERT_TRUE(lb->rect(r));
    EXPECT_NEAR(r.width() * 100, ts.width * 3.0f, 1e-3f);
    EXPECT_NEAR(r.height() * 100, ts.height * 3.0f, 1e-3f);

    const Image shot = drawCanvas(world);
    const Rgba yellow{255, 255, 0, 255};
    const IntRect inside{100, 100, ts.width * 3, ts.height * 3};  // canvas y 620 is pixel row 100
    EXPECT_GT(countColour(shot, yellow, inside), 50);
    EXPECT_EQ(countColour(shot, yellow, {0, 0, 1280, 720}), countColour(shot, yellow, inside));

    lb->setText("");
    EXPECT_EQ(countColour(drawCanvas(world), yellow, {0, 0, 1280, 720}), 0);

    lb->setText("THE END");
    Tween::FadeOut(world, 0);
    world.frame(1.0f / 60);
    const Image black = drawCanvas(world);
    EXPECT_EQ(countColour(black, {0, 0, 0, 255}, {0, 0, 1280, 720}), 1280 * 720);
}

}  // namespace
}  // namespace hl::test
