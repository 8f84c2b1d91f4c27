#include "objects/Object2.h"

#include "frame/world.h"
#include "game/messages.h"
#include "game/player_contact.h"
#include "platform/physics/collider2d.h"

namespace hl {

void Object2::describe(ClassBuilder<Object2>& c) {
    c.name("Object2");
    DescribeCarrierFields(c);
    c.field("y_speed", &Object2::y_speed);
    c.field("y", &Object2::y);
    c.field("activate", &Object2::activate);
    c.field("repeatMode", &Object2::repeatMode);
    c.field("moneyMoveMode", &Object2::moneyMoveMode);
    c.field("enemyMode", &Object2::enemyMode);
    c.field("snd_obj", &Object2::snd_obj);
    c.field("spikes", &Object2::spikes);
    c.method(msg::PauseEnemy, &Object2::PauseEnemy);
    c.check([](const Object2& o, FieldProblems& p) {
        if (o.repeatMode && o.y_speed == 0) p.add("y_speed", "an endless lift needs a speed other than 0");
    });
}

void Object2::onCreate() {
    find(*this);
}

void Object2::onStart() {
    // Before the first frame rather than at creation, so that a lift set up in code after its copy was made
    // starts as one placed by a level does.
    activate = activate || repeatMode || moneyMoveMode;
    if (GameObject* s = spikes.get()) s->setActive(enemyMode);
}

void Object2::jumpTo(float height) {
    // The rider is not taken along through the floor or the top of the view: it is let go where it is.
    carry_.letGo();
    const Vec3 p = transform().position();
    transform().setPosition({p.x, height, p.z});
}

void Object2::onFrame() {
    if (!activate) return;
    const float dt = FrameSeconds(*this);
    const float at = transform().position().y;
    if (repeatMode) {
        if (at < kBottom && y_speed < 0)
            jumpTo(kTop);
        else if (at > kTop && y_speed > 0)
            jumpTo(kBottom);
        transform().translate({0, y_speed * dt, 0});
        return;
    }
    if (at > kTripTop || at < kTripBottom) {
        jumpTo(kParked);
        y = 0;
        activate = false;
        return;
    }
    if (y_speed > 0 && y < y_speed)
        y += kEase * dt;
    else if (y_speed < 0 && y > y_speed)
        y -= kEase * dt;
    transform().translate({0, y * dt, 0});
}

void Object2::onDisable() {
    carry_.letGo();
}

void Object2::onContactBegin(const Contact& c) {
    GameObject* rider = carry_.touch(*c.gameObject);
    if (!rider) return;
    soundAt(*this, snd_obj);
    const float riderY = rider->transform().position().y;
    if (riderY < 0) {
        activate = false;
        jumpTo(-5);
    }
    if (transform().position().y < riderY) activate = true;
}

void Object2::onContactEnd(const Contact& c) {
    carry_.leave(*c.gameObject);
}

void Object2::onTriggerEnter(Collider2D& other) {
    if (enemyMode && IsPlayer(other.gameObject()))
        world().sendMessage(other.gameObject(), msg::PlayerDead, false);
}

void Object2::PauseEnemy() {
    activate = false;
}

}  // namespace hl
