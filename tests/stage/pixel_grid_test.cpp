// A frame of a level at the window sizes players use: every art pixel of the world a whole block of screen
// pixels, a known sprite exactly its art scaled up by a whole number, and the level's ten rows all in view.

#include <gtest/gtest.h>

#include "platform/backend/headless_backend.h"
#include "platform/render/pixel_grid.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"
#include "stage/Flag.h"
#include "stage_fixture.h"

namespace hl::test {
namespace {

class PixelGridTest : public StageFixture {};

bool same(Rgba a, Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(PixelGridTest, EveryWorldArtPixelIsAWholeBlockAtEveryWindowSize) {
    if (!Templates::has("flag")) Templates::add("flag", [](GameObject& root) { root.addComponent<Flag>(); });
    struct Case {
        PixelSize size;
        float scale;
    };
    const Case cases[] = {{{1280, 720}, 2}, {{1920, 1080}, 3}, {{2560, 1440}, 4}, {{2340, 1080}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.w) + "x" + std::to_string(c.size.h));
        backend.detach();
        HeadlessBackend screen(HeadlessOptions{c.size, false});
        screen.attach(world);
        user.SetCurrentWorld(1);
        user.SetCurrentLevel(1);
        world.loadSceneNow("1-1");
        mgr = find("GameManager")->getComponent<manager>();
        ASSERT_TRUE(runUntil([&] { return mgr->playing(); }, 400));
        runFor(0.5);

        const Camera* camera = Camera::main(world);
        ASSERT_NE(camera, nullptr);
        const PixelGrid grid = pixelGridFor(*camera, c.size);
        ASSERT_EQ(grid.scale, c.scale);
        const int k = int(grid.scale);
        // Rows 0-9 of the level, and all the camera itself sees, are drawn.
        const Bounds seen = camera->viewFor(c.size).world;
        EXPECT_LE(grid.view.world.yMin, 0.001f);
        EXPECT_GE(grid.view.world.yMax, 3.2f - 0.001f);
        EXPECT_LE(grid.view.world.xMin, seen.xMin + 0.01f);
        EXPECT_GE(grid.view.world.xMax, seen.xMax - 0.01f);

        // A known sprite, standing on whole art pixels of the drawn view, in front of everything.
        const Sprite& coin = SpriteLibrary::current().find("coin");
        const int atX = 40, atY = 60;  // its top-left corner, canvas pixels
        GameObject& probe = world.createObject("Probe");
        probe.transform().setPosition({grid.view.world.xMin + (atX + coin.pivot.x) / kPixelsPerUnit,
                                       grid.view.world.yMax - (atY + coin.rect.h - coin.pivot.y) / kPixelsPerUnit,
                                       -5});
        auto* r = probe.addComponent<SpriteRenderer>();
        r->sprite = "coin";
        r->sortingLayerName = "Foreground";
        r->sortingOrder = 10000;
        frame();
        const Image shot = renderToImage(world, c.size);
        ASSERT_EQ(shot.width(), c.size.w);

        const Image& page = SpriteLibrary::current().pages()[coin.page];
        int opaque = 0;
        for (int ay = 0; ay < coin.rect.h; ++ay)
            for (int ax = 0; ax < coin.rect.w; ++ax) {
                const Rgba art = page.at(coin.rect.x + ax, coin.rect.y + ay);
                if (art.a != 255) continue;
                ++opaque;
                const int x0 = grid.onOutput.x + (atX + ax) * k, y0 = grid.onOutput.y + (atY + ay) * k;
                for (int y = y0; y < y0 + k; ++y)
                    for (int x = x0; x < x0 + k; ++x)
                        ASSERT_TRUE(same(shot.at(x, y), art)) << "art pixel " << ax << "," << ay << " at " << x
                                                              << "," << y;
            }
        EXPECT_GT(opaque, 20);

        // Everywhere the HUD does not cover, the frame is made of uniform k x k blocks on the grid.
        UIDrawList hud = world.subsystem<UISystem>()->collect();
        const CameraView ui = UICanvas::view(world, c.size);
        std::vector<SDL_Rect> covered;
        for (const UIDrawCommand& d : hud) {
            const Vec2 tl = ui.toScreen({d.rect.xMin, d.rect.yMax}), br = ui.toScreen({d.rect.xMax, d.rect.yMin});
            covered.push_back({int(tl.x) - k - 2, int(tl.y) - k - 2, int(br.x - tl.x) + 2 * k + 4,
                               int(br.y - tl.y) + 2 * k + 4});
        }
        int blocks = 0, uneven = 0;
        for (int by = grid.onOutput.y; by + k <= grid.onOutput.y + grid.onOutput.h; by += k)
            for (int bx = grid.onOutput.x; bx + k <= grid.onOutput.x + grid.onOutput.w; bx += k) {
                const SDL_Rect block{bx, by, k, k};
                bool hidden = false;
                for (const SDL_Rect& h : covered) hidden = hidden || SDL_HasIntersection(&block, &h);
                if (hidden) continue;
                ++blocks;
                const Rgba first = shot.at(bx, by);
                bool even = true;
                for (int y = by; y < by + k; ++y)
                    for (int x = bx; x < bx + k; ++x) even = even && same(shot.at(x, y), first);
                uneven += !even;
            }
        EXPECT_GT(blocks, grid.canvas.w * grid.canvas.h / 2) << "most of the world is free of the HUD";
        EXPECT_EQ(uneven, 0) << "of " << blocks << " blocks";
        screen.detach();
        backend.attach(world);
    }
}

}  // namespace
}  // namespace hl::test
