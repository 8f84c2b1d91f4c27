/*
 * Each frame turns the main camera's horizontal velocity into a layer speed and moves the layer
 * along its own rotated x axis.
 */
#include "player/background.h"

#include <cmath>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/render/camera.h"

namespace hl {

void background::describe(ClassBuilder<background>& c) {
    c.name("background");
    c.field("bg_speed", &background::bg_speed);
    c.field("skybg", &background::skybg);
    c.field("groundbg", &background::groundbg);
    c.field("waterbg", &background::waterbg);
    c.field("myTransform", &background::myTransform);
}

void background::onFrame() {
    const Camera* cam = Camera::main(world());
    // Without a main camera a flagged layer stands still, while an unflagged one keeps its
    // bg_speed.
    const float vc = cam ? cam->velocity().x : 0.0f;
    // A set flag overwrites bg_speed every frame. With groundbg and a camera at 2 units per
    // second, it becomes -0.32.
    if (skybg)
        bg_speed = -0.08f * vc;
    else if (groundbg)
        bg_speed = -0.16f * vc;
    else if (waterbg)
        bg_speed = -0.4f * vc;
    // Along the layer's own x axis, by world units.
    Transform& t = transform();
    const float d = bg_speed * world().time().deltaTime, a = t.eulerZ() * 3.14159265f / 180.0f;
    t.translate({d * std::cos(a), d * std::sin(a), 0});
}

}  // namespace hl
