/*
 * Moves a layer by whole periods to the copy nearest its target camera, once at start and then
 * after each frame.
 */
#include "player/background_wrap.h"

#include <cmath>

#include "frame/game_object.h"
#include "platform/render/camera.h"

namespace hl {

void BackgroundWrap::describe(ClassBuilder<BackgroundWrap>& c) {
    c.name("BackgroundWrap");
    c.field("target", &BackgroundWrap::target);
    c.field("period", &BackgroundWrap::period);
}

void BackgroundWrap::follow() {
    const Camera* cam = target.get();
    if (!cam || period <= 0) return;
    Transform& t = transform();
    const Vec3 p = t.position();
    // With period 5.12, a camera 3 units to the right gives 0.59, rounded to one jump; 2 units
    // gives 0.39 and no jump.
    const float periods = std::round((cam->transform().position().x - p.x) / period);
    if (periods != 0) t.setPosition({p.x + periods * period, p.y, p.z});
}

}  // namespace hl
