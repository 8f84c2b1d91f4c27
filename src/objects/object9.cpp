#include "objects/object9.h"

#include "frame/random.h"
#include "frame/world.h"
#include "objects/stage_rules.h"
#include "platform/ui/tweens.h"

namespace hl {

void Object9::describe(ClassBuilder<Object9>& c) {
    c.name("Object9");
    c.field("obj", &Object9::obj);
    c.field("index", &Object9::index);
    c.field("activate", &Object9::activate);
    c.field("delay_time", &Object9::delay_time);
    c.field("random_number", &Object9::random_number);
    c.field("isPaused", &Object9::isPaused);
    c.method(msg::PauseObject, &Object9::PauseObject);
    c.check(&Object9::checkFields);
}

void Object9::checkFields(const Object9& o, FieldProblems& out) {
    if (o.index < 1 || o.index > int(o.obj.size())) {
        out.add("index", "must be 1 to " + std::to_string(o.obj.size()) + " (the pieces in obj), found " +
                                    std::to_string(o.index));
        return;
    }
    for (int k = 0; k < o.index; ++k)
        if (!o.obj[size_t(k)]) {
            out.add("obj", "slot " + std::to_string(k) + " of the " + std::to_string(o.index) +
                                      " pieces in use is empty");
            return;
        }
}

void Object9::onCreate() {
    gameObject().setActive(false);
}

void Object9::onStart() {
    pick();
}

void Object9::pick() {
    // Every piece of the row can go, the last one too; a row with no pieces has nothing to drop.
    const int count = std::min<int>(index, int(obj.size()));
    random_number = count > 0 ? Random::range(0, count) : -1;
}

void Object9::onTriggerEnter(Collider2D& other) {
    if (IsPlayerOrUndead(other.gameObject())) activate = true;
}

void Object9::onFrame() {
    if (!activate || isPaused) return;
    const float dt = world().time().deltaTime;
    delay_time += stage::PerFrame(kClockPerFrame, dt);
    const int count = std::min<int>(index, int(obj.size()));
    if (delay_time < kShakeUntil) {
        for (int k = 0; k < count; ++k)
            if (GameObject* piece = obj[size_t(k)].get()) Tween::ShakePosition(*piece, {0, 0.01f, 0}, 1.0f);
    } else if (delay_time > kFallFrom && delay_time < kFallUntil) {
        if (random_number >= 0 && random_number < count)
            if (GameObject* piece = obj[size_t(random_number)].get()) {
                // The shake of the row is still dying away; left running it would hold the piece at its
                // place, so the piece that goes settles first and then sinks.
                if (Tween::IsTweening(*piece)) Tween::Stop(*piece);
                piece->transform().translate({0, -kFallSpeed * dt, 0});
            }
    } else if (delay_time > kFallUntil) {
        pick();
        delay_time = 0;
    }
}

}  // namespace hl
