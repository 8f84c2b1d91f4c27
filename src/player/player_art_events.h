#pragma once
// The runner's art marks footfalls ("step"), the take-off frame ("takeoff") and swim strokes ("stroke") as
// clip events, and the animator sends each to its object. The rules need none of them; this receiver on the
// sprite object takes them, so they are not reported as messages nobody hears.

#include "frame/script.h"

namespace hl {

class PlayerArtEvents final : public Script<PlayerArtEvents> {
  public:
    static void describe(ClassBuilder<PlayerArtEvents>& c) {
        c.name("PlayerArtEvents");
        c.method("step", &PlayerArtEvents::step);
        c.method("takeoff", &PlayerArtEvents::takeoff);
        c.method("stroke", &PlayerArtEvents::stroke);
    }
    void step() {}
    void takeoff() {}
    void stroke() {}
};

}  // namespace hl
