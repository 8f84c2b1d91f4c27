/*
 * Steps a headless world in fixed frames of a sixtieth of a second and reads positions, scales,
 * the fade's alpha and completion counts at chosen frames. Expected values follow from elapsed
 * time over duration, and timeScale is changed to tell game time from real time. The tests cover a
 * tween component, moves and shakes started on an object, and the screen fade. The last one uses a
 * world with no UI system, where a move has to finish inside the call.
 */
#include "platform/ui/tween_position.h"
#include "platform/ui/tweens.h"
#include "ui_fixture.h"

namespace hl::test {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST_F(UITest, TweenPositionRunsItsDurationAndFinishesOnce) {
    GameObject& go = world.createObject("bonusLife");
    auto* tw = go.addComponent<TweenPosition>();
    tw->from = {0, 0, 0};
    tw->to = {2, 1, 0};
    tw->duration = 1;
    tw->setEnabled(false);
    int finished = 0;
    tw->onFinished.add([&] { ++finished; });

    // The run starts here, after its handler is attached: 30 of 60 frames take x half way from 0
    // to 2, which is 1.
    tw->setEnabled(true);
    world.frames(30, kFrame);
    EXPECT_NEAR(go.transform().localPosition().x, 1.0f, 1e-3f);
    world.frames(29, kFrame);
    EXPECT_TRUE(tw->enabled());
    EXPECT_EQ(finished, 0);
    // This is frame 60 of the one-second run. The tween then sits exactly on its target, reports
    // once and switches itself off.
    world.frames(1, kFrame);
    EXPECT_FALSE(tw->enabled());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(go.transform().localPosition(), (Vec3{2, 1, 0}));
    world.frames(30, kFrame);
    EXPECT_EQ(finished, 1);

    // The reset moves the object at once, with no frame stepped, and PlayForward revives the tween
    // that had switched itself off.
    tw->ResetToBeginning();
    EXPECT_EQ(go.transform().localPosition(), (Vec3{0, 0, 0}));
    tw->PlayForward();
    world.time().timeScale = 0;  // game time stands still while paused...
    world.frames(120, kFrame);
    EXPECT_EQ(finished, 1);
    tw->ignoreTimeScale = true;  // ...unless the tween follows real time
    world.frames(60, kFrame);
    EXPECT_EQ(finished, 2);

