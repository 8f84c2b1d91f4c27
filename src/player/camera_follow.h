#pragma once
// The level camera's follow, one rule for the runner and the swimmer: only x follows, smoothed toward a point
// 0.4 units ahead of the player and kept inside the level's ends; the camera keeps its height and depth.

#include <algorithm>

#include "frame/transform.h"
#include "platform/render/camera.h"

namespace hl {

inline void FollowPlayer(Transform& cameraTransform, const Camera* camera, float playerX, float dt) {
    const Vec3 p = cameraTransform.position();
    float target = playerX + 0.4f;
    if (camera) target = camera->confinedX(target);
    const float k = std::min(1.0f, 10.0f * dt);
    cameraTransform.setPosition({p.x + (target - p.x) * k, p.y, p.z});
}

}  // namespace hl
