#pragma once
// A layer whose texture scrolls with time alone (flowing water, drifting clouds): the offset is the game time
// since the scene started times the speeds, wrapped to the last whole texture.

#include "frame/script.h"

namespace hl {

class UvScrolling final : public Script<UvScrolling> {
  public:
    /// Texture widths (heights) per second.
    float x_speed = 0, y_speed = 0;

    static void describe(ClassBuilder<UvScrolling>& c);
    void onCreate() override;
    void onFrame() override;

  private:
    /// Game time when the layer came into the scene: its scene's start for the layers a scene is built with.
    double start_ = 0;
};

}  // namespace hl
