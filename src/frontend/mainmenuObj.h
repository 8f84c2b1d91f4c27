#pragma once
// Decoration that drifts across the title screen and wraps round: clouds drift left from 2.2 back to the
// right, other objects (speed below zero) move right and wrap from 2.5 to the left. Positions are the
// object's own, inside the scenery it belongs to.

#include "frame/script.h"

namespace hl {

class mainmenuObj final : public Script<mainmenuObj> {
  public:
    float speed = 0;
    bool isCloud = true;
    Transform* myTransform = nullptr;

    static void describe(ClassBuilder<mainmenuObj>& c) {
        c.name("mainmenuObj");
        c.field("speed", &mainmenuObj::speed);
        c.field("isCloud", &mainmenuObj::isCloud);
    }

    void onCreate() override { myTransform = &transform(); }
    void onFrame() override;
};

}  // namespace hl
