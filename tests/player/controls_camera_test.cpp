// The on-screen controls driving the runner, the dust puffs, the camera follow, the background layers and
// the rig as a template copy.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/effect_control.h"
#include "game/tags.h"
#include "player/background_wrap.h"
#include "player/player_hide.h"
#include "player_fixture.h"

namespace hl::test {
namespace {

int puffCount(World& w) {
    int n = 0;
    for (GameObject* go : w.allObjects())
        if (!go->isDestroyed() && go->activeInHierarchy() && go->getComponent<PlayerHide>()) ++n;
    return n;
}

}  // namespace

TEST_F(PlayerTest, TheNamedControlsPressAndReleaseTheRunnersFlags) {
    start();
    press("right");
    EXPECT_TRUE(player->isClickRight);
    frames(10);
    EXPECT_GT(rb->velocity().x, 0.3f);
    press("left");  // left pressed while right is still held: the last press wins
    EXPECT_TRUE(player->isClickLeft);
    EXPECT_FALSE(player->isClickRight);
    release("left");
    EXPECT_FALSE(player->isClickLeft);
    release("right");  // right's release comes too, and changes nothing
    EXPECT_FALSE(player->isClickRight);
    press("jump");
    EXPECT_TRUE(player->isClickJump);
    EXPECT_TRUE(player->isPressJump);
    release("jump");
    EXPECT_FALSE(player->isClickJump);
    EXPECT_TRUE(player->isPressJump);  // until the next take-off
}

TEST_F(PlayerTest, AFingerSlidingBetweenTheDirectionsDragsOutAndOver) {
    start();
    auto* left = player->leftButton->getComponent<EventTrigger>();
    auto* right = player->rightButton->getComponent<EventTrigger>();
    const HolderId finger = holder::finger(7);
    left->begin(finger, HoldStart::Press);
    EXPECT_TRUE(player->isClickLeft);
    left->end(finger, HoldEnd::DragOut);
    EXPECT_FALSE(player->isClickLeft);
    right->begin(finger, HoldStart::DragOver);
    EXPECT_TRUE(player->isClickRight);
    right->end(finger, HoldEnd::DragOut);
    EXPECT_FALSE(player->isClickRight);
    left->begin(finger, HoldStart::DragOver);
    EXPECT_TRUE(player->isClickLeft);
    left->end(finger, HoldEnd::Release);
    EXPECT_FALSE(player->isClickLeft);
}

TEST_F(PlayerTest, DustPuffsFollowAFastRunOnTheGroundAndLiveAThirdOfASecond) {
    start();
    seconds(0.5f);
    EXPECT_EQ(puffCount(world), 0);  // standing still
    press("right");
    seconds(1.0f);  // above 1 by now
    ASSERT_GT(rb->velocity().x, 1.0f);
    const int running = puffCount(world);
    // One every 0.05 s, each living 0.3 s: about six at a time.
    EXPECT_GE(running, 4);
    EXPECT_LE(running, 8);
    for (GameObject* go : world.allObjects()) {
        if (go->getComponent<PlayerHide>() && go->activeInHierarchy()) {
            EXPECT_GT(go->transform().localScale().x, 0.0f);  // facing the run
        }
    }

    press("jump");
    seconds(0.4f);
    EXPECT_TRUE(player->b_isJumping);
    EXPECT_EQ(puffCount(world), 0);  // none in the air; the last ones are gone
}

TEST_F(PlayerTest, NoDustWhileSkidding) {
    start();
    press("right");
    seconds(1.5f);
    press("left");
    frames(3);  // the next clip tick shows the skid
    ASSERT_EQ(clip(), "player_stopping");
    ASSERT_GT(rb->velocity().x, 1.0f);  // still fast enough for dust
    // Refs, not addresses: a new puff may be given the memory of one just gone.
    std::vector<Ref<GameObject>> seen;
    for (GameObject* go : world.allObjects())
        if (go->getComponent<PlayerHide>()) seen.emplace_back(go);
    frames(5);
    for (GameObject* go : world.allObjects()) {
        if (!go->getComponent<PlayerHide>() || go->isDestroyed()) continue;
        const bool old =
            std::any_of(seen.begin(), seen.end(), [&](const Ref<GameObject>& r) { return r == go; });
        EXPECT_TRUE(old) << "a puff during the skid";
    }
}

TEST_F(PlayerTest, TheCameraFollowsXSmoothlyAndKeepsItsHeightAndDepth) {
    start();
    Transform& cam = camera->transform();
    const Vec3 c0 = cam.position();
    EXPECT_FLOAT_EQ(c0.y, 1.6f);
    // The first frames have already brought it toward x + 0.4 by 10 x dt a frame.
    const float target = pos().x + 0.4f;
    frames(1);
    const float before = cam.position().x;
    frames(1);
    EXPECT_NEAR(cam.position().x, before + (target - before) * 0.2f, 1e-4f);

    press("right");
    seconds(3.0f);
    EXPECT_NEAR(cam.position().x, pos().x + 0.4f, 0.25f);  // lags a little behind a run at 2
    EXPECT_FLOAT_EQ(cam.position().y, c0.y);
    EXPECT_FLOAT_EQ(cam.position().z, c0.z);
    EXPECT_NEAR(camera->velocity().x, 2.0f, 0.1f);
}

TEST_F(PlayerTest, BackgroundLayersScrollAgainstTheCameraAndTheNearOneDrifts) {
    UserData().SetCurrentWorld(3);
    start();
    auto material = [](const Ref<GameObject>& layer) -> const Material& {
        return layer->getComponent<SpriteRenderer>()->material.get();
    };
    EXPECT_EQ(material(player->bg1).mainTexture, "world3_bgA");
    EXPECT_EQ(material(player->bg2).mainTexture, "world3_bgB");
    EXPECT_EQ(material(player->bg3).mainTexture, "world3_bgC");

    // At rest only the third layer moves: 0.02 texture widths per second.
    seconds(1.0f);
    const float u1 = player->uv_x1, u2 = player->uv_x2, u3 = player->uv_x3;
    seconds(1.0f);
    EXPECT_NEAR(player->uv_x1, u1, 1e-5f);
    EXPECT_NEAR(player->uv_x2, u2, 1e-5f);
    EXPECT_NEAR(player->uv_x3 - u3, -0.02f, 1e-4f);

    press("right");
    seconds(3.0f);  // camera at about 2 units per second
    const float a1 = player->uv_x1, a2 = player->uv_x2;
    seconds(1.0f);
    EXPECT_NEAR(a1 - player->uv_x1, 2.0f * 0.04f, 0.01f);
    EXPECT_NEAR(a2 - player->uv_x2, 2.0f * 0.02f, 0.005f);
    EXPECT_EQ(material(player->bg1).mainTextureOffset, Vec2(player->uv_x1, 0));
    EXPECT_EQ(material(player->bg3).mainTextureOffset, Vec2(player->uv_x3, 0));
}

TEST_F(PlayerTest, BackgroundLayersStayAroundTheCameraByWholePictures) {
    start();
    press("right");
    seconds(12.0f);  // about 24 units, several pictures
    GameObject* layer = player->bg2.get();
    const float period = layer->getComponent<BackgroundWrap>()->period;
    const float dx = layer->transform().position().x;
    EXPECT_LE(std::fabs(dx - camera->transform().position().x), period / 2 + 0.1f);
    EXPECT_NEAR(std::remainder(dx, period), 0.0f, 1e-3f);  // moved by whole periods only
    EXPECT_TRUE(layer->getComponent<SpriteRenderer>()->isVisible());
}

TEST_F(PlayerTest, TheRigCopiedFromATemplatePointsAtItsOwnCopies) {
    start();
    GameObject* tmplRoot = world.loadTemplate(kTestLevel);
    ASSERT_NE(tmplRoot, nullptr);
    // The copy's references are inside the copy, not in the template.
    EXPECT_FALSE(player->lineA1->isTemplate());
    EXPECT_TRUE(player->lineC2->transform().isChildOf(playerGo->transform()));
    EXPECT_FALSE(player->playerCamera->gameObject().isTemplate());
    EXPECT_FALSE(player->parentCamera->isTemplate());
    EXPECT_FALSE(player->leftButton->isTemplate());
    EXPECT_FALSE(player->heart_sprite->gameObject().isTemplate());
    EXPECT_EQ(player->boxColl.get(), playerGo->getComponent<BoxCollider2D>());
    EXPECT_EQ(playerGo->tag(), tag::Player);
    EXPECT_EQ(playerGo->layer(), Layers::PlayerLayer);
    EXPECT_EQ(Camera::main(world), camera);
    GameObject* area = world.find("CameraActive");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->tag(), tag::CameraActive);
    EXPECT_TRUE(area->getComponent<Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(area->getComponent<BoxCollider2D>()->isTrigger);
    // The templates of dust and hit effect stay templates: the pool is keyed by them.
    EXPECT_TRUE(player->expBoostPrefab->gameObject().isTemplate());
    EXPECT_TRUE(player->expHitPrefab->gameObject().isTemplate());
}

}  // namespace hl::test
