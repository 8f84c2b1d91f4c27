// The player's own controls in a level, through the real input path: a remapped key runs the player and the
// old key no longer does; a moved, resized control is pressed at its new place and not at the old one; the
// left-handed layout puts jump on the left; the opacity shows; a reset brings the game's layout back.

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/transform.h"
#include "game/control_settings.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_sprite.h"
#include "stage_fixture.h"

namespace hl::test {
namespace {

class TouchLayoutTest : public StageFixture {
  protected:
    /// A finger down (or up) at a canvas point.
    void finger(PlatformEventType type, Vec2 canvas) {
        PlatformEvent e;
        e.type = type;
        e.finger = 5;
        e.pixels = UICanvas::worldToScreen(world, UICanvas::canvasToWorld(world, canvas));
        backend.queue(e);
        frame();
    }
    /// Is the named control held while a finger is down at the canvas point?
    bool pressesAt(std::string_view control, Vec2 canvas) {
        finger(PlatformEventType::FingerDown, canvas);
        const bool held = world.subsystem<InputSystem>()->isHeld(control);
        finger(PlatformEventType::FingerUp, canvas);
        return held;
    }
    void key(PlatformEventType type, Key k) {
        PlatformEvent e;
        e.type = type;
        e.key = k;
        backend.queue(e);
        frame();
    }
    float playerX() { return find("Player")->transform().position().x; }
    /// How far the runner goes while `k` is held for half a second, from standing to standing again (it
    /// slides on for a while after a run).
    float runWith(Key k) {
        auto standing = [&] {  // over a few frames: not every frame has a physics step
            const float x = playerX();
            for (int i = 0; i < 6; ++i) frame();
            return std::fabs(playerX() - x) < 1e-4f;
        };
        EXPECT_TRUE(runUntil(standing, 600));
        const float from = playerX();
        key(PlatformEventType::KeyDown, k);
        EXPECT_EQ(world.subsystem<InputSystem>()->isHeld("right"), k != Key::Right);
        runFor(0.5);
        key(PlatformEventType::KeyUp, k);
        EXPECT_TRUE(runUntil(standing, 600));
        return playerX() - from;
    }
    Vec2 canvasCentre(GameObject* go) {
        const Vec3 p = go->transform().position();
        return UICanvas::worldToCanvas(world, {p.x, p.y});
    }
};

TEST_F(TouchLayoutTest, ARemappedKeyRunsThePlayerAndTheOldKeyNoLonger) {
    KeyBindings b = KeyBindings::defaults();
    ASSERT_TRUE(b.bindKey(BoundAction::Right, 0, Key::L));  // in place of the right arrow
    ControlSettings().saveBindings(b);
    startPlaying();  // the level's scene load gives the input system the record's keys
    EXPECT_GT(runWith(Key::L), 0.3f);
    EXPECT_NEAR(runWith(Key::Right), 0, 1e-3f) << "the right arrow is no longer bound";
    EXPECT_GT(runWith(Key::D), 0.3f) << "the other key of right still is";
}

TEST_F(TouchLayoutTest, AMovedResizedControlIsPressedAtItsNewPlaceOnly) {
    TouchLayout l = TouchLayout::defaults();
    l[TouchControl::Jump] = {{-500, 300}, 0.6f};  // 500 from the right edge, 300 up, smaller
    l.opacity = 0.5f;
    ControlSettings().saveLayout(l);
    startPlaying();
    const Vec2 moved{1280 - 500, 300};
    EXPECT_NEAR(canvasCentre(mgr->jump_obj.get()).x, moved.x, 0.01f);
    EXPECT_NEAR(canvasCentre(mgr->jump_obj.get()).y, moved.y, 0.01f);
    EXPECT_TRUE(pressesAt("jump", moved));
    EXPECT_TRUE(pressesAt("jump", {moved.x + 60, moved.y})) << "the touch area shrinks with the control";
    EXPECT_FALSE(pressesAt("jump", {moved.x + 80, moved.y}));
    EXPECT_FALSE(pressesAt("jump", {1150, 130})) << "the old place presses nothing";
    EXPECT_TRUE(pressesAt("left", {120, 120}));
    EXPECT_FLOAT_EQ(mgr->jump_obj->getComponent<UISprite>()->alpha(), 0.5f);
}

TEST_F(TouchLayoutTest, TheLeftHandedLayoutPutsJumpLeftAndTheArrowsRight) {
    TouchLayout l = TouchLayout::defaults();
    l.leftHanded = true;
    ControlSettings().saveLayout(l);
    startPlaying();
    EXPECT_TRUE(pressesAt("jump", {130, 130}));
    EXPECT_TRUE(pressesAt("left", {1280 - 270, 120}));
    EXPECT_TRUE(pressesAt("right", {1280 - 120, 120}));
    EXPECT_FALSE(pressesAt("left", {120, 120}));

    // A reset on the controls page brings the game's layout back for the next level.
    ControlSettings().resetLayout();
    startPlaying();
    EXPECT_TRUE(pressesAt("left", {120, 120}));
    EXPECT_TRUE(pressesAt("jump", {1150, 130}));
}

TEST_F(TouchLayoutTest, APhoneScreenKeepsTheControlsByTheirEdgesAndOffThePauseButton) {
    backend.setOutputSize({2340, 1080});
    backend.attach(world);
    TouchLayout l = TouchLayout::defaults();
    l[TouchControl::Right] = {{-60, 700}, 1.6f};  // pushed into the top-right corner, onto the pause button
    ControlSettings().saveLayout(l);
    startPlaying();
    const Vec2 canvas = UICanvas::size(world);
    ASSERT_NEAR(canvas.x, 1560, 1);
    EXPECT_TRUE(pressesAt("jump", {canvas.x - 130, 130}));
    Bounds right, pause;
    ASSERT_TRUE(UIControl::on(*mgr->right_obj).front()->hitRect(right));
    ASSERT_TRUE(UIControl::on(*mgr->pause_obj).front()->hitRect(pause));
    EXPECT_FALSE(right.overlaps(pause));
    EXPECT_TRUE(UICanvas::view(world).world.contains({right.xMax, right.yMax}));
    EXPECT_TRUE(pressesAt("pause", UICanvas::worldToCanvas(world, pause.center())));
}

// What the player's size does is seen, not only felt: at a desktop's 720 lines a control of 96 art pixels
// drawn as whole blocks stayed one size from 0.6 to 1.6, only its touch area changed.
TEST_F(TouchLayoutTest, AResizedControlIsDrawnAtItsSize) {
    int atOne = 0;
    for (const float size : {1.0f, 0.6f, 1.6f}) {
        SCOPED_TRACE(size);
        TouchLayout l = TouchLayout::defaults();
        l[TouchControl::Jump].size = size;
        ControlSettings().saveLayout(l);
        startPlaying();
        GameObject& jump = *mgr->jump_obj;
        // Where the picture with the control and the one without differ is what the control draws.
        const Image with = renderToImage(world, {1280, 720});
        jump.setActive(false);
        const Image without = renderToImage(world, {1280, 720});
        jump.setActive(true);
        int x0 = 1280, x1 = -1;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                if (!(with.at(x, y) == without.at(x, y))) x0 = std::min(x0, x), x1 = std::max(x1, x);
        ASSERT_GE(x1, x0) << "the control is drawn";
        const int width = x1 - x0 + 1;
        if (!atOne) atOne = width;
        EXPECT_NEAR(width, size * float(atOne), 3);
    }
}

}  // namespace
}  // namespace hl::test
