#include "objects/freezers.h"

#include "frame/log.h"
#include "frame/world.h"
#include "platform/physics/rigidbody2d.h"

namespace hl {

void RigidbodyStop::PauseObject() {
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) rb->setIsKinematic(true);
}

void StopObject::PausedObject() {
    if (isRigidbody) {
        if (auto* rb = gameObject().getComponent<Rigidbody2D>()) rb->setIsKinematic(true);
    } else if (Animator* a = anim.get()) {
        a->Stop();
    }
}

void RandomEffect::onPhysicsStep() {
    l_time += world().time().fixedDeltaTime;
    if (l_time > 0.5f && i <= kLights - 1) {
        l_time = 0;
        // The scene fills all ten slots; a slot left empty (or a shorter list from a level file) is skipped
        // with a line in the log rather than stopping the row.
        if (i < int(lights.size()) && lights[size_t(i)])
            lights[size_t(i)]->setActive(true);
        else
            Log::error("RandomEffect on '" + gameObject().name() + "' has nothing in lights[" +
                       std::to_string(i) + "]");
        ++i;
    }
}

}  // namespace hl
