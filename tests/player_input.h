#pragma once
// A player's input as the game receives it, through the backend and the input system: a mouse click at the
// centre of a control's place on the screen (through the pointers), a key pressed and released. The press
// comes in one frame, the release in the next; `step` runs one frame of the caller's loop after the backend
// has taken the event.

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

template <class Step>
void PressKey(World& world, HeadlessBackend& backend, Key k, Step step) {
    backend.attach(world);
    for (PlatformEventType type : {PlatformEventType::KeyDown, PlatformEventType::KeyUp}) {
        PlatformEvent e;
        e.type = type;
        e.key = k;
        backend.queue(e);
        step();
    }
}

}  // namespace hl::test
