/*
 * Moves an object round a closed loop of waypoints at a steady speed. With isObject set it is a
 * platform that hands its contacts to carry_; otherwise it is an enemy that tilts along its path
 * and sends PlayerDead to a player it touches. onFrame does the steering and stepping until
 * PauseEnemy sets isPaused. onEnable restarts the route from the position onCreate stored, so
 * onCreate has to run first.
 */
#include "enemies/Enemy10.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_rules.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/sound_effects.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "state/run_state.h"

namespace hl {

void Enemy10::describe(ClassBuilder<Enemy10>& c) {
    c.name("Enemy10");
    c.field("obj_pos", &Enemy10::obj_pos);
    c.field("max_index", &Enemy10::max_index);
    c.field("speed", &Enemy10::speed);
    c.field("isObject", &Enemy10::isObject);
    c.field("angle_value", &Enemy10::angle_value);
    c.field("isSoundOn", &Enemy10::isSoundOn);
    c.field("snd_obj", &Enemy10::snd_obj);
    c.method(msg::PauseEnemy, &Enemy10::PauseEnemy);
    c.method(msg::PauseObject, &Enemy10::PauseObject);
}

std::vector<GameObject*> Enemy10::waypoints() const {
    // A count larger than the list (the default 12 with three waypoints given) uses the ones there are.
    std::vector<GameObject*> out;
    // A negative max_index is raised to 0 before the cast, which would otherwise make it huge.
    // Empty entries are skipped below, so index counts within the filtered list, not within
    // obj_pos.
    const size_t n = std::min(obj_pos.size(), size_t(std::max(max_index, 0)));
    for (size_t i = 0; i < n; ++i)
        if (GameObject* w = obj_pos[i].get()) out.push_back(w);
    return out;
}

void Enemy10::onCreate() {
    player = world().find(objname::Player);
    Transform* parent = player ? player->transform().parent() : nullptr;
    prevTransform = parent ? &parent->gameObject() : nullptr;
    ori_pos = transform().position();
    if (!isObject) anim = enemy_rules::FindAnimator(gameObject());
}

void Enemy10::onEnable() {
    transform().setPosition(ori_pos);
    index = 0;
}

void Enemy10::onDisable() {
    touches_.clear();
    carry_.letGo();  // a platform that goes away must not take its passenger with it
}

namespace {

// Signed turn in degrees, from -180 to 180. From 350 to 10 the difference is -340, which becomes
// 20, so the turn goes through 0 instead of nearly all the way round.
float ShortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void Enemy10::onFrame() {
    if (isPaused) return;
    const std::vector<GameObject*> points = waypoints();
    if (points.empty()) {
        if (!reportedNoWaypoints_) {
            reportedNoWaypoints_ = true;
            Log::error("Enemy10 on '" + gameObject().name() +
                       "' has no waypoints in 'obj_pos'; it stays where it is");
        }
        return;
    }
    const int count = int(points.size());
    // The list is rebuilt each frame and may have become shorter than index.
    if (index >= count) index = 0;
    const float dt = world().time().deltaTime;
    Transform& t = transform();
    // Waypoints are compared on the plane: one placed a little off z = 0 would otherwise never be reached.
    const Vec2 at = t.position().xy();
    const Vec2 target = points[size_t(index)]->transform().position().xy();
    const Vec2 gap = target - at;
    if (gap.x * gap.x + gap.y * gap.y >= kArrived2) {
        qua = Quat::euler(angle);
        // Turns by a share of what remains, so the tilt eases in: angle_value 5 at a dt of 0.02
        // covers a tenth of it. The clamp keeps a long frame from overshooting.
        const float share = std::clamp(angle_value * dt, 0.0f, 1.0f);
        const float now = t.eulerZ();
        t.setEulerZ(now + ShortestTurn(now, qua.degrees) * share);
    } else {
        index = (index + 1) % count;
        if (!isObject) {
            const Vec2 next = points[size_t(index)]->transform().position().xy();
            // A step of (1, 1) gives 45 degrees with the picture flipped, and (-1, 1) gives -45
            // unflipped. With no distance to go, the old angle is kept.
            dir = Vec3{next.x - at.x, next.y - at.y, 0};
            // The slope only (not the quadrant), so it never flies upside down; the picture is mirrored to
            // face the way it goes instead.
            angle = dir.x == 0 ? (dir.y > 0   ? 90.0f
                                  : dir.y < 0 ? -90.0f
                                              : angle)
                               : std::atan(dir.y / dir.x) * 57.29578f;
            if (dir.x != 0) {
                if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->flipX = dir.x > 0;
            }
        }
    }
    // Read again because index may just have advanced, so the move towards the next waypoint
    // starts in the same frame.
    const Vec2 goal = points[size_t(index)]->transform().position().xy();
    const Vec2 to = goal - t.position().xy();
    // speed is the distance per frame at 60 frames a second: 0.02 moves 0.02 at a dt of 1/60 and
    // 0.04 at 1/30. A shorter remaining distance lands exactly on the goal, which also avoids
    // dividing by a zero d.
    const float d = to.length(), most = speed * dt * 60;
    const Vec2 next = d <= most ? goal : t.position().xy() + to * (most / d);
    t.setPosition({next.x, next.y, 0});
}

void Enemy10::onTriggerEnter(Collider2D& other) {
    GameObject& go = other.gameObject();
    if (!isObject && IsPlayer(go) && touches_.enter(go)) world().sendMessage(go, msg::PlayerDead, false);
}

void Enemy10::onContactBegin(const Contact& c) {
    // The sound plays just for contacts that carry_ accepts.
    if (!isObject || !c.gameObject || !carry_.touch(*c.gameObject)) return;
    if (isSoundOn && ManagerRunState::isSound) PlayEffect(snd_obj);
}

void Enemy10::onContactStay(const Contact& c) {
    if (isObject && c.gameObject) carry_.keep(*c.gameObject);
}

void Enemy10::onContactEnd(const Contact& c) {
    if (isObject && c.gameObject) carry_.leave(*c.gameObject);
}

void Enemy10::PauseEnemy() {
    // onCreate looks for an animator just for enemies, so a platform has none to stop here and
    // simply halts.
    if (Animator* a = anim.get()) a->Stop();
    isPaused = true;
}

}  // namespace hl
