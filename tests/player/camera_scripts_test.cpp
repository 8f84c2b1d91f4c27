// The camera-side scripts: CameraMoving, background, UvScrolling, CameraActiveObj, normalObj, objCollsion
// and objCollision2.

#include <cmath>

#include "enemies/enemy_templates.h"
#include "game/effect_control.h"
#include "player/background.h"
#include "player/camera_active_obj.h"
#include "player/camera_moving.h"
#include "player/obj_collision.h"
#include "player/uv_scrolling.h"
#include "player_fixture.h"

namespace hl::test {

// Drives the camera-side scripts inside the live world that PlayerTest builds, and reads back
// positions, texture offsets and on/off states. In these tests start() comes before the scene
// objects are made, the scripts get their fields next, and then time is stepped with frames() or
// seconds(). The camera moves in one of two ways: press("right") lets it follow the runner, while
// cameraAt() places it by hand to bring something into view or out of it. Checks on scrolling
// compare differences between two moments, since the camera has already moved while closing in on
// the runner.
class CameraScriptsTest : public PlayerTest {
  protected:
    /// Holds the runner's own camera follow and puts the camera at x.
    void cameraAt(float x) {
        // The follow would pull the camera back toward the runner on the next frame. The runner
        // stays disabled afterwards, so a test that needs it again has to enable it itself.
        player->setEnabled(false);
        Transform& t = camera->transform();
        t.setPosition({x, t.position().y, t.position().z});
    }
    SpriteRenderer& layer(const std::string& name) {
        auto* sr = object(name, {0, 1.6f}).addComponent<SpriteRenderer>();
        sr->drawMode = SpriteDrawMode::Tiled;
        sr->size = {6, 3.2f};
        return *sr;
    }
    /// A static trigger area at x for the camera's area to meet.
    GameObject& area(const std::string& name, float x) {
        // The height equals the camera's, so x alone decides whether the two areas meet. The tests
        // rely on a camera 2 units away touching this box and one 10 units away missing it.
        GameObject& go = object(name, {x, 1.6f});
        auto* box = go.addComponent<BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->isTrigger = true;
        return go;
    }
    int activeEffects() const {
        int n = 0;
        // Templates and inactive objects are left out, so a finished effect waiting in the pool
        // does not count.
        for (GameObject* go : world.allObjects())
            if (!go->isTemplate() && go->activeInHierarchy() && go->getComponent<EffectControl>()) ++n;
        return n;
    }
};

TEST_F(CameraScriptsTest, CameraMovingSnapsToThePlayerAndScrollsWithTheCamera) {
    // Any value other than 1 will do: it keeps the later check for 1 from passing by default.
    StageData::worldStage = 5;
    start();
    GameObject& rig = object("rig", {0, 0.7f});
    // The depth of 3 is there to be overwritten: the script must put z at 0 while leaving the
    // height of 0.7 alone.
    rig.transform().setPosition({0, 0.7f, 3});
    auto* cm = rig.addComponent<CameraMoving>();
    // Fields a scene sets come before the creation hook; here they are set on a live object, so the hook
    // is run again by hand to load the materials.
    SpriteRenderer &a = layer("a"), &b = layer("b"), &c = layer("c");
    cm->player = playerGo;
    cm->bg1 = &a.gameObject();
    cm->bg2 = &b.gameObject();
    cm->bg3 = &c.gameObject();
    cm->onCreate();
    EXPECT_EQ(StageData::worldStage, 1);
    EXPECT_EQ(a.material->mainTexture, "world1_bgA");
    EXPECT_EQ(c.material->mainTexture, "world1_bgC");

    frames(1);
    // A single frame is enough because the rig snaps to the runner's x plus 0.2 with no smoothing.
    EXPECT_EQ(rig.transform().position(), Vec3(pos().x + 0.2f, 0.7f, 0));
    seconds(1.5f);  // the camera has closed in on the runner and stands still: nothing scrolls
    const float rest = cm->uv_x1;
    seconds(1.0f);
    EXPECT_NEAR(cm->uv_x1, rest, 1e-4f);

    press("right");
    // Long enough for the runner to reach its top speed of 2 and for the camera to settle into the
    // same speed.
    seconds(3.0f);
    const float u1 = cm->uv_x1, u2 = cm->uv_x2;
    seconds(1.0f);
    // Two units of camera travel in one second at 0.05 per unit give 0.1; the second layer gets 2
    // x 0.03 = 0.06.
    EXPECT_NEAR(cm->uv_x1 - u1, 2.0f * 0.05f, 0.01f);  // grows with the camera
    EXPECT_NEAR(cm->uv_x2 - u2, 2.0f * 0.03f, 0.01f);
    EXPECT_EQ(b.material->mainTextureOffset, Vec2(cm->uv_x2, 0));
    EXPECT_EQ(c.material->mainTextureOffset, Vec2(0, 0));  // the third layer does not scroll
    // At speed 2 a frame of 0.02 s covers 0.04 units, so the tolerance allows the rig to be one
    // frame behind.
    EXPECT_NEAR(rig.transform().position().x, pos().x + 0.2f, 0.05f);

    // Right is still held, so the runner keeps going and an unchanged rig can only come from the
    // message.
    world.sendMessage(rig, "StopCamera");
    const Vec3 stopped = rig.transform().position();
    const float frozen = cm->uv_x1;
    seconds(1.0f);
    EXPECT_EQ(rig.transform().position(), stopped);
    EXPECT_EQ(cm->uv_x1, frozen);
}

TEST_F(CameraScriptsTest, BackgroundLayersMoveAgainstTheCameraByTheirFactor) {
    struct Case {
        const char* name;
        bool sky, ground, water;
        float speed;    // the scene's bg_speed
        float perUnit;  // movement per unit of camera movement (or per second, for a drift)
        bool drift;
    };
    // The row with both sky and ground set expects the sky factor alone: -0.08, neither the
    // ground's -0.16 nor the sum of the two.
    const Case cases[] = {
        {"sky", true, false, false, 0, -0.08f, false},
        {"ground", false, true, false, 0, -0.16f, false},
        {"water", false, false, true, 0, -0.4f, false},
        {"sky and ground", true, true, false, 0, -0.08f, false},
        {"none, still", false, false, false, 0, 0, true},
        {"none, drifting", false, false, false, 0.5f, 0.5f, true},
    };
    start();
    std::vector<background*> layers;
    for (const Case& c : cases) {
        auto* bg = object(c.name, {0, 1.6f}).addComponent<background>();
        bg->skybg = c.sky;
        bg->groundbg = c.ground;
        bg->waterbg = c.water;
        bg->bg_speed = c.speed;
        layers.push_back(bg);
    }
    seconds(0.5f);
    std::vector<float> x0;
    for (auto* bg : layers) x0.push_back(bg->transform().position().x);
    const float cam0 = camera->transform().position().x;
    EXPECT_NEAR(layers[0]->transform().position().x, x0[0], 1e-3f);  // camera at rest: layers stand still
    press("right");
    seconds(4.0f);
    const float moved = camera->transform().position().x - cam0;
    // With too little travel the factors could not be told apart: over 4 units sky and ground
    // differ by only 0.32.
    ASSERT_GT(moved, 4.0f);
    for (size_t i = 0; i < layers.size(); ++i) {
        const Case& c = cases[i];
        // A drifting layer depends on the 4 seconds held, 0.5 x 4 = 2 units, and the others on the
        // distance the camera really covered.
        const float expect = c.drift ? c.perUnit * 4.0f : c.perUnit * moved;
        // The fixed 0.05 keeps a usable margin for the row that expects 0, and the 2 percent
        // widens it for the long moves.
        EXPECT_NEAR(layers[i]->transform().position().x - x0[i], expect, 0.05f + std::fabs(expect) * 0.02f)
            << c.name;
    }
}

TEST_F(CameraScriptsTest, ATurnedBackgroundMovesAlongItsOwnAxis) {
    start();
    GameObject& go = object("tilted", {0, 1.6f});
    // A quarter turn points the object's own x axis up, so one second at speed 1 raises it from
    // 1.6 to 2.6 and leaves x alone.
    go.transform().setEulerZ(90);
    go.addComponent<background>()->bg_speed = 1.0f;
    seconds(1.0f);
    EXPECT_NEAR(go.transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(go.transform().position().y, 2.6f, 0.03f);
}

TEST_F(CameraScriptsTest, UvScrollingFollowsTimeAloneAndWraps) {
    start();
    SpriteRenderer& water = layer("water");
    auto* uv = water.gameObject().addComponent<UvScrolling>();
    uv->x_speed = 0.3f;
    uv->y_speed = -0.25f;
    seconds(5.0f);                                                   // camera at rest
    EXPECT_NEAR(water.material->mainTextureOffset.x, 0.5f, 0.01f);    // rem(1.5)
    // A wrap based on floor would give 0.75 here instead.
    EXPECT_NEAR(water.material->mainTextureOffset.y, -0.25f, 0.01f);  // rem(-1.25), sign kept
}

TEST_F(CameraScriptsTest, CameraActiveObjSleepsOffScreenAndGoesOnWhenSeenAgain) {
    start();
    // High above the floor and to the side of the runner, so it falls freely and touches nobody
    // until it is moved on purpose.
    GameObject& rock = object("rock", {1.5f, 2.8f});
    auto* rrb = rock.addComponent<Rigidbody2D>();
    auto* col = rock.addComponent<BoxCollider2D>();
    col->size = {0.2f, 0.2f};
    rock.addComponent<SpriteRenderer>()->sprite = "hud_coin";
    auto* cao = rock.addComponent<CameraActiveObj>();
    cao->snd_touch.name = "snd_touch";
    cao->snd_touch.clip = world.subsystem<AudioSystem>()->clip("snd_touch");
    frames(3);
    ASSERT_TRUE(rock.getComponent<SpriteRenderer>()->isVisible());
    const float falling = rrb->velocity().y;
    EXPECT_LT(falling, 0.0f);

    cameraAt(30);
    frames(2);
    // Kinematic takes the rock out of gravity's reach, which is why its position can be compared
    // exactly a second later.
    EXPECT_TRUE(rrb->isKinematic());
    EXPECT_FALSE(col->enabled());
    const Vec3 frozen = rock.transform().position();
    seconds(1.0f);
    EXPECT_EQ(rock.transform().position(), frozen);

    cameraAt(0.9f);
    frames(2);
    EXPECT_FALSE(rrb->isKinematic());
    EXPECT_TRUE(col->enabled());
    EXPECT_LT(rrb->velocity().y, 0.0f);  // goes on as it was
    EXPECT_FALSE(soundPlayed("snd_touch"));

    // cameraAt() left the runner disabled, and the touch check needs it working again.
    player->setEnabled(true);
    rock.transform().setPosition({pos().x, 0.9f, 0});
    rrb->setVelocity({0, -1});
    seconds(0.5f);
    EXPECT_TRUE(soundPlayed("snd_touch"));  // it fell on the runner
}

TEST_F(CameraScriptsTest, NormalObjIsOnOnlyWhileOnScreen) {
    start();
    GameObject& go = object("deco", {1.0f, 1.0f});
    go.addComponent<SpriteRenderer>()->sprite = "hud_coin";
    auto* n = go.addComponent<normalObj>();
    // Starting from off shows that the script comes back on through being seen, even though it is
    // itself disabled at that moment.
    n->setEnabled(false);
    frames(2);
    EXPECT_TRUE(n->enabled());
    cameraAt(30);
    frames(2);
    EXPECT_FALSE(n->enabled());
}

TEST_F(CameraScriptsTest, ObjCollsionSwitchesItsObjectWithTheCameraArea) {
    start();
    GameObject& platform = object("platform", {10, 1.0f});
    GameObject& trigger = area("switch", 10);
    auto* oc = trigger.addComponent<objCollsion>();
    oc->obj = &platform;
    // The checks at 0.4 s and 0.6 s bracket the 0.5 s delay before the first switch-off.
    seconds(0.4f);
    EXPECT_TRUE(platform.activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(platform.activeSelf());  // off 0.5 s after the start
    // The test never sets this field, so the script has found the runner by itself.
    EXPECT_EQ(oc->player.get(), playerGo);

    cameraAt(8);
    frames(2);
    EXPECT_TRUE(platform.activeSelf());
    cameraAt(0);
    frames(2);
    EXPECT_FALSE(platform.activeSelf());

    // Riding it: it stays on when the camera leaves.
    cameraAt(8);
    frames(2);
    // As a child of the platform the runner would be switched off along with it.
    playerGo->transform().setParent(&platform.transform());
    cameraAt(0);
    frames(2);
    EXPECT_TRUE(platform.activeSelf());
    playerGo->transform().setParent(nullptr);

    // The platform is still on from the ride, and the runner is no longer its child, so only this
    // flag can keep it on when the camera leaves.
    oc->bananaMode = true;
    cameraAt(8);
    frames(2);
    cameraAt(0);
    frames(2);
    EXPECT_TRUE(platform.activeSelf());  // never off again
}

TEST_F(CameraScriptsTest, ObjCollsionLeavesOnWhatTheCameraAlreadyOverlapsAtTheStart) {
    start();
    GameObject& near = object("near", {2, 1.0f});
    auto* oc = area("nearSwitch", 2).addComponent<objCollsion>();
    oc->obj = &near;
    GameObject& kept = object("kept", {10, 1.0f});
    auto* keep = area("keptSwitch", 10).addComponent<objCollsion>();
    keep->obj = &kept;
    keep->active_mode = true;
    // Well past the 0.5 s switch-off, so both objects have been spared by it.
    seconds(1.0f);
    EXPECT_TRUE(near.activeSelf());  // in view: switching it off would leave a hole until the camera returns
    EXPECT_TRUE(kept.activeSelf());  // active_mode
    cameraAt(8);
    frames(2);
    // Being spared holds for the start only: once the camera's area has met a switch and left it,
    // its object goes off as usual.
    cameraAt(20);
    frames(2);
    EXPECT_FALSE(near.activeSelf());
    EXPECT_FALSE(kept.activeSelf());
}

TEST_F(CameraScriptsTest, MagicalAndPenguinModesPutThingsBack) {
    start();
    // The templates must be registered before the stomp effect is looked up below.
    RegisterEnemyTemplates();
    GameObject& ghost = object("ghost", {10, 1.0f});
    auto* magic = area("magicSwitch", 10).addComponent<objCollsion>();
    magic->obj = &ghost;
    magic->magicalMode = true;
    magic->magicalEffect = EffectTemplate(world, tmpl::fx_stomp);
    ASSERT_TRUE(magic->magicalEffect);

    GameObject& sled = object("sled", {14, 1.0f});
    GameObject& ball = object("ball", {14.5f, 2.0f});
    auto* penguin = area("penguinSwitch", 14).addComponent<objCollsion>();
    penguin->obj = &sled;
    penguin->penguinMode = true;
    penguin->penguinBall = &ball;
    seconds(0.6f);

    // The second round shows that the home positions are kept and not replaced by the place an
    // object had wandered to.
    for (int round = 0; round < 2; ++round) {
        ghost.transform().setPosition({11, 2.0f, 0});  // wandered off while on
        ball.transform().setPosition({16, 0.5f, 0});
        const int before = activeEffects();
        // At 12 the camera is 2 units from both switches, at 10 and 14, so one move triggers the
        // two together.
        cameraAt(12);
        frames(2);
        EXPECT_TRUE(ghost.activeSelf());
        EXPECT_EQ(ghost.transform().position(), Vec3(10, 1.0f, 0));
        EXPECT_EQ(ball.transform().position(), Vec3(14.5f, 2.0f, 0));
        // Just one more, though two switches were met: the penguin switch plays no effect.
        EXPECT_EQ(activeEffects(), before + 1);  // on appearing
        cameraAt(0);
        frames(2);
        EXPECT_FALSE(ghost.activeSelf());
        EXPECT_EQ(activeEffects(), before + 2);  // and on vanishing
        seconds(2.0f);                           // effects go back to the pool
    }
}

TEST_F(CameraScriptsTest, ObjCollision2SwitchesTheFirstEntriesOnly) {
    start();
    GameObject &a = object("a", {10, 1}), &b = object("b", {10, 1}), &c = object("c", {10, 1});
    auto* two = area("twoSwitch", 10).addComponent<objCollision2>();
    EXPECT_EQ(two->obj.size(), 15u);
    two->obj[0] = &a;
    two->obj[1] = &b;
    two->obj[2] = &c;
    // A count from the front, not a last index: 2 covers slots 0 and 1 and leaves c in slot 2
    // untouched.
    two->obj_index = 2;
    a.setActive(false);
    b.setActive(false);
    c.setActive(false);
    // Met at the same time as the other switch, but with a count of 0 it must not turn on even its
    // filled first slot.
    auto* none = area("noneSwitch", 10.2f).addComponent<objCollision2>();
    none->obj[0] = &c;
    none->obj_index = 0;

    cameraAt(8);
    frames(2);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(c.activeSelf());
    cameraAt(0);
    frames(2);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());

    // The count is held to the 15 slots, and the empty ones from slot 3 on are passed over, so c
    // in slot 2 is now reached.
    two->obj_index = 99;  // more than the slots: the slots it has
    cameraAt(8);
    frames(2);
    EXPECT_TRUE(c.activeSelf());
}

}  // namespace hl::test
