/*
 * Two independent movers: one shifts its object along x by frame time and flips its sign at a
 * marker, the other sinks by physics time toward the camera's height.
 */
#include "objects/moving_money.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/tags.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"

namespace hl {

void MovingMoney::onFrame() {
    transform().translate({money_speed * float(direction) * world().time().deltaTime, 0, 0});
}

void MovingMoney::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().compareTag(tag::TILE2)) direction = -direction;
}

void clearMoney::onCreate() {
    if (Camera* cam = Camera::main(world())) cameraObject_ = &cam->gameObject();
    if (!cameraObject_)
        Log::error("clearMoney on '" + gameObject().name() + "' finds no main camera; it stays where it is");
}

void clearMoney::onPhysicsStep() {
    GameObject* cam = cameraObject_.get();
    if (!cam) return;
    Transform& t = transform();
    // With a 0.02 s step this moves 0.04 units, so the object may end slightly below the camera
    // before the next step deactivates it.
    if (t.position().y > cam->transform().position().y)
        t.translate({0, -2.0f * world().time().fixedDeltaTime, 0});
    else
        gameObject().setActive(false);
}

}  // namespace hl
