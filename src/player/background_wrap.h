#pragma once
// Keeps a tiled background layer around a camera without carrying it along: the layer stands still in the
// world (so its texture offset scrolls it against the view) and jumps by whole texture periods, which the
// eye cannot see, whenever the camera has moved more than half a period away from its centre.

#include "frame/script.h"

namespace hl {

class Camera;

class BackgroundWrap final : public Script<BackgroundWrap> {
  public:
    Ref<Camera> target;
    /// World units after which the layer's picture repeats.
    float period = 5.12f;

    static void describe(ClassBuilder<BackgroundWrap>& c);
    void onStart() override { follow(); }
    void afterFrame() override { follow(); }

  private:
    void follow();
};

}  // namespace hl
