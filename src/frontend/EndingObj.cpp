/*
 * Drives three kinds of ending prop with one script; isHammer and isPlayer choose which step
 * function runs on each physics step, and an object with neither flag is a conveyor prop. The step
 * functions are small state machines over isMoveDown, isMoveUp and isToolsUp, and onTriggerEnter
 * feeds them. A hammer touching an ENEMY object sends StopObj to the objects with that tag, makes
 * its stroke, and sends ResumeObj once it is back at its rest height.
 */
#include "frontend/EndingObj.h"

#include "frame/world.h"
#include "game/messages.h"
#include "game/tags.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"

namespace hl {

void EndingObj::describe(ClassBuilder<EndingObj>& c) {
    c.name("EndingObj");
    c.field("obj_velocity", &EndingObj::obj_velocity);
    c.field("obj_direction", &EndingObj::obj_direction);
    c.field("isHammer", &EndingObj::isHammer);
    c.field("isPlayer", &EndingObj::isPlayer);
    c.field("tool", &EndingObj::tool);
    c.field("tools", &EndingObj::tools);
    c.field("isPlayerStop", &EndingObj::isPlayerStop);
    c.field("bgA", &EndingObj::bgA);
    c.field("bgB", &EndingObj::bgB);
    c.method(msg::StopObj, &EndingObj::StopObj);
    c.method(msg::ResumeObj, &EndingObj::ResumeObj);
}

Rigidbody2D* EndingObj::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

void EndingObj::setVelocity(Vec2 v) const {
    if (Rigidbody2D* b = body()) b->setVelocity(v);
}

void EndingObj::onCreate() {
    if (isPlayer) {
        if (GameObject* t = tool.get()) tool_sprite = t->getComponent<SpriteRenderer>();
        player_sprite = gameObject().getComponent<SpriteRenderer>();
        anim = gameObject().getComponent<Animator>();
    }
    if (isHammer) {
        for (size_t i = 0; i < roller_obj.size(); ++i)
            if (GameObject* r = roller_obj[i].get()) roller_anim[i] = r->getComponent<Animator>();
        // The rest height is taken once, before any stroke, so strokes are measured from the same
        // point and small overshoots do not add up.
        const Vec3 p = transform().position();
        hammer_position = {p.x, p.y};
    }
}

// The direction multiplies the speed, so it should be 1 or -1; PropStep treats anything other than
// 1 as leftward.
void EndingObj::onStart() {
    setVelocity({obj_velocity * float(obj_direction), 0});
}

void EndingObj::onPhysicsStep() {
    if (isHammer)
        HammerStep();
    else if (isPlayer)
        PlayerStep();
    else
        PropStep();
}

// One stroke goes 0.3 down and back at 1 unit per second. With a rest height of 1.0 it falls until
// y is 0.7 or less, then rises until y is 1.0 or more. The second test is not an else, so the turn
// from down to up happens within a single step.
void EndingObj::HammerStep() {
    const float y = transform().position().y;
    if (isMoveDown) {
        if (y > hammer_position.y - 0.3f) {
            setVelocity({0, -1});
            for (auto& a : roller_anim)
                if (Animator* r = a.get()) r->Pause();
        } else {
            isMoveDown = false;
            isMoveUp = true;
        }
    }
    if (isMoveUp) {
        if (y < hammer_position.y) {
            // The stamped object vanishes as the hammer starts to rise; PropStep makes a leftward
            // one visible again when it wraps round.
            if (GameObject* hit = hammer_collider_obj.get()) {
                if (auto* r = hit->getComponent<SpriteRenderer>()) r->setEnabled(false);
                if (hit->transform().childCount() > 0)
                    if (auto* r = hit->transform().child(0)->gameObject().getComponent<SpriteRenderer>())
                        r->setEnabled(false);
            }
            setVelocity({0, 1});
        } else {
            setVelocity({0, 0});
            // The list filled at the touch is used again, so the objects that were told to stop
            // are the ones told to go on.
            for (auto& o : clone_objects)
                if (GameObject* g = o.get()) world().sendMessage(*g, msg::ResumeObj);
            for (auto& a : roller_anim)
                if (Animator* r = a.get()) r->Resume();
            isMoveDown = isMoveUp = false;
        }
    }
}

// Props circle in a band 6 units wide around the camera. With the camera at x = 7, a leftward prop
// that passes below 4 is put back at 10, and a rightward one that passes 10 is put back at 4.
void EndingObj::PropStep() {
    Camera* cam = Camera::main(world());
    if (!cam) return;
    const float C = cam->transform().position().x;
    const Vec3 p = transform().position();
    if (obj_direction == 1 && p.x > C + 3) {
        transform().setPosition({C - 3, p.y, 0});
    } else if (obj_direction != 1 && p.x < C - 3) {
        if (gameObject().compareTag(tag::ENEMY)) {
            if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->setEnabled(true);
            // The first child is switched back on only for props on the EndingShow layer.
            if (gameObject().layer() == Layers::EndingShow && transform().childCount() > 0)
                if (auto* r = transform().child(0)->gameObject().getComponent<SpriteRenderer>())
                    r->setEnabled(true);
        }
        transform().setPosition({C + 3, p.y, 0});
    }
}

// Runs in three phases: walk until near the camera's centre, start the jump, then lift the tools.
// isToolsUp is not cleared again, so the walk does not resume after the jump.
void EndingObj::PlayerStep() {
    if (isPlayerStop) return;
    const float step = world().time().fixedDeltaTime;
    if (isMoveDown) {
        if (Animator* a = anim.get(); a && !a->IsPlaying("player_jump_down")) a->Play("player_jump_down");
        setVelocity({0, -1});
        // The jump is started once; the fall then goes on by its velocity until a TILE trigger
        // stops it.
        isMoveDown = false;
        isToolsUp = true;
    } else if (isToolsUp) {
        if (GameObject* t = tools.get()) t->transform().translate({0, 0.3f * step, 0});
    } else {
        if (GameObject* a = bgA.get()) a->transform().translate({-0.05f * step, 0, 0});
        if (GameObject* b = bgB.get()) b->transform().translate({-0.1f * step, 0, 0});
        Camera* cam = Camera::main(world());
        if (cam) cam->transform().translate({0.2f * step, 0, 0});
        const float camX = cam ? cam->transform().position().x : 0;
        // The camera moves at 0.2 and the character at 0.5, so the gap closes by 0.3 per second:
        // from 1.1 it reaches 0.5 after about 2 s.
        if (camX - transform().position().x > 0.5f) {
            setVelocity({0.5f, 0});
        } else {
            if (SpriteRenderer* s = tool_sprite.get()) s->sprite = "ending_object6";
            if (GameObject* t = tools.get()) {
                // Moved out from under the character before the jump, so the tools do not take
                // part in its fall.
                Transform* parent = transform().parent();
                Transform* grand = parent ? parent->parent() : nullptr;
                t->transform().setParent(grand, true);
            }
            isMoveDown = true;
        }
    }
}

// Shared by the roles: isMoveDown starts a hammer's stroke and also a character's jump. Touching a
// TILE is the landing, which ends the fall and sets the standing picture.
void EndingObj::onTriggerEnter(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(tag::ENEMY)) {
        isMoveDown = true;
        hammer_collider_obj = &o;
        clone_objects.clear();
        for (GameObject* g : world().findWithTag(tag::ENEMY)) clone_objects.emplace_back(g);
        for (auto& g : clone_objects)
            if (GameObject* e = g.get()) world().sendMessage(*e, msg::StopObj);
    } else if (o.compareTag(tag::TILE)) {
        isMoveDown = false;
        setVelocity({0, 0});
        if (Animator* a = anim.get(); a && a->IsPlaying("player_jump_down")) a->Stop();
        if (SpriteRenderer* s = player_sprite.get()) s->sprite = "player_stop";
    }
}

void EndingObj::StopObj() {
    setVelocity({0, 0});
}
// The speed is worked out again from the fields, so StopObj has nothing to remember.
void EndingObj::ResumeObj() {
    setVelocity({obj_velocity * float(obj_direction), 0});
}

}  // namespace hl
