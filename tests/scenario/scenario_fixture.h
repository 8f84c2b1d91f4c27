#pragma once
// A whole game, headless, as `heartleap --headless` runs it: the same set-up (every scene and template, the
// subsystems, a headless backend), the same fixed frames and seed, an in-memory record. A test opens a level
// through the loading screen and drives the on-screen controls with input timelines, as a player's keys or
// fingers would, then looks at what the player would see (labels, panels) and at the saved record.
//
// Levels come from content/levels, or from small files a test writes for the case it shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "frame/events.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/scene_names.h"
#include "levels/level_builder.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless_backend.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/ui_system.h"
#include "player/player.h"
#include "stage/loading.h"
#include "stage/manager.h"
#include "state/key_value_store.h"
#include "state/run_state.h"
#include "state/user_data.h"

namespace hl::test {

inline std::string SourceDir() {
    return HEARTLEAP_SOURCE_DIR;
}

/// Every level file that ships, by its scene name ("1-1"), in play order.
inline std::vector<std::string> ShippedLevels() {
    std::vector<std::string> out;
    for (int w = 1; w <= kWorldCount; ++w)
        for (int l = 1; l <= kLevelsPerWorld; ++l)
            if (std::filesystem::exists(SourceDir() + "/content/levels/" + LevelSceneName(w, l) + ".level"))
                out.push_back(LevelSceneName(w, l));
    return out;
}

class Scenario : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string assets = SourceDir() + "/assets";
        SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets)));
        clips_ = new AudioClips(assets);
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }

    Scenario() {
        Log::setEcho(false);
        Log::clearCaptured();
        ResetRunState();
        KeyValueStore::shared().DeleteAll();
        user.Init();  // a started game: 10 lives, sound and music on
        user.SetFirstRun();
        Random::seed(1);
        LevelFiles::setFolder(SourceDir() + "/content/levels");
        GameEvents::setSink([this](const std::string& e) {
            events.push_back(e);
            eventFrames.push_back(world.time().frameCount);
        });
        SetUpGame(world, {clips_});
        input = world.subsystem<InputSystem>();
        backend.attach(world);
    }
    ~Scenario() override {
        GameEvents::setSink({});
        backend.detach();
        KeyValueStore::shared().DeleteAll();
        LevelFiles::setFolder({});
    }

    /// Level files written for one test, in a folder of their own.
    void useLevels(const std::vector<std::pair<std::string, std::string>>& files) {
        const auto dir =
            std::filesystem::path(::testing::TempDir()) /
            ("hl_scenario_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        for (const auto& [name, text] : files) std::ofstream(dir / (name + ".level")) << text;
        LevelFiles::setFolder(dir);
    }

    /// Saves world and level as the current ones and opens the level through the loading screen, the way
    /// `heartleap --level W-L` does (the loading screen is built before the first frame).
    void open(int w, int l) {
        user.SetCurrentWorld(w);
        user.SetCurrentLevel(l);
        Options o;
        o.level = std::to_string(w) + "-" + std::to_string(l);
        OpenFirstScene(world, o);
    }
    /// One frame as the game's loop runs it.
    void frame() { run(world, backend, 1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    template <class F>
    bool runUntil(F pred, int maxFrames = 12000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }
    /// Opens the level and plays until the ready panel has gone.
    void startPlaying(int w, int l) {
        open(w, l);
        ASSERT_TRUE(runUntil([&] { return mgr() && mgr()->playing(); }, 600))
            << "the level never started; log:\n"
            << logText();
    }
    /// Presses and releases, relative to now: {frames from now, press?, control}.
    struct Step {
        int after;
        bool press;
        const char* control;
    };
    void play(const std::vector<Step>& steps) {
        InputTimeline t;
        const uint64_t now = world.time().frameCount;
        for (const Step& s : steps) t.add(now + uint64_t(s.after), s.press, s.control);
        input->play(std::move(t));
    }

    static std::string logText() {
        std::string out;
        for (const auto& l : Log::captured()) out += "  " + l + "\n";
        return out;
    }
    manager* mgr() const {
        GameObject* gm = world.find(objname::GameManager);
        return gm ? gm->getComponent<manager>() : nullptr;
    }
    GameObject* playerObject() const { return world.find(objname::Player); }
    Player* player() const {
        GameObject* p = playerObject();
        return p ? p->getComponent<Player>() : nullptr;
    }
    Vec2 playerVelocity() const {
        GameObject* p = playerObject();
        auto* rb = p ? p->getComponent<Rigidbody2D>() : nullptr;
        return rb ? rb->velocity() : Vec2{};
    }
    static bool shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::string text(const Ref<Label>& lb) { return lb ? lb->getText() : "<none>"; }
    int count(std::string_view prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
    bool saw(std::string_view prefix) const { return count(prefix) > 0; }

    inline static AudioClips* clips_ = nullptr;
    UserData user;
    World world;
    HeadlessBackend backend{HeadlessOptions{{1280, 720}, false}};
    InputSystem* input = nullptr;
    std::vector<std::string> events;
    std::vector<uint64_t> eventFrames;
};

}  // namespace hl::test
