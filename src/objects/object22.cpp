/*
 * Drives a bridge from a lever: entering the trigger picks a way by the player's sideways speed
 * and sets one of isRight and isLeft, and onFrame then moves or turns the bridge until that flag
 * is cleared at an end. The flags outlive the touch, so the bridge travels on after the player has
 * left. onStart must run first, because it derives the travel end and the kind of angle range from
 * the fields.
 */
#include "objects/object22.h"

#include <cmath>

#include "game/sound_effects.h"
#include "frame/world.h"
#include "objects/stage_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "state/run_state.h"

namespace hl {

void Object22::describe(ClassBuilder<Object22>& c) {
    c.name("Object22");
    c.field("switch_bong", &Object22::switch_bong);
    c.field("obj_sprite", &Object22::obj_sprite);
    c.field("obj", &Object22::obj);
    c.field("objTransform", &Object22::objTransform);
    c.field("isRight", &Object22::isRight);
    c.field("isLeft", &Object22::isLeft);
    c.field("rotate_mode", &Object22::rotate_mode);
    c.field("direction", &Object22::direction);
    c.field("obj_velocity", &Object22::obj_velocity);
    c.field("bound", &Object22::bound);
    c.field("ori_position", &Object22::ori_position);
    c.field("rotate_low_bound", &Object22::rotate_low_bound);
    c.field("rotate_high_bound", &Object22::rotate_high_bound);
    c.field("rotate_bound_number", &Object22::rotate_bound_number);
    c.field("snd_switch", &Object22::snd_switch);
    c.field("snd_bridge", &Object22::snd_bridge);
    c.field("isPaused", &Object22::isPaused);
    c.method(msg::PauseObject, &Object22::PauseObject);
    c.check(&Object22::checkFields);
}

void Object22::checkFields(const Object22& o, FieldProblems& out) {
    if (!o.obj) out.add("obj", "the lever needs a bridge to move");
    if (o.direction != 1 && o.direction != -1)
        out.add("direction", "must be 1 or -1, found " + std::to_string(o.direction));
    // Written as a negated test so that NaN is reported too.
    if (!(o.obj_velocity > 0)) out.add("obj_velocity", "must be more than 0, or the bridge never moves");
    if (o.rotate_mode) {
        for (const auto& [name, v] : {std::pair{"rotate_low_bound", o.rotate_low_bound},
                                      std::pair{"rotate_high_bound", o.rotate_high_bound}})
            if (v < 0 || v >= 360) out.add(name, "must be an angle from 0 to less than 360 degrees");
        // Equal ends would count as a range through 0 that holds every angle, so the bridge would
        // never stop turning.
        if (o.rotate_low_bound == o.rotate_high_bound)
            out.add("rotate_high_bound", "must differ from rotate_low_bound");
    }
}

void Object22::onCreate() {
    objTransform = obj;
    if (GameObject* handle = switch_bong.get()) obj_sprite = handle->getComponent<SpriteRenderer>();
}

void Object22::onStart() {
    if (AudioSource* s = snd_bridge.get()) s->setVolume(ManagerRunState::sfxVolume);
    // A high end below the low one means the range passes 0: 0 to 50 gives 1, while 340 to 20
    // gives -1.
    rotate_bound_number = rotate_high_bound - rotate_low_bound > 0 ? 1.0f : -1.0f;
    if (GameObject* bridge = obj.get()) {
        const Vec3 p = bridge->transform().position();
        ori_position = {p.x, p.y};
    }
    // The far end lies `bound` above the start, or below it when the lever works the other way round.
    travelEnd_ = ori_position.y + std::abs(bound) * (direction < 0 ? -1.0f : 1.0f);
}

void Object22::onTriggerEnter(Collider2D& other) {
    GameObject& partner = other.gameObject();
    // The player test comes first, so other objects are never entered in touches_.
    if (!IsPlayerOrUndead(partner) || !touches_.enter(partner)) return;
    if (ManagerRunState::isSound) PlayClipAtPoint(snd_switch, transform().position(), ManagerRunState::sfxVolume);
    Rigidbody2D* rb = stage::BodyOf(other);
    // Standing still, or having no body, counts as moving right. Exactly one flag ends up set, so
    // a new entry can reverse the bridge midway.
    const bool right = !rb || rb->velocity().x >= 0;
    if (SpriteRenderer* s = obj_sprite.get()) s->sprite = right ? kHandleRight : kHandleLeft;
    isRight = right;
    isLeft = !right;
    if (ManagerRunState::isSound)
        if (AudioSource* s = snd_bridge.get()) s->Play();
}

void Object22::onTriggerLeave(Collider2D& other) {
    // leave() runs before the player test, so the touch is given up even if the object no longer
    // passes as a player.
    if (!touches_.leave(other.gameObject()) || !IsPlayerOrUndead(other.gameObject())) return;
    if (SpriteRenderer* s = obj_sprite.get()) s->sprite = kHandleIdle;
}

void Object22::stopSound() {
    if (AudioSource* s = snd_bridge.get()) s->Stop();
}

// Needs a set obj, which onFrame checks before calling.
void Object22::moveVertically(float dt) {
    Transform& t = obj->transform();
    Vec3 p = t.position();
    const float step = obj_velocity * dt;
    // Each way ends at its end exactly, and there the bridge stops and falls silent.
    auto toward = [&](float target) {
        const float d = target - p.y;
        // Landing when the rest is no longer than a step prevents overshooting: at speed 0.5 and
        // dt 0.02 the step is 0.01, so a bridge at 2.995 bound for 3 is put at 3.
        if (std::abs(d) <= step) {
            p.y = target;
            return true;
        }
        p.y += d > 0 ? step : -step;
        return false;
    };
    if (isRight) {
        const bool arrived = toward(travelEnd_);
        t.setPosition(p);
        if (arrived) {
            isRight = false;
            stopSound();
        }
    }
    if (isLeft) {
        const bool arrived = toward(ori_position.y);
        t.setPosition(p);
        if (arrived) {
            isLeft = false;
            stopSound();
        }
    }
}

// Tests the angle before turning, so the bridge may stop up to a step past its end. The 1 degree
// of slack at the opposite end lets it start back from there: with a range of 0 to 50, a bridge
// that stopped at 50.4 may turn down because 50.4 is below 51.
void Object22::turn(float dt) {
    Transform& t = obj->transform();
    const float lo = rotate_low_bound, hi = rotate_high_bound;
    const bool throughZero = rotate_bound_number < 0;
    // One way of turning: the lever's flag, and whether the angle grows (toward the high end) that way.
    auto turning = [&](bool& flag, float sign) {
        if (!flag) return;
        float a = stage::Degrees360(t.eulerZ());
        // A range that does not pass angle 0 is read with the angles just below 0 as negative, so that a
        // bridge stopped a step below a low end of 0 still turns back up.
        if (!throughZero && a > (lo + hi) * 0.5f + 180) a -= 360;
        bool goOn;
        if (sign > 0)
            goOn = throughZero ? (a >= lo - 1 || a <= hi) : (a >= lo - 1 && a <= hi);
        else  // with no upper limit a low end of 0 would never be reached: every angle is at least 0
            goOn = throughZero ? (a >= lo || a <= hi + 1) : (a >= lo && a <= hi + 1);
        if (goOn) {
            t.setEulerZ(t.eulerZ() + obj_velocity * sign * dt);
        } else {
            flag = false;
            stopSound();
        }
    };
    // The two flags turn opposite ways; with direction -1, isRight lowers the angle.
    turning(isRight, float(direction));
    turning(isLeft, -float(direction));
}

void Object22::onFrame() {
    if (isPaused || !obj) return;
    const float dt = world().time().deltaTime;
    if (rotate_mode)
        turn(dt);
    else
        moveVertically(dt);
}

void Object22::PauseObject() {
    // The movement flags stay as they are; onFrame returns early from now on, as nothing in this
    // class resets isPaused.
    isPaused = true;
    stopSound();
}

}  // namespace hl
