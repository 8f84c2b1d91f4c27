#pragma once
// A headless world with the subsystems the game adds (audio without clips, UI, input, physics), the
// front-end and stage scenes registered, the services configured from the game's own configuration file,
// and an empty record. Clicks go through the controls as a key press on the focus would.

#include <gtest/gtest.h>

#include <string>

#include "frame/log.h"
#include "frame/world.h"
#include "frontend/title_scene.h"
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
    void open(const std::string& scene) {
        world->loadSceneNow(scene);
        world->frame(1 / 60.0f);
    }

    std::unique_ptr<World> world;
    UserData user;
};

}  // namespace hl::test
