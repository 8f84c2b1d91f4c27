/*
 * Shifts its object left by speed times the frame time each frame or, past the limit for its kind,
 * jumps it to the other edge.
 */
#include "frontend/mainmenuObj.h"

#include "frame/transform.h"
#include "frame/world.h"

namespace hl {

void mainmenuObj::onFrame() {
    Vec3 p = myTransform->localPosition();
    if (isCloud && p.x < -2.2f) {
        myTransform->setLocalPosition({2.2f, p.y, p.z});
        return;
    }
    if (!isCloud && p.x > 2.5f) {
        myTransform->setLocalPosition({-2.5f, p.y, p.z});
        return;
    }
    myTransform->setLocalPosition({p.x - world().time().deltaTime * speed, p.y, p.z});
}

}  // namespace hl
