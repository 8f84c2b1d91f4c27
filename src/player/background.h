#pragma once
// A background layer that moves itself against the camera's motion: by 0.08 of it for the sky, 0.16 for the
// ground, 0.4 for water (the first flag set wins), or by its own constant bg_speed when no flag is set.

#include "frame/script.h"

namespace hl {

class background final : public Script<background> {
  public:
    /// World units per second along the layer's own x axis.
    float bg_speed = 0;
    bool skybg = false;
    bool groundbg = false;
    bool waterbg = false;
    /// Found on creation.
    Ref<GameObject> myTransform;

    static void describe(ClassBuilder<background>& c);
    void onCreate() override { myTransform = &gameObject(); }
    void onFrame() override;
};

}  // namespace hl
