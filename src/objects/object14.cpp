/*
 * Each physics step casts the four probe lines, lets the first hit set one direction sign, and
 * writes the velocity from both signs. The sound of a turn depends on the visibility callbacks and
 * the run-wide sound switch. Trigger callbacks handle the kill separately, with touches_ tracking
 * who is in contact.
 */
#include "objects/object14.h"

#include "frame/world.h"
#include "objects/stage_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

void Object14::describe(ClassBuilder<Object14>& c) {
    c.name("Object14");
    c.field("ball_speed", &Object14::ball_speed);
    c.field("x_direction", &Object14::x_direction);
    c.field("y_direction", &Object14::y_direction);
    c.field("lineA1", &Object14::lineA1);
    c.field("lineA2", &Object14::lineA2);
    c.field("lineB1", &Object14::lineB1);
    c.field("lineB2", &Object14::lineB2);
    c.field("lineC1", &Object14::lineC1);
    c.field("lineC2", &Object14::lineC2);
    c.field("lineD1", &Object14::lineD1);
    c.field("lineD2", &Object14::lineD2);
    c.field("layerMask", &Object14::layerMask);
    c.field("snd_ball", &Object14::snd_ball);
    c.field("isSoundOn", &Object14::isSoundOn);
    c.field("isPaused", &Object14::isPaused);
    c.method(msg::PauseEnemy, &Object14::PauseEnemy);
    c.check(&Object14::checkFields);
}

void Object14::checkFields(const Object14& o, FieldProblems& out) {
    const std::pair<const char*, const Ref<GameObject>*> ends[] = {
        {"lineA1", &o.lineA1}, {"lineA2", &o.lineA2}, {"lineB1", &o.lineB1}, {"lineB2", &o.lineB2},
        {"lineC1", &o.lineC1}, {"lineC2", &o.lineC2}, {"lineD1", &o.lineD1}, {"lineD2", &o.lineD2}};
    for (const auto& [name, ref] : ends)
        if (!*ref) out.add(name, "the ball needs all four probe lines to turn back; this end is empty");
    if (o.ball_speed < 0) out.add("ball_speed", "must be 0 or more (x_direction and y_direction give the way)");
}

void Object14::onBecameVisible() {
    // The volume is taken each time the ball comes into view, so a setting changed meanwhile
    // applies from the next appearance.
    if (AudioSource* s = snd_ball.get()) s->setVolume(ManagerRunState::sfxVolume);
    isSoundOn = true;
}

// A line with an empty end counts as touching nothing.
bool Object14::probe(const Ref<GameObject>& a, const Ref<GameObject>& b) const {
    if (!a || !b) return false;
    const Vec3 p = a->transform().position(), q = b->transform().position();
    return bool(Physics2D::Linecast({p.x, p.y}, {q.x, q.y}, layerMask));
}

void Object14::bounce() {
    if (!ManagerRunState::isSound || !isSoundOn) return;
    // A sound still playing is left to finish, since a line may stay in contact over several
    // steps.
    if (AudioSource* s = snd_ball.get(); s && !s->isPlaying()) s->Play();
}

void Object14::onPhysicsStep() {
    if (isPaused) return;
    if (PhysicsSystem* physics = Physics2D::system()) {
        // Walls and floors turn the ball, not the trigger areas (its own, coins, markers) on those layers.
        const bool hitTriggers = physics->queriesHitTriggers;
        // This switch belongs to the whole physics system, so its old value is kept and put back
        // once the probes are done.
        physics->queriesHitTriggers = false;
        if (probe(lineA1, lineA2)) {
            // The sign is set, not negated: a line still touching on the next step keeps sending
            // the ball away instead of flipping it back into the wall. In a corner where A and C
            // both touch, y turns first and x waits until neither A nor B touches.
            y_direction = -1;
            bounce();
        } else if (probe(lineB1, lineB2)) {
            y_direction = 1;
            bounce();
        } else if (probe(lineC1, lineC2)) {
            x_direction = -1;
            bounce();
        } else if (probe(lineD1, lineD2)) {
            x_direction = 1;
            bounce();
        }
        physics->queriesHitTriggers = hitTriggers;
    }
    // Rewritten every step, so a collision cannot slow the ball for long; ball_speed 2 with
    // directions 1 and -1 gives (2, -2).
    if (auto* rb = gameObject().getComponent<Rigidbody2D>())
        rb->setVelocity({ball_speed * float(x_direction), ball_speed * float(y_direction)});
}

void Object14::onTriggerEnter(Collider2D& other) {
    if (touches_.enter(other.gameObject())) stage::KillPlayer(other.gameObject(), false);
}

void Object14::onTriggerLeave(Collider2D& other) {
    touches_.leave(other.gameObject());
}

void Object14::PauseEnemy() {
    // Without this flag the next physics step would set the velocity again.
    isPaused = true;
    if (auto* rb = gameObject().getComponent<Rigidbody2D>()) {
        rb->setVelocity({0, 0});
        rb->setBodyType(RigidbodyType2D::Kinematic);
    }
}

}  // namespace hl
