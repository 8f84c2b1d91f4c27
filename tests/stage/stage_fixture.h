#pragma once
// A headless level as the game runs it: audio (with the game's own clips), UI and input, physics, and a
// headless backend attached, so focus events and screenshots work. The level scene "stage-test" is the real
// level-data template copied in by StartManager, around an empty stage; the scenes a level leads to are
// plain stand-ins that only have to exist.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/log.h"
#include "frame/scenes.h"
#include "frame/world.h"
#include "game/SoundManager.h"
#include "game/messages.h"
#include "game/tags.h"
#include "levels/level_builder.h"
#include "objects/object_templates.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless_backend.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/ui_system.h"
#include "stage/loading.h"
#include "stage/manager.h"
#include "stage/stage_scenes.h"
#include "stage/start_manager.h"
#include "state/key_value_store.h"
#include "state/run_state.h"
#include "state/user_data.h"
#include "game/game_world.h"

namespace hl::test {

/// Writes down the named messages the stage manager and the flag send to the player.
struct PlayerProbe : Script<PlayerProbe> {
    std::vector<std::string> got;
    static void describe(ClassBuilder<PlayerProbe>& c) {
        c.name("StagePlayerProbe");
        c.method(msg::UnActivate, &PlayerProbe::UnActivate);
        c.method(msg::Activate, &PlayerProbe::Activate);
        c.method(msg::TimeOutCharacter, &PlayerProbe::TimeOut);
        c.method(msg::PlayerArrive, &PlayerProbe::Arrive);
        c.method(msg::PauseEnemy, &PlayerProbe::PauseEnemy);
    }
    void UnActivate() { got.push_back("UnActivate"); }
    void Activate() { got.push_back("Activate"); }
    void TimeOut() { got.push_back("TimeOutCharacter"); }
    void Arrive() { got.push_back("PlayerArrive"); }
    void PauseEnemy() { got.push_back("PauseEnemy"); }
};

class StageFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string assets = std::string(HEARTLEAP_SOURCE_DIR) + "/assets";
        SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets)));
        clips_ = new AudioClips(assets);
        RegisterObjectTemplates();
        RegisterStageScenes();
        LevelFiles::setFolder(std::string(HEARTLEAP_SOURCE_DIR) + "/content/levels");  // whatever the cwd
        Scenes::add("stage-test", [](World& w) {
            w.createObject("StartManager").addComponent<StartManager>();
            // Solid ground two tiles deep under the whole stretch the player can reach in a test.
            GameObject& floor = w.createObject("Floor", &w.createObject("StageData"));
            floor.setTag(tag::TILE);
            floor.setLayer(Layers::Tile);
            floor.transform().setPosition({40, 0, 0});
            floor.addComponent<BoxCollider2D>()->size = {100, 0.64f};
        });
        for (const char* name : {"mainmenu", "gameover", "ending"})
            Scenes::add(name, [name](World& w) { w.createObject(std::string("stand-in ") + name); });
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }

    StageFixture() {
        Log::setEcho(false);
        Log::clearCaptured();
        ResetRunState();
        KeyValueStore::shared().DeleteAll();
        user.Init();  // a started game: sound and music on
        AssembleGameWorld(world, {clips_});
        backend.attach(world);
    }
    ~StageFixture() override {
        backend.detach();
        KeyValueStore::shared().DeleteAll();
    }

    /// Opens the test level for the record's world and level.
    void openLevel() {
        world.loadSceneNow("stage-test");
        probe = find("Player")->addComponent<PlayerProbe>();
        mgr = find("GameManager")->getComponent<manager>();
        ASSERT_NE(mgr, nullptr);
    }

    /// One frame of 1/60 s of real time, with the backend's events.
    void frame() {
        backend.pollEvents();
        world.frame(1.0f / 60);
    }
    /// Frames until `seconds` of game time have passed (or the frame limit, a minute of real time).
    void runFor(double seconds) {
        const double until = world.time().time + seconds - 1e-9;
        for (int i = 0; i < 3600 && world.time().time < until; ++i) frame();
    }
    /// Frames until the predicate holds; false if it never did within `maxFrames`.
    template <class F>
    bool runUntil(F pred, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }
    /// Through the ready panel into play.
    void startPlaying() {
        openLevel();
        ASSERT_TRUE(runUntil([&] { return mgr->playing(); }, 400));
    }
    /// A click on a named control the way a key does it: held for a frame, then let go.
    void clickControl(std::string_view name) {
        auto* input = world.subsystem<InputSystem>();
        input->press(name, 7);
        frame();
        input->release(7);
        frame();
    }
    void click(Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.fire(world);
    }

    GameObject* find(std::string_view name) const { return world.find(name); }
    bool active(const Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
    std::string text(const Ref<Label>& lb) const { return lb ? lb->getText() : "<none>"; }
    float timeScale() const { return world.time().timeScale; }

    inline static AudioClips* clips_ = nullptr;
    UserData user;
    World world;
    HeadlessBackend backend{HeadlessOptions{{1280, 720}, false}};
    manager* mgr = nullptr;
    PlayerProbe* probe = nullptr;
};

}  // namespace hl::test
