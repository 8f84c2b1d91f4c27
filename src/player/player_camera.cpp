/*
 * Moves the view after each frame: the camera follows until death, arrival or time-out, while the
 * backgrounds keep scrolling even then.
 */
#include <algorithm>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/render/camera.h"
#include "player/camera_follow.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/tweens.h"
#include "player/player.h"

namespace hl {

void Player::afterFrame() {
    const float dt = world().time().deltaTime;
    Camera* cam = playerCamera.get();
    if (cam && !crash && !isArrive && !isTimeout) FollowPlayer(cam->transform(), cam, transform().position().x, dt);
    scrollBackgrounds(dt);
    // The shake moves the camera's parent, leaving the camera's own transform to FollowPlayer.
    if (isAttack)
        if (GameObject* shake = parentCamera.get()) Tween::ShakePosition(*shake, {0, 0.02f, 0}, 0.3f);
}

void Player::scrollBackgrounds(float dt) {
    const Camera* cam = playerCamera.get();
    const float vc = cam ? cam->velocity().x : 0.0f;
    // With the camera at 2 units per second and dt 0.02, uv_x1 drops by 0.0016 and uv_x2 by
    // 0.0008; uv_x3 drifts by 0.0004 even when the camera rests.
    uv_x1 -= rem1(vc * dt * 0.04f);
    uv_x2 -= rem1(vc * dt * 0.02f);
    uv_x3 -= rem1(dt * 0.02f);
    auto offset = [](const Ref<GameObject>& layer, float u) {
        if (GameObject* go = layer.get())
            if (auto* r = go->getComponent<SpriteRenderer>()) r->material.edit().mainTextureOffset = {u, 0};
    };
    offset(bg3, uv_x3);
    offset(bg2, uv_x2);
    offset(bg1, uv_x1);
}

}  // namespace hl
