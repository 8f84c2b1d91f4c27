// The crumbling row as the game registers it, with the camera's wake area around it.

#include <set>

#include "app/scene_script_templates.h"
#include "frame/random.h"
#include "objects/object9.h"
#include "objects/stage_objects_fixture.h"
#include "player/obj_collision.h"

namespace hl::test {
namespace {

struct CrumbleRow : StageObjects {
    CrumbleRow() { RegisterSceneScriptTemplates(); }
    /// A crumbling row switched on as the camera would, and kept on (there is no camera area here).
    Object9& awakeRow(Vec3 at) {
        GameObject& root = *spawn(tmpl::crumble_row, at);
        root.getComponent<objCollsion>()->active_mode = true;
        GameObject& row = child(root, "row");
        row.setActive(true);
        return *row.getComponent<Object9>();
    }
};

TEST_F(CrumbleRow, TheCrumblingRowDropsAnyOfItsPiecesTheLastOneToo) {
    Random::seed(7);
    Object9& o = awakeRow({0, 1, 0});
    o.index = 2;  // the last piece of a short row must be able to go
    step();
    o.activate = true;
    std::set<int> picked;
    for (int cycle = 0; cycle < 40; ++cycle) {
        picked.insert(o.random_number);
        framesAt(60, 100);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1}));
    EXPECT_LT(y(*o.obj[1]), 1.0f);
}

TEST_F(CrumbleRow, TheCrumblingRowRunsItsCycleInTheSameTimeAtAnyFrameRateAndStartsOnThePlayer) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        Object9& o = awakeRow({0, 1, 0});
        GameObject& root = o.transform().parent()->gameObject();
        framesAt(fps, 1);
        EXPECT_FALSE(o.activate);
        player({0.5f, 1.3f});  // steps into its area
        playerBody->gameObject().setTag(tag::UNDEAD);
        framesAt(fps, 2);
        ASSERT_TRUE(o.activate);
        world.destroy(playerBody->gameObject());
        const int first = o.random_number;
        GameObject& piece = *o.obj[size_t(first)];
        const float home = y(piece);
        // A cycle is 100 frames at 60 fps: shaking for 50, still for 10, sinking 1.8 units a second for 40.
        framesAt(fps, fps * 3 / 2);  // 1.5 s: half a second into the sinking
        EXPECT_NEAR(y(piece), home - 0.9f, 0.15f);  // counted per frame unscaled, at 30 fps not yet sinking
        framesAt(fps, fps / 4);  // past 1.67 s: a new pick
        EXPECT_LT(o.delay_time, 0.2f);
        world.destroy(root);
        framesAt(fps, 1);
    }
}

}  // namespace
}  // namespace hl::test
