#pragma once
// Small generated art and a world with a render system, shared by the render tests.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"
#include "platform/art/sprites.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace hl::test {

inline constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};

inline Image solid(int w, int h, Rgba c) {
    return Image(w, h, c);
}

/// Left half `a`, right half `b`.
inline Image halves(int w, int h, Rgba a, Rgba b) {
    Image img(w, h, a);
    img.fillRect({w / 2, 0, w - w / 2, h}, b);
    return img;
}

/// Installs a library of a few sprites and clips:
///   red10 (10x10, pivot bottom-left), half (10x10 red|blue, pivot centre), bar (10x2 white, pivot centre),
///   f0..f3 (4x4, pivot centre) and clips walk (f0-f3, 10 fps loop, event "step" on frame 2),
///   pop (f0-f2, 10 fps once), swing (f0-f2, 10 fps pingpong); materials "stripe" (20x10 red|green) and
///   "hills" (20x10, clear but for green rows 6 and 7 from the top and half-clear white rows 5 and 8).
inline void installTestArt() {
    std::vector<ParseError> errors;
    SpriteAtlasBuilder b(256);
    auto sprite = [&](std::string name, Image img, Vec2 pivot) {
        SpriteDef d;
        d.name = std::move(name);
        d.frames.push_back(std::move(img));
        d.pivot = pivot;
        b.addSprite(std::move(d), errors);
    };
    sprite("red10", solid(10, 10, kRed), {0, 0});
    sprite("half", halves(10, 10, kRed, kBlue), {5, 5});
    sprite("bar", solid(10, 2, kWhite), {5, 1});
    SpriteDef frames;
    frames.name = "f";
    for (int i = 0; i < 4; ++i) frames.frames.push_back(solid(4, 4, Rgba{uint8_t(40 * (i + 1)), 0, 0, 255}));
    frames.pivot = {2, 2};
    b.addSprite(std::move(frames), errors);
    auto clip = [&](std::string name, LoopMode mode, int n, std::vector<ClipEvent> events = {}) {
        ClipDef c;
        c.name = std::move(name);
        c.fps = 10;
        c.mode = mode;
        for (int i = 0; i < n; ++i) c.frames.push_back({"f", i, {}});
        c.events = std::move(events);
        b.addClip(std::move(c), errors);
    };
    clip("walk", LoopMode::Loop, 4, {{2, "step"}});
    clip("pop", LoopMode::Once, 3);
    clip("swing", LoopMode::PingPong, 3);
    auto sprites = std::make_shared<const Sprites>(b.build(errors));
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    std::map<std::string, Image, std::less<>> materials;
    materials["stripe"] = halves(20, 10, kRed, kGreen);
    // A parallax layer: clear above, a green hill in rows 6-7 with a half-clear white edge above and below it
    // (rows 5 and 8), clear below.
    Image hills(20, 10, kTransparent);
    hills.fillRect({0, 5, 20, 4}, Rgba{255, 255, 255, 128});
    hills.fillRect({0, 6, 20, 2}, kGreen);
    materials["hills"] = std::move(hills);
    SpriteLibrary::use(sprites, std::move(materials));
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        installTestArt();
        world = std::make_unique<World>();
        world->addSubsystem(std::make_unique<RenderSystem>(PixelSize{640, 320}));
    }

    /// A world camera whose view is x in [0, 6.4], y in [0, 3.2] at 640x320: one output pixel per art pixel.
    Camera& addCamera(Vec3 at = {3.2f, 1.6f, -10}) {
        GameObject& go = world->createObject("Main Camera");
        go.transform().setPosition(at);
        auto* cam = go.addComponent<Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
        return *cam;
    }

    SpriteRenderer& addSprite(const char* name, const char* sprite, Vec3 at) {
        GameObject& go = world->createObject(name);
        go.transform().setPosition(at);
        auto* r = go.addComponent<SpriteRenderer>();
        r->sprite = sprite;
        return *r;
    }

    Image shot() { return renderToImage(*world, {640, 320}); }

    std::unique_ptr<World> world;
};

}  // namespace hl::test
