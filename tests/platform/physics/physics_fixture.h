#pragma once
// A small headless world with physics, a few ways to put bodies in it, and a script that writes down every
// contact and trigger hook it receives (and can act inside one).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/script.h"
#include "frame/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace hl::test {

inline std::vector<std::string>& hookCalls() {
    static std::vector<std::string> c;
    return c;
}

/// Writes "<own object>.<hook>(<partner object>)" for each contact and trigger hook.
struct HookLog : Script<HookLog> {
    static void describe(ClassBuilder<HookLog>& c) { c.name("PhysicsHookLog"); }
    /// Runs after the note, inside the hook: (hook name, partner object).
    std::function<void(const std::string&, GameObject&)> react;
    Contact last;
    int stays = 0;

    void note(const char* hook, GameObject& partner) {
        hookCalls().push_back(gameObject().name() + "." + hook + "(" + partner.name() + ")");
        if (react) react(hook, partner);
    }
    void onContactBegin(const Contact& c) override {
        last = c;
        note("begin", *c.gameObject);
    }
    void onContactStay(const Contact& c) override {
        last = c;
        ++stays;
        note("stay", *c.gameObject);
    }
    void onContactEnd(const Contact& c) override { note("end", *c.gameObject); }
    void onTriggerEnter(Collider2D& o) override { note("enter", o.gameObject()); }
    void onTriggerStay(Collider2D& o) override {
        ++stays;
        note("tstay", o.gameObject());
    }
    void onTriggerLeave(Collider2D& o) override { note("leave", o.gameObject()); }
};

struct PhysicsTest : ::testing::Test {
    static constexpr float kFrame = 1.0f / 50.0f;  // one physics step per frame

    PhysicsTest() {
        Log::setEcho(false);
        Log::clearCaptured();
        hookCalls().clear();
        physics = &world.addSubsystem(std::make_unique<PhysicsSystem>());
    }

    World world;
    PhysicsSystem* physics = nullptr;

    void step(int n = 1) { world.frames(n, kFrame); }

    GameObject& object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& go = world.createObject(name, parent);
        go.transform().setPosition(at);
        return go;
    }
    /// A static box with no body of its own (a tile).
    BoxCollider2D& staticBox(const std::string& name, Vec2 center, Vec2 size, int layer = 0) {
        GameObject& go = object(name, center);
        go.setLayer(layer);
        auto* box = go.addComponent<BoxCollider2D>();
        box->size = size;
        return *box;
    }
    /// Ground whose top is at y = 0, from x = -20 to 20.
    BoxCollider2D& ground(int layer = 0) { return staticBox("ground", {0, -0.5f}, {40, 1}, layer); }
    Rigidbody2D& body(const std::string& name, Vec2 at, Vec2 size = {0.32f, 0.32f},
                      RigidbodyType2D type = RigidbodyType2D::Dynamic, bool trigger = false) {
        GameObject& go = object(name, at);
        auto* rb = go.addComponent<Rigidbody2D>();
        rb->setBodyType(type);
        auto* box = go.addComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return *rb;
    }
    HookLog& log(GameObject& go) { return *go.addComponent<HookLog>(); }

    static std::vector<std::string> callsMatching(const std::string& part) {
        std::vector<std::string> out;
        for (const auto& c : hookCalls())
            if (c.find(part) != std::string::npos) out.push_back(c);
        return out;
    }
};

}  // namespace hl::test
