/*
 * Sets the sprite's texture offset each frame from the time elapsed since the layer was created,
 * so the scroll speed doesn't depend on the frame rate.
 */
#include "player/uv_scrolling.h"

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/render/sprite_renderer.h"
#include "player/player.h"

namespace hl {

void UvScrolling::describe(ClassBuilder<UvScrolling>& c) {
    c.name("UvScrolling");
    c.field("x_speed", &UvScrolling::x_speed);
    c.field("y_speed", &UvScrolling::y_speed);
}

void UvScrolling::onCreate() {
    start_ = world().time().time;
}

void UvScrolling::onFrame() {
    auto* r = gameObject().getComponent<SpriteRenderer>();
    if (!r) return;
    const float t = float(world().time().time - start_);
    // At a speed of 0.25, 6 seconds give 1.5, which wraps to 0.5.
    r->material.edit().mainTextureOffset = {rem1(t * x_speed), rem1(t * y_speed)};
}

}  // namespace hl
