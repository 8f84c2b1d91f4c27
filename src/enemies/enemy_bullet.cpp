/*
 * Launches, bursts and stops a projectile that is reused through the object pool; with isEnemy
 * set, the same code serves a creature that mostly survives its contacts. onCreate keeps the
 * configured speed and prepares the pools. Each onEnable then begins a new life by resetting the
 * flight state and calling setHeading, which turns the object or gives its body a velocity.
 * Trigger contacts end in Burst, which leaves an effect and recycles the bullet. Since objects are
 * reused, whatever a life changes has to be restored in onEnable.
 */
#include "enemies/enemy_bullet.h"

#include "frame/contact.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/player_contact.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "state/run_state.h"

namespace hl {

void EnemyBullet::describe(ClassBuilder<EnemyBullet>& c) {
    c.name("EnemyBullet");
    c.field("expLarge", &EnemyBullet::expLarge);
    c.field("bullet1", &EnemyBullet::bullet1);
    c.field("bullet2", &EnemyBullet::bullet2);
    c.field("missile_mode", &EnemyBullet::missile_mode);
    c.field("random_mode", &EnemyBullet::random_mode);
    c.field("s_random", &EnemyBullet::s_random);
    c.field("e_random", &EnemyBullet::e_random);
    c.field("vertical_mode", &EnemyBullet::vertical_mode);
    c.field("cross_mode", &EnemyBullet::cross_mode);
    c.field("bullet_speed", &EnemyBullet::bullet_speed);
    c.field("cross_speed", &EnemyBullet::cross_speed);
    c.field("zigzag_mode", &EnemyBullet::zigzag_mode);
    c.field("zigzag_distance", &EnemyBullet::zigzag_distance);
    c.field("zigzag_speed", &EnemyBullet::zigzag_speed);
    c.field("destroy_time", &EnemyBullet::destroy_time);
    c.field("parabola_mode", &EnemyBullet::parabola_mode);
    c.field("parabola_angle", &EnemyBullet::parabola_angle);
    c.field("parabola_speed", &EnemyBullet::parabola_speed);
    c.field("bullet_name", &EnemyBullet::bullet_name);
    c.field("delay_time", &EnemyBullet::delay_time);
    c.field("dog_mode", &EnemyBullet::dog_mode);
    c.field("dog_speed", &EnemyBullet::dog_speed);
    c.field("sleep_mode", &EnemyBullet::sleep_mode);
    c.field("isLeftSideWeapon", &EnemyBullet::isLeftSideWeapon);
    c.field("isRightSideWeapon", &EnemyBullet::isRightSideWeapon);
    c.field("super_mode", &EnemyBullet::super_mode);
    c.field("super_velocity", &EnemyBullet::super_velocity);
    c.field("reverse_mode", &EnemyBullet::reverse_mode);
    c.field("isPassed", &EnemyBullet::isPassed);
    c.field("boostMode", &EnemyBullet::boostMode);
    c.field("bullet_hit_name", &EnemyBullet::bullet_hit_name);
    c.field("dinamait_mode", &EnemyBullet::dinamait_mode);
    c.field("random_cross_mode", &EnemyBullet::random_cross_mode);
    c.field("random_cross_mode2", &EnemyBullet::random_cross_mode2);
    c.field("isEnemy", &EnemyBullet::isEnemy);
    c.field("noExpMode", &EnemyBullet::noExpMode);
    c.field("lead_missile_mode", &EnemyBullet::lead_missile_mode);
    c.field("dolphine_mode", &EnemyBullet::dolphine_mode);
    c.field("dolphine_angle", &EnemyBullet::dolphine_angle);
    c.field("cross_gun_mode", &EnemyBullet::cross_gun_mode);
    c.field("orange_mode", &EnemyBullet::orange_mode);
    c.field("dragon_mode", &EnemyBullet::dragon_mode);
    c.field("tile2trigger_mode", &EnemyBullet::tile2trigger_mode);
    c.field("sound_mode", &EnemyBullet::sound_mode);
    c.field("snd_bullet", &EnemyBullet::snd_bullet);
    c.field("drop_mode", &EnemyBullet::drop_mode);
    c.field("snd_enemy", &EnemyBullet::snd_enemy);
    // Flight state, for tools and traces; the bullet resets it itself each time it is handed out.
    c.field("m_time", &EnemyBullet::m_time);
    c.field("ftime", &EnemyBullet::ftime);
    c.field("z_speed", &EnemyBullet::z_speed);
    c.field("p_speed", &EnemyBullet::p_speed);
    c.field("d_speed", &EnemyBullet::d_speed);
    c.field("super_first_velocity", &EnemyBullet::super_first_velocity);
    c.field("isDead", &EnemyBullet::isDead);
    c.field("isLead", &EnemyBullet::isLead);
    c.method(msg::EnemyDead, &EnemyBullet::EnemyDead);
    c.method(msg::PauseBullet, &EnemyBullet::PauseBullet);
    c.method("DropBullet", &EnemyBullet::DropBullet);
}

Rigidbody2D* EnemyBullet::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

void EnemyBullet::onCreate() {
    // The configured speed is kept apart because onEnable and EnemyDead both overwrite
    // bullet_speed.
    temp_bullet_speed = bullet_speed;
    anim = gameObject().getComponent<Animator>();
    if (sleep_mode) gameObject().setActive(false);
    if (missile_mode) {
        const std::pair<const Ref<EnemyBullet>*, const char*> fragments[] = {{&bullet1, "bullet1"},
                                                                             {&bullet2, "bullet2"}};
        // A missing fragment is logged and skipped, so the other one still gets its pool.
        // spawnAtMe ignores an empty reference in the same way.
        for (const auto& [fragment, field] : fragments) {
            if (EnemyBullet* b = fragment->get())
                ObjectPoolExtensions::CreatePool(*b);
            else
                Log::error("EnemyBullet on '" + gameObject().name() + "' is a missile with no fragment in '" +
                           field + "'; it will split into one piece fewer. Give the field a bullet template");
        }
    }
    // Every burst of a shot comes from the pool, missile or not: bursts are as frequent as shots. A creature
    // bursts only when it is an orange.
    if (expLarge && (!isEnemy || orange_mode)) ObjectPoolExtensions::CreatePool(*expLarge);
    if (lead_missile_mode) player = world().find(objname::Player);
}

void EnemyBullet::onEnable() {
    if (boostMode) bullet_speed = 0;
    m_time = ftime = d_time = 0;
    super_first_velocity = -2;
    zNum = 1;
    z_speed = 0;  // a weave starts level in every life, not at the speed the last one ended with
    p_speed = cross_speed;
    d_speed = dog_speed;
    isDead = false;
    // A stomp stopped the last life (EnemyDead); the scene's speed comes back with the next one. A boosting
    // shot alone leaves at 0.
    if (isEnemy || !boostMode) bullet_speed = temp_bullet_speed;

    if (Animator* a = anim.get()) {
        // The last life may have ended in the hit clip. Rewinding shows the first frame even when
        // bullet_name is empty and nothing is played below.
        a->Stop();
        a->ResetToFirstFrame();
    }
    // EnemyDead switches the collider off, and a reused bullet would otherwise touch nothing.
    if (auto* col = gameObject().getComponent<Collider2D>()) col->setEnabled(true);

    random_number = float(Random::range(s_random, e_random));
    if (reverse_mode) bullet_direction = -1;
    // Has to follow the lines above, because it reads bullet_speed, random_number and
    // bullet_direction.
    setHeading();

    isLead = true;
    dir = {};  // a new life aims afresh; the last life's vector is not this one's
    p_speed = cross_speed;
    if (Animator* a = anim.get(); a && !bullet_name.empty()) a->Play(bullet_name);
}

// The sign of the local x scale is the sole record of mirroring; there is no separate flag to keep
// in step.
bool EnemyBullet::mirrored() const {
    return transform().localScale().x < 0;
}

// Flips the present state instead of setting one, so calling it twice cancels out. setHeading
// first brings the scale back to positive for that reason.
void EnemyBullet::mirror() {
    const Vec3 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y, s.z});
}

