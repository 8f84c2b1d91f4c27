// The level's screen as the template builds it: controls a thumb can hit, a HUD inside the safe area on any
// screen, and what a frame of a level actually shows.

#include <SDL.h>

#include <filesystem>

#include "platform/render/render_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_touch_area.h"
#include "stage/Flag.h"
#include "stage_fixture.h"

namespace hl::test {
namespace {

class LevelScreen : public StageFixture {
  protected:
    ~LevelScreen() override { UICanvas::setSafeInsets({}); }

    /// Canvas rectangle of everything drawn under `go` that is shown now.
    Bounds drawnCanvasRect(GameObject& go) {
        Bounds all{1e9f, 1e9f, -1e9f, -1e9f};
        for (UISprite* s : go.getComponentsInChildren<UISprite>()) {
            Bounds r;
            if (!s->rect(r)) continue;
            const Vec2 lo = UICanvas::worldToCanvas(world, {r.xMin, r.yMin});
            const Vec2 hi = UICanvas::worldToCanvas(world, {r.xMax, r.yMax});
            all = {std::min(all.xMin, lo.x), std::min(all.yMin, lo.y), std::max(all.xMax, hi.x),
                   std::max(all.yMax, hi.y)};
        }
        return all;
    }

    std::string shotPath(const std::string& name) {
        const char* dir = std::getenv("HEARTLEAP_SHOT_DIR");
        return (std::filesystem::path(dir ? dir : ::testing::TempDir()) / name).string();
    }
};

TEST_F(LevelScreen, TheControlsAreNamedAndTheirTouchAreasAreLargerThanTheirArt) {
    startPlaying();
    struct Case {
        Ref<GameObject> go;
        const char* name;
    };
    for (const Case& c : {Case{mgr->left_obj, "left"}, Case{mgr->right_obj, "right"},
                          Case{mgr->jump_obj, "jump"}, Case{mgr->pause_obj, "pause"}}) {
        SCOPED_TRACE(c.name);
        const auto controls = UIControl::on(*c.go);
        ASSERT_EQ(controls.size(), 1u);
        EXPECT_EQ(controls[0]->controlName, c.name);
        EXPECT_EQ(UIControl::named(world, c.name), controls[0]);
        auto* art = c.go->getComponent<UISprite>();
        auto* area = c.go->getComponent<UITouchArea>();
        ASSERT_TRUE(art && area);
        EXPECT_GT(area->size.x, art->canvasSize().x);
        EXPECT_GT(area->size.y, art->canvasSize().y);
    }
    // Left and right meet without overlapping, so a thumb between them presses exactly one.
    const Bounds l = mgr->left_obj->getComponent<UITouchArea>()->worldRect();
    const Bounds r = mgr->right_obj->getComponent<UITouchArea>()->worldRect();
    EXPECT_NEAR(l.xMax, r.xMin, 1e-4f);

    // Holding a control shows its pressed art.
    auto* input = world.subsystem<InputSystem>();
    input->press("jump", 3);
    frame();
    EXPECT_EQ(mgr->jump_obj->getComponent<UISprite>()->spriteName, "ctrl_jump_pressed");
    input->release(3);
    frame();
    EXPECT_EQ(mgr->jump_obj->getComponent<UISprite>()->spriteName, "ctrl_jump");
}

TEST_F(LevelScreen, TheHudStaysInsideTheSafeAreaOfAWidePhone) {
    backend.detach();
    HeadlessBackend phone(HeadlessOptions{{2400, 1080}, false});
    phone.attach(world);
    UICanvas::setSafeInsets({90, 0, 90, 40});  // a notch on each side in landscape, a home bar below
    startPlaying();
    frame();
    const Bounds safe = UICanvas::safeCanvasRect(world);
    for (const Ref<GameObject>& g : {mgr->topLeft, mgr->bottomLeft, mgr->bottomRight, mgr->pause_obj}) {
        SCOPED_TRACE(g->name());
        const Bounds b = drawnCanvasRect(*g);
        EXPECT_GE(b.xMin, safe.xMin);
        EXPECT_GE(b.yMin, safe.yMin);
        EXPECT_LE(b.xMax, safe.xMax);
        EXPECT_LE(b.yMax, safe.yMax);
    }
    phone.detach();
    backend.attach(world);
}

TEST_F(LevelScreen, AFrameOfLevelOneShowsTheWorldTheHudAndThePanels) {
    // The game registers the goal flag's template with the app; the picture needs only its pole.
    if (!Templates::has("flag")) Templates::add("flag", [](GameObject& root) { root.addComponent<Flag>(); });
    user.SetCurrentWorld(1);
    user.SetCurrentLevel(1);
    world.loadSceneNow("1-1");
    ASSERT_NE(find("GameManager"), nullptr)
        << "the level file must load: " << (Log::captured().empty() ? "" : Log::captured().front());
    mgr = find("GameManager")->getComponent<manager>();
    std::string error;
    frame();
    EXPECT_TRUE(saveScreenshot(world, shotPath("stage_loading.png"), &error)) << error;
    ASSERT_TRUE(runUntil([&] { return mgr->playing(); }, 400));
    runFor(1.5);
    EXPECT_TRUE(saveScreenshot(world, shotPath("stage_play.png"), &error)) << error;

    const Image play = renderToImage(world);
    ASSERT_EQ(play.width(), 1280);
    // The heart stands in the top-left corner and the jump control in the bottom-right one.
    auto lit = [&](int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += play.at(x, y).r > 200 && play.at(x, y).g < 120;
        return n;
    };
    EXPECT_GT(lit(24, 20, 100, 100), 50) << "the red heart";

    click(mgr->pauseBtn1.get());
    frame();
    EXPECT_TRUE(saveScreenshot(world, shotPath("stage_pause.png"), &error)) << error;
    click(mgr->resumeBtn.get());
    world.sendMessage(*find("GameManager"), msg::CheckChoiceLife);
    runFor(0.4);  // the fireworks burst beside the panel
    EXPECT_TRUE(saveScreenshot(world, shotPath("stage_clear.png"), &error)) << error;

    world.loadSceneNow("1-1");
    mgr = find("GameManager")->getComponent<manager>();
    ASSERT_TRUE(runUntil([&] { return mgr->playing(); }, 400));
    mgr->player->transform().setPosition({3, -1, 0});
    ASSERT_TRUE(runUntil([&] { return active(mgr->gameoverPanel); }, 30));
    EXPECT_TRUE(saveScreenshot(world, shotPath("stage_gameover.png"), &error)) << error;
}

}  // namespace
}  // namespace hl::test
