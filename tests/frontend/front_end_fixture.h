#pragma once
// A headless world assembled as the game's (audio without clips), the front-end and stage scenes registered,
// the services configured from the game's own configuration file, and an empty record. click() goes through
// a control as a key press on the focus would; tap() presses the mouse at the control's place on the screen
// and goes through the backend, the input system and the pointers, as a player's click does.

#include <gtest/gtest.h>

#include <string>

#include "frame/log.h"
#include "frame/world.h"
#include "frontend/title_scene.h"
#include "platform/backend/headless_backend.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_control.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/services/services_config.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "stage/stage_scenes.h"
#include "state/key_value_store.h"
#include "state/run_state.h"
#include "state/user_data.h"
#include "game/game_world.h"
#include "player_input.h"

namespace hl::test {

inline void UseGameServicesConfig() {
    std::string error;
    auto config =
        ServicesConfig::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets/config/services.json", error);
    ASSERT_TRUE(config) << error;
    ServicesConfig::use(*config);
}

class FrontEndTest : public ::testing::Test {
  protected:
    FrontEndTest() {
        Log::setEcho(false);
        Log::clearCaptured();
        ResetRunState();
        KeyValueStore::shared().close();
        UseGameServicesConfig();
        RegisterTitleScene();
        RegisterStageScenes();
        world = std::make_unique<World>();
        AddSubsystems(*world);
    }
    ~FrontEndTest() override {
        backend.detach();
        world.reset();
        KeyValueStore::shared().close();
    }

    static void AddSubsystems(World& w) {
        AssembleGameWorld(w);
    }

    void seconds(float s) { world->frames(int(s * 60 + 0.5f)); }
    GameObject* find(const std::string& name) { return world->find(name); }
    template <class T>
    T* get(const std::string& name) {
        GameObject* go = world->find(name);
        return go ? go->getComponent<T>() : nullptr;
    }
    std::string text(const std::string& name) {
        auto* lb = get<Label>(name);
        return lb ? lb->getText() : "<no label " + name + ">";
    }
    /// Clicks a button the way Enter on the focused control does.
    void click(const std::string& name) {
        auto* b = get<Button>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->available()) << name << " cannot be clicked";
        b->submit();
    }
    /// A mouse click at the centre of the named object's control, through the real pointer path.
    void tap(const std::string& name) {
        GameObject* go = world->find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(ClickOnScreen(*world, backend, *go, [&] {
            backend.pollEvents();
            world->frame(1 / 60.0f);
        }));
    }
    /// A key pressed and released, through the backend and the input system, as a player's key is.
    void key(Key k) {
        PressKey(*world, backend, k, [&] {
            backend.pollEvents();
            world->frame(1 / 60.0f);
        });
    }
    void open(const std::string& scene) {
        world->loadSceneNow(scene);
        world->frame(1 / 60.0f);
    }

    HeadlessBackend backend{HeadlessOptions{{1280, 720}, false}};
    std::unique_ptr<World> world;
    UserData user;
};

}  // namespace hl::test
