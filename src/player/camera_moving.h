#pragma once
// A camera rig that snaps to the player (x + 0.2, own height, depth 0) every frame and scrolls two background
// layers with the camera's motion; for scenes that do not use the runner's own smoothed follow. Scene
// bindings call StopCamera to halt it for good.

#include "frame/script.h"

namespace hl {

class CameraMoving final : public Script<CameraMoving> {
  public:
    Ref<GameObject> player;
    /// bg1 and bg2 scroll; bg3 only gets its material.
    Ref<GameObject> bg1, bg2, bg3;
    float uv_x1 = 0, uv_x2 = 0;
    bool camera_fix_x = false;
    /// Found on creation.
    Ref<GameObject> myTransform, playerTransform;

    static void describe(ClassBuilder<CameraMoving>& c);
    void onCreate() override;
    void onFrame() override;
    void StopCamera() { camera_fix_x = true; }
};

}  // namespace hl
