/*
 * Sets the textures of three background layers on creation, then each frame scrolls two of them by
 * the main camera's velocity and places its own object by the player. The scroll offsets build up
 * in uv_x1 and uv_x2, and one flag halts both scrolling and following.
 */
#include "player/camera_moving.h"

#include <string>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "player/player.h"
#include "state/run_state.h"

namespace hl {
namespace {

// Null for a missing object as well as for one without a renderer, so callers skip that layer.
SpriteRenderer* rendererOf(const Ref<GameObject>& go) {
    return go ? go->getComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

void CameraMoving::describe(ClassBuilder<CameraMoving>& c) {
    c.name("CameraMoving");
    c.field("player", &CameraMoving::player);
    c.field("bg1", &CameraMoving::bg1);
    c.field("bg2", &CameraMoving::bg2);
    c.field("bg3", &CameraMoving::bg3);
    c.field("uv_x1", &CameraMoving::uv_x1);
    c.field("uv_x2", &CameraMoving::uv_x2);
    c.field("camera_fix_x", &CameraMoving::camera_fix_x);
    c.field("myTransform", &CameraMoving::myTransform);
    c.field("playerTransform", &CameraMoving::playerTransform);
    c.method("StopCamera", &CameraMoving::StopCamera);
}

void CameraMoving::onCreate() {
    myTransform = &gameObject();
    // The follow reads this copy, so assigning player after creation does not change whom the rig
    // follows.
    playerTransform = player;
    // Must come before the prefix is built: the textures are then world1_bgA, world1_bgB and
    // world1_bgC.
    StageData::worldStage = 1;
    const std::string prefix = "world" + std::to_string(StageData::worldStage);
    if (SpriteRenderer* r = rendererOf(bg1)) r->material.edit().mainTexture = prefix + "_bgA";
    if (SpriteRenderer* r = rendererOf(bg2)) r->material.edit().mainTexture = prefix + "_bgB";
    if (SpriteRenderer* r = rendererOf(bg3)) r->material.edit().mainTexture = prefix + "_bgC";
}

void CameraMoving::onFrame() {
    if (camera_fix_x) return;
    const Camera* cam = Camera::main(world());
    const float vc = cam ? cam->velocity().x : 0.0f, dt = world().time().deltaTime;
    // Different factors give the layers different depths: at velocity 2 and a frame of 0.02
    // seconds, the steps passed to rem1 are 0.002 and 0.0012.
    uv_x1 += rem1(vc * dt * 0.05f);
    uv_x2 += rem1(vc * dt * 0.03f);
    if (SpriteRenderer* r = rendererOf(bg1)) r->material.edit().mainTextureOffset = {uv_x1, 0};
    if (SpriteRenderer* r = rendererOf(bg2)) r->material.edit().mainTextureOffset = {uv_x2, 0};
    if (GameObject* p = playerTransform.get()) {
        Transform& t = transform();
        t.setPosition({p->transform().position().x + 0.2f, t.position().y, 0});
    }
}

}  // namespace hl