// Adds to the present rotation, with the sign turned round under a mirrored scale. A tilt of 40
// becomes -40 there, which is the same slope seen in a mirror.
void EnemyBullet::rotateOwn(float degrees) {
    Transform& t = transform();
    t.setLocalEulerZ(t.localEulerZ() + (mirrored() ? -degrees : degrees));
}

// Takes a step in the bullet's own axes and applies it in the world's. With a tilt of 40 degrees a
// step of (1, 0) becomes about (0.77, 0.64). Mirrored, the rotation is -40 and the step (-1, 0),
// giving (-0.77, 0.64): the same climb to the other side.
void EnemyBullet::moveOwn(Vec2 d) {
    if (mirrored()) d.x = -d.x;
    const Vec2 w = rotate(d, transform().eulerZ());
    transform().translate({w.x, w.y, 0});
}

// The first matching mode wins, in the order random_mode, dragon_mode, random_cross_mode2,
// random_cross_mode. Those four only turn the object and leave the body's velocity alone; the last
// branch is the one that sets it.
void EnemyBullet::setHeading() {
    // The pool hands a copy out with no rotation; a mirrored heading is part of the rotation, so it goes too.
    if (mirrored()) mirror();
    const bool reversed = reverse_mode;
    if (random_mode) {
        if (reversed) mirror();
        rotateOwn(-random_number);
    } else if (dragon_mode) {
        // The scale is not flipped in this mode, so the sign of the tilt is chosen here instead of
        // by rotateOwn.
        rotateOwn(reversed ? -30.0f : 30.0f);
    } else if (random_cross_mode2) {
        if (reversed) mirror();
        static constexpr float kTilts[] = {40, 50, 60};
        // Relies on the upper end of the range being left out: the indices are 0 to 2, and 3 would
        // read past the table.
        rotateOwn(kTilts[Random::range(0, 3)]);
    } else if (random_cross_mode) {
        if (reversed) mirror();
        static constexpr float kTilts[] = {-15, -30, 0};
        rotateOwn(kTilts[Random::range(0, 3)]);
    } else {
        Rigidbody2D* rb = body();
        if (!rb) return;
        // Direction 1 points toward negative x: a speed of 2 gives -2, and with direction -1 it
        // gives +2. The vertical mode uses the same sign on y, so direction 1 moves down.
        const float vx = bullet_speed * float(-bullet_direction);
        if (vertical_mode) {
            rb->setVelocity({0, bullet_speed * float(-bullet_direction)});
        } else if (cross_mode) {
            // These tilts turn the object but not its path, as the velocity below is given in
            // world axes. cross_gun_mode takes precedence over the two side flags, and left over
            // right.
            if (cross_gun_mode)
                rotateOwn(reversed ? -30.0f : 30.0f);
            else if (isLeftSideWeapon)
                rotateOwn(-45);
            else if (isRightSideWeapon)
                rotateOwn(45);
            rb->setVelocity({vx, cross_speed});
        } else {
            const bool movesItself = dog_mode || zigzag_mode || dolphine_mode || parabola_mode ||
                                     super_mode || missile_mode || lead_missile_mode;
            // The velocity is written even when it is zero, so a recycled body does not keep the
            // motion of its last life.
            rb->setVelocity({movesItself ? 0.0f : vx, 0});
        }
    }
}

