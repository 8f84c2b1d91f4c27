// Stage objects as a player meets them, in one test level per family (tests/scenario/stage_objects): bricks
// and ice, traps, and the switched blocks, spring, gates and lever bridge, driven through the on-screen
// controls; and the pause button freezing everything that moves.

#include <map>

#include "objects/box_ice.h"
#include "objects/brick_obj.h"
#include "objects/object21.h"
#include "objects/object22.h"
#include "platform/render/sprite_renderer.h"
#include "scenario/scenario_fixture.h"

namespace hl::test {
namespace {

struct StageObjectLevels : Scenario {
    StageObjectLevels() { LevelFiles::setFolder(SourceDir() + "/tests/scenario/stage_objects"); }

    template <class T>
    T* first() const {
        return world.findObjectOfType<T>();
    }
    float feet() const { return playerObject()->transform().position().y; }
    float x() const { return playerObject()->transform().position().x; }

    /// Where every placed object and its parts stand and whether they show: what a screenshot would tell.
    std::map<std::string, std::string> picture() const {
        std::map<std::string, std::string> out;
        GameObject* objects = world.find("StageData/Objects");
        if (!objects) return out;
        std::vector<std::pair<std::string, Transform*>> todo{{"", &objects->transform()}};
        while (!todo.empty()) {
            auto [path, t] = todo.back();
            todo.pop_back();
            for (size_t i = 0; i < t->children().size(); ++i) {
                Transform* c = t->children()[i];
                const std::string p = path + "/" + std::to_string(i) + c->gameObject().name();
                const Vec3 at = c->position();
                out[p] = std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(c->eulerZ()) +
                         (c->gameObject().activeInHierarchy() ? " on" : " off");
                todo.emplace_back(p, c);
            }
        }
        return out;
    }
};

TEST_F(StageObjectLevels, ABrickBrokenFromBelowStaysBrokenAndIceCracksThenShatters) {
    startPlaying(2, 9);
    BrickObj* brick = first<BrickObj>();  // the one right above the start
    ASSERT_NE(brick, nullptr);
    const float bottom = brick->transform().position().y - 0.16f;
    play({{1, true, "jump"}, {20, false, "jump"}});
    ASSERT_TRUE(runUntil([&] { return !brick->isFirst; }, 120)) << "the jump never reached the brick";
    EXPECT_FALSE(brick->brick_collider->activeSelf());
    frames(180);
    EXPECT_FALSE(brick->gameObject().activeSelf());
    // Jumping again goes through where it was.
    ASSERT_TRUE(runUntil([&] { return std::abs(playerVelocity().y) < 0.01f; }, 120));
    play({{1, true, "jump"}, {20, false, "jump"}});
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        top = std::max(top, feet() + 0.28f);
    }
    EXPECT_GT(top, bottom + 0.05f);
    EXPECT_TRUE(brick->isFirst == false && !brick->brick_collider->activeSelf());

    // Running into an ice block cracks it; backing off and running in again shatters it.
    BoxIce* ice = first<BoxIce>();
    ASSERT_NE(ice, nullptr);
    play({{1, true, "right"}});
    ASSERT_TRUE(runUntil([&] { return ice->touchCount == 1; }, 600));
    EXPECT_EQ(ice->ice_sprite->sprite, BoxIce::kCracked);
    play({{1, false, "right"}, {2, true, "left"}, {30, false, "left"}, {31, true, "right"}});
    ASSERT_TRUE(runUntil([&] { return ice->touchCount == 2; }, 300));
    EXPECT_FALSE(ice->ice_sprite->enabled());
    play({{1, false, "right"}});
    frames(170);  // 2 s of game time at the level's time scale
    EXPECT_FALSE(ice->gameObject().activeSelf());
}

TEST_F(StageObjectLevels, TheSwingingHazardBreaksTheHeartButSparesTheBlinkingRunner) {
    // Two hazards swing over the start, the second half a second behind the first: the first breaks the
    // heart, the second passes the blinking runner, and a later pass, once the blink is over, costs a life.
    startPlaying(8, 9);
    ASSERT_TRUE(runUntil([&] { return playerObject()->tag() == "UNDEAD"; }, 600));
    frames(70);  // the second ball has gone by
    EXPECT_FALSE(saw("life lost"));
    EXPECT_TRUE(runUntil([&] { return saw("life lost"); }, 600));
}

TEST_F(StageObjectLevels, TheSpringThrowsTheRunnerUpThenTheGatesMoveItAndTheLeverRaisesTheBridge) {
    startPlaying(6, 9);
    auto* body = playerObject()->getComponent<Rigidbody2D>();
    const float ground = feet();
    play({{1, true, "right"}});
    ASSERT_TRUE(runUntil([&] { return playerVelocity().y > 3.0f; }, 300)) << "never sprung";
    EXPECT_NEAR(playerVelocity().y, 3.5f, 0.15f);  // its own gravity acts after the throw
    float apex = ground;
    while (playerVelocity().y > 0 || feet() > ground + 0.01f) {
        frame();
        apex = std::max(apex, feet());
        if (world.time().frameCount > 5000) break;
    }
    const float g = 9.81f * body->gravityScale();
    EXPECT_NEAR(apex - ground, 3.5f * 3.5f / (2 * g), 0.25f * 3.5f * 3.5f / (2 * g));

    auto* gates = first<Object21>();
    const float gate2 = gates->gate2->transform().position().x;
    // Running on, the runner passes the first gate and is moved to the second at the next check.
    float lastX = x();
    bool moved = false;
    ASSERT_TRUE(runUntil(
        [&] {
            moved |= x() - lastX > 1.0f && std::abs(x() - gate2) < 0.05f;
            lastX = x();
            return moved;
        },
        400));

    auto* lever = first<Object22>();
    const float bridgeStart = lever->obj->transform().position().y;
    ASSERT_TRUE(runUntil([&] { return x() > lever->transform().position().x + 0.3f; }, 600));
    play({{1, false, "right"}});
    frames(200);
    EXPECT_NEAR(lever->obj->transform().position().y, bridgeStart + lever->bound, 1e-4f);
}

TEST_F(StageObjectLevels, PauseFreezesEveryMovingObject) {
    for (int w : {8, 6}) {
        SCOPED_TRACE(w);
        {
            startPlaying(w, 9);
            frames(120);  // everything under way
            play({{1, true, "pause"}, {2, false, "pause"}});
            frames(3);
            ASSERT_EQ(world.time().timeScale, 0.0f);
            const auto before = picture();
            frames(150);
            EXPECT_EQ(picture(), before);
            play({{1, true, "pause"}, {2, false, "pause"}});
            frames(60);
            EXPECT_NE(picture(), before);  // and they go on afterwards
        }
    }
}

}  // namespace
}  // namespace hl::test
