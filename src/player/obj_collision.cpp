/*
 * Switches objects on when the camera's trigger area reaches them and off when it leaves.
 * objCollsion handles one object: SetUp records starting positions and, after a settling wait,
 * hides it unless the camera is already there; the trigger handlers then restore, show and hide
 * it, sharing the count of camera areas inside. objCollision2 does the plain switching for a list.
 */
#include "player/obj_collision.h"

#include <algorithm>

#include "frame/game_object.h"
#include "frame/world.h"
#include "game/effect_control.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/tags.h"
#include "platform/physics/collider2d.h"

namespace hl {
namespace {

bool isCameraArea(const Collider2D& other) {
    return other.gameObject().compareTag(tag::CameraActive);
}

}  // namespace

void objCollsion::describe(ClassBuilder<objCollsion>& c) {
    c.name("objCollsion");
    c.field("obj", &objCollsion::obj);
    c.field("player", &objCollsion::player);
    c.field("magicalMode", &objCollsion::magicalMode);
    c.field("magicalEffect", &objCollsion::magicalEffect);
    c.field("penguinMode", &objCollsion::penguinMode);
    c.field("penguinBall", &objCollsion::penguinBall);
    c.field("vect", &objCollsion::vect);
    c.field("bananaMode", &objCollsion::bananaMode);
    c.field("objTransform", &objCollsion::objTransform);
    c.field("obj_pos", &objCollsion::obj_pos);
    c.field("active_mode", &objCollsion::active_mode);
}

Sequence objCollsion::SetUp() {
    objTransform = obj;
    if (penguinMode)
        if (GameObject* ball = penguinBall.get()) {
            // The ball's starting place, which a later camera entry puts it back to; only x and y
            // are kept, and depth returns as 0.
            const Vec3 p = ball->transform().position();
            vect = {p.x, p.y};
        }
    if (magicalMode) {
        // Recorded before the wait, so it is the place the object had when SetUp began.
        if (GameObject* o = obj.get()) obj_pos = o->transform().position();
        if (EffectControl* fx = magicalEffect.get()) ObjectPoolExtensions::CreatePool(*fx);
    }
    player = world().find(objname::Player);
    // Triggers may fire during this wait, which is why the camera count is tested only after it.
    co_await wait(kSettleTime);
    // A camera that already stands over the area keeps the object on: switching it off under the player's
    // eyes would leave it off until the camera goes away and comes back.
    if (!active_mode && cameraInside_ == 0)
        if (GameObject* o = obj.get()) o->setActive(false);
}

void objCollsion::showEffect() {
    EffectControl* fx = magicalEffect.get();
    GameObject* o = obj.get();
    if (fx && o) ObjectPoolExtensions::Spawn(*fx, o->transform().position());
}

void objCollsion::onTriggerEnter(Collider2D& other) {
    if (!isCameraArea(other)) return;
    // Counted even when obj is missing, so that enters and leaves stay paired.
    ++cameraInside_;
    GameObject* o = obj.get();
    if (!o) return;
    if (magicalMode) {
        // The object is moved back before it is activated, and the effect spawns at the restored
        // position. magicalMode takes precedence over penguinMode.
        o->transform().setPosition(obj_pos);
        showEffect();
    } else if (penguinMode) {
        if (GameObject* ball = penguinBall.get()) ball->transform().setPosition({vect.x, vect.y, 0});
    }
    o->setActive(true);
}

void objCollsion::onTriggerLeave(Collider2D& other) {
    if (!isCameraArea(other)) return;
    // Clamped so that a leave without a counted enter cannot push the count below zero.
    cameraInside_ = std::max(0, cameraInside_ - 1);
    GameObject* o = obj.get();
    if (!o) return;
    if (magicalMode) showEffect();
    const GameObject* p = player.get();
    const Transform* riding = p ? p->transform().parent() : nullptr;
    // The player rides when its transform's parent is the object's own; hiding the object then
    // would pull it from under the player. A player without a parent is not riding.
    const bool ridden = riding && objTransform && riding == &objTransform->transform();
    if (!ridden && !bananaMode) o->setActive(false);
}

void objCollision2::describe(ClassBuilder<objCollision2>& c) {
    c.name("objCollision2");
    c.field("obj", &objCollision2::obj);
    c.field("obj_index", &objCollision2::obj_index);
}

void objCollision2::setAll(bool on) {
    // obj_index is how many leading entries to switch: with five objects, 3 switches the first
    // three, 9 is cut to five, and a negative value switches none.
    const int n = std::clamp(obj_index, 0, int(obj.size()));
    for (int i = 0; i < n; ++i)
        if (GameObject* o = obj[size_t(i)].get()) o->setActive(on);
}

void objCollision2::onTriggerEnter(Collider2D& other) {
    if (isCameraArea(other)) setAll(true);
}

void objCollision2::onTriggerLeave(Collider2D& other) {
    if (isCameraArea(other)) setAll(false);
}

}  // namespace hl
