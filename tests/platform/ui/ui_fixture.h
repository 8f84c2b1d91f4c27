#pragma once
// A headless world with the UI system and helpers to place controls on the canvas. Without a screen-space
// camera the canvas is 1280x720 with its centre at the world origin: output pixel (640, 360) is (0, 0).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/world.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_touch_area.h"

namespace hl::test {

class UITest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        ui = &UISystem::install(world);
    }

    /// An object at canvas point (x, y) with a sprite of w x h canvas units.
    GameObject& widgetAt(const std::string& name, float x, float y, float w = 100, float h = 100) {
        GameObject& go = world.createObject(name);
        const Vec2 p = UICanvas::canvasToWorld(world, {x, y});
        go.transform().setPosition({p.x, p.y, 0});
        go.addComponent<UISprite>()->size = {w, h};
        return go;
    }

    /// An event trigger whose four events append "name:event" to `events`.
    EventTrigger& triggerAt(const std::string& name, float x, float y) {
        auto* t = widgetAt(name, x, y).addComponent<EventTrigger>();
        t->controlName = name;
        t->onPress.add([this, name] { events.push_back(name + ":press"); });
        t->onRelease.add([this, name] { events.push_back(name + ":release"); });
        t->onDragOver.add([this, name] { events.push_back(name + ":dragOver"); });
        t->onDragOut.add([this, name] { events.push_back(name + ":dragOut"); });
        return *t;
    }

    Vec2 at(float x, float y) { return UICanvas::canvasToWorld(world, {x, y}); }
    std::vector<std::string> take() { return std::exchange(events, {}); }

    // Before the world: controls still held when the world goes are released, and their handlers log here.
    std::vector<std::string> events;
    World world;
    UISystem* ui = nullptr;
};

}  // namespace hl::test