    world.time().timeScale = 1;
    tw->PlayReverse();
    world.frames(60, kFrame);
    EXPECT_EQ(go.transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(finished, 3);
}

TEST_F(UITest, MoveToTakesItsTimeInGameTimeWithEasing) {
    GameObject& go = world.createObject("optionUI");
    go.transform().setPosition({-0.3f, 2, 0});
    bool done = false;
    Tween::MoveTo(go, {-0.3f, -0.1f, 0}, 0.5f,
                  TweenOptions{.ease = Ease::Linear, .onComplete = [&] { done = true; }});
    world.time().timeScale = 0.5f;  // half speed: 0.5 s of game time takes a real second
    world.frames(30, kFrame);
    // 30 frames at half speed are 0.25 s of the 0.5 s move, so y has covered half of the 2.1 units
    // and stands at 0.95.
    EXPECT_NEAR(go.transform().position().y, 2 - 2.1f * 0.5f, 1e-3f);
    EXPECT_FALSE(done);
    world.frames(30, kFrame);
    EXPECT_TRUE(done);
    EXPECT_NEAR(go.transform().position().y, -0.1f, 1e-5f);
    EXPECT_FALSE(Tween::IsTweening(go));

    // A second move replaces the first, from wherever the object is.
    Tween::MoveTo(go, {5, 0, 0}, 1);
    // Time still runs at half speed. The one-second move would need 120 frames and its 0.2 s
    // replacement needs 24, so a tween count of 0 after 60 more frames shows that the first was
    // dropped.
    world.frames(10, kFrame);
    TweenOptions quad;
    quad.ease = Ease::OutQuad;
    Tween::MoveTo(go, {0, 0, 0}, 0.2f, quad);
    world.frames(60, kFrame);
    EXPECT_EQ(go.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(ui->tweenCount(), 0u);
}

TEST_F(UITest, ShakesComeBackToWhereTheyStarted) {
    GameObject& icon = world.createObject("timeIcon");
    icon.transform().setLocalScale({1.5f, 1.5f, 1});
    icon.transform().setLocalPosition({1, 2, 0});
    Tween::ShakeScale(icon, {0.2f, 0.2f, 0}, 0.5f);
    Tween::ShakePosition(icon, {0.1f, 0.1f, 0}, 1.0f);
    world.frames(5, kFrame);
    EXPECT_NE(icon.transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_NEAR(icon.transform().localScale().x, 1.5f, 0.2f + 1e-4f);
    // Shaking again mid-shake keeps the true rest value.
    Tween::ShakeScale(icon, {0.2f, 0.2f, 0}, 0.5f);
    // Both shakes are past their end now, the position shake after 65 frames of its 60. The
    // comparisons are exact, so the rest values must be put back, not merely approached.
    world.frames(60, kFrame);
    EXPECT_EQ(icon.transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(icon.transform().localPosition(), (Vec3{1, 2, 0}));

    // A tiny shake shorter than a frame is over by the next frame; one cut short by Stop goes back too.
    Tween::ShakeScale(icon, {0.001f, 0.001f, 0}, 0.001f);
    world.frames(1, kFrame);
    EXPECT_EQ(icon.transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
    Tween::ShakePosition(icon, {1, 1, 0}, 5);
    world.frames(3, kFrame);
    // Stop restores the position within the call, as no frame runs before the check.
    Tween::Stop(icon);
    EXPECT_EQ(icon.transform().localPosition(), (Vec3{1, 2, 0}));
}

TEST_F(UITest, TweensEndWithTheirObject) {
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b");
    b.transform().setLocalPosition({3, 0, 0});
    Tween::MoveTo(a, {1, 0, 0}, 1);
    Tween::ShakePosition(b, {1, 1, 0}, 1);
    world.frames(3, kFrame);
    world.destroy(a);
    // Deactivating ends the shake like destroying does, but b still exists and must also return to
    // its rest position.
    b.setActive(false);
    world.frames(3, kFrame);
    EXPECT_EQ(ui->tweenCount(), 0u);
    EXPECT_EQ(b.transform().localPosition(), (Vec3{3, 0, 0}));
}

TEST_F(UITest, FadeFollowsRealTimeWhenAskedEvenAtTimeScaleZero) {
    world.time().timeScale = 0;
    int done = 0;
    Tween::FadeOut(world, 0.5f, {{0, 0, 0, 1}, false, [&] { ++done; }});
    world.frames(60, kFrame);
    EXPECT_EQ(ui->fade().alpha(), 0.0f) << "game-time fade stands still while paused";
    EXPECT_TRUE(ui->fade().running());

    Tween::FadeOut(world, 0.5f, {{0, 0, 0, 1}, true, [&] { ++done; }});
    // 15 frames are 0.25 s of the 0.5 s fade, so alpha is one half. Completion comes on frame 30
    // and not on 29.
    world.frames(15, kFrame);
    EXPECT_NEAR(ui->fade().alpha(), 0.5f, 1e-3f);
    world.frames(14, kFrame);
    EXPECT_EQ(done, 0);
    world.frames(1, kFrame);
    EXPECT_EQ(done, 1);  // the replaced fade never completes
    EXPECT_FLOAT_EQ(ui->fade().alpha(), 1.0f);
    world.frames(10, kFrame);
    EXPECT_FLOAT_EQ(ui->fade().alpha(), 1.0f) << "the screen stays black until a fade in";

    // A fade in starts opaque and clears; a completion may chain the next fade.
    world.time().timeScale = 1;
    // The fade in ends on frame 60 and its handler starts a 15-frame fade out from inside the
    // completion. The fade is therefore still running after 60 frames and finished, opaque, after
    // 75.
    Tween::FadeIn(world, 1, {{0, 0, 0, 1}, false, [&] { Tween::FadeOut(world, 0.25f); }});
    EXPECT_FLOAT_EQ(ui->fade().alpha(), 1.0f);
    world.frames(60, kFrame);
    EXPECT_TRUE(ui->fade().running());
    world.frames(15, kFrame);
    EXPECT_FALSE(ui->fade().running());
    EXPECT_FLOAT_EQ(ui->fade().alpha(), 1.0f);

    // The fade covers the whole canvas, over everything else.
    widgetAt("panel", 640, 360).getComponent<UISprite>()->spriteName = "x";
    const UIDrawList list = ui->collect();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().kind, UIDrawCommand::Kind::Fill);
    // The last command is drawn on top. Its width is in world units, where 100 canvas units make
    // 1, so 1280 becomes 12.8.
    EXPECT_FLOAT_EQ(list.back().rect.width(), 12.8f);
}

TEST(TweenWithoutSystem, MoveLandsAtOnceAndSaysWhy) {
    // Clearing the captured log first ensures that the message found below comes from this move.
    Log::setEcho(false);
    Log::clearCaptured();
    World world;
    GameObject& go = world.createObject("rewardUI");
    bool done = false;
    Tween::MoveTo(go, {0, -0.87f, 0}, 2,
                  TweenOptions{.ease = Ease::Linear, .onComplete = [&] { done = true; }});
    EXPECT_EQ(go.transform().position(), (Vec3{0, -0.87f, 0}));
    EXPECT_TRUE(done);
    EXPECT_TRUE(Log::contains("UISystem::install"));
}

}  // namespace
}  // namespace hl::test