void EnemyBullet::spawnAtMe(const Ref<EffectControl>& fx) const {
    if (EffectControl* e = fx.get()) ObjectPoolExtensions::Spawn(*e, transform().position());
}

void EnemyBullet::spawnAtMe(const Ref<EnemyBullet>& fragment) const {
    if (EnemyBullet* b = fragment.get()) ObjectPoolExtensions::Spawn(*b, transform().position());
}

// The effect is placed before recycling, while the transform still holds the spot where the bullet
// hit.
void EnemyBullet::Burst() {
    spawnAtMe(expLarge);
    ObjectPoolExtensions::Recycle(*this);
}

void EnemyBullet::onTriggerEnter(Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;  // burst earlier in the same delivery
    GameObject& go = other.gameObject();
    if (IsPlayer(go)) {
        if (isEnemy) {
            // An orange bursts instead of snapping.
            if (!orange_mode && ManagerRunState::isSound) PlayEffect(snd_enemy);
        }
        // A shot or an orange is used up by the hit, while any other creature stays and carries
        // on. The message below goes to the player's object, which recycling the bullet does not
        // touch.
        if (!isEnemy || orange_mode) Burst();
        world().sendMessage(go, msg::PlayerDead, true);
    } else if (go.compareTag(tag::TILE)) {
        // Shots flagged isPassed and creatures go through solid tiles. The two tags below burst a
        // bullet only if its matching mode is set.
        if (!isPassed && !isEnemy) Burst();
    } else if (go.compareTag(tag::TILE2)) {
        if (tile2trigger_mode) Burst();
    } else if (go.compareTag(tag::BULLET)) {
        if (dinamait_mode) Burst();
    }
}

void EnemyBullet::onContactBegin(const Contact& contact) {
    if (!orange_mode || !contact.gameObject || !contact.gameObject->compareTag(tag::TILE)) return;
    // Each landing on a tile sets the upward speed to 3 whatever the speed of the fall, so the
    // hops stay equally high, and the horizontal speed is kept.
    if (Rigidbody2D* rb = body()) rb->setVelocity({rb->velocity().x, 3});
}

void EnemyBullet::onBecameVisible() {
    if (sound_mode && ManagerRunState::isSound) PlayEffect(snd_bullet);
}

// Stops the bullet without recycling it. In super_mode it sinks at 1.5 units per second, and with
// the collider off it can no longer hit the player on the way.
void EnemyBullet::EnemyDead() {
    bullet_speed = 0;
    if (super_mode)
        if (Rigidbody2D* rb = body()) rb->setVelocity({0, -1.5f});
    isDead = true;
    if (Animator* a = anim.get(); a && !bullet_hit_name.empty()) a->Play(bullet_hit_name);
    if (auto* col = gameObject().getComponent<Collider2D>()) col->setEnabled(false);
}

void EnemyBullet::PauseBullet() {
    isPaused = true;
    if (Animator* a = anim.get()) a->Pause();
    if (Rigidbody2D* rb = body()) {
        // Zero velocity stops the present motion and the kinematic state keeps gravity from
        // starting a new one.
        rb->setVelocity({0, 0});
        rb->setIsKinematic(true);
    }
    if (drop_mode) startSequence("DropBullet");
}

// The layer changes at once, but the fall begins two seconds later. PauseBullet has made the body
// kinematic, so it then sinks at a steady 2 units per second without gathering speed.
Sequence EnemyBullet::DropBullet() {
    gameObject().setLayer(Layers::DroppedBullet);
    co_await wait(2.0f);
    if (Rigidbody2D* rb = body()) rb->setVelocity({0, -2});
}

}  // namespace hl
