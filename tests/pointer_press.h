#pragma once
// A mouse click at the centre of a control's place on the screen, through the backend, the input system and
// the pointers, as a player's click is: the press in one frame, the release in the next. `step` runs one
// frame of the caller's loop after the backend has taken the event.

#include <gtest/gtest.h>

#include <string>

#include "frame/game_object.h"
#include "frame/world.h"
#include "platform/backend/headless_backend.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_control.h"

namespace hl::test {

template <class Step>
::testing::AssertionResult ClickOnScreen(World& world, HeadlessBackend& backend, GameObject& go, Step step) {
    const auto controls = UIControl::on(go);
    if (controls.empty()) return ::testing::AssertionFailure() << go.name() << " has no control";
    Bounds r;
    if (!controls.front()->hitRect(r)) return ::testing::AssertionFailure() << go.name() << " has no place on the screen";
    const Vec2 px = UICanvas::worldToScreen(world, {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
    backend.attach(world);
    for (PlatformEventType type : {PlatformEventType::MouseDown, PlatformEventType::MouseUp}) {
        PlatformEvent e;
        e.type = type;
        e.pixels = px;
        backend.queue(e);
        step();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace hl::test
