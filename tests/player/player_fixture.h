#pragma once
// A headless level for the runner: physics, audio (clips by name only), UI and input, and the render system
// for visibility and camera velocity; the game's own art; a flat static ground whose top is at y = 0.32 from
// x = -10 to 50; a sound-effects player; and a copy of a small level-data template built with BuildPlayer,
// BuildCameraRig and LinkPlayer, with a "GameManager" that counts the game-over messages.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/scenes.h"
#include "frame/script.h"
#include "frame/world.h"
#include "game/SoundManager.h"
#include "game/messages.h"
#include "game/tags.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/input/holders.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_sprite.h"
#include "player/player.h"
#include "player/player_rig.h"
#include "state/run_state.h"
#include "state/user_data.h"
#include "game/game_world.h"

namespace hl::test {

/// Stands in for the stage manager: counts the messages the runner sends it.
struct GameManagerProbe : Script<GameManagerProbe> {
    int gameOver = 0, sendGameOver = 0;
    static void describe(ClassBuilder<GameManagerProbe>& c) {
        c.name("GameManagerProbe");
        c.method(msg::GameOver, &GameManagerProbe::GameOver);
        c.method(msg::SendGameOver, &GameManagerProbe::SendGameOver);
    }
    void GameOver() { ++gameOver; }
    void SendGameOver() { ++sendGameOver; }
};

inline constexpr const char* kTestLevel = "PlayerTestLevel";

inline void BuildTestLevel(GameObject& root) {
    World& w = root.world();
    w.createObject(std::string(objname::GameManager), &root).addComponent<GameManagerProbe>();
    auto control = [&](const char* name) -> GameObject& {
        GameObject& go = w.createObject(name, &root);
        go.addComponent<UISprite>()->size = {100, 100};
        go.addComponent<EventTrigger>()->controlName = name;
        return go;
    };
    GameObject& left = control("left");
    GameObject& right = control("right");
    GameObject& jump = control("jump");
    GameObject& heart = w.createObject("heart", &root);
    auto* heartSprite = heart.addComponent<UISprite>();
    heartSprite->spriteName = "hud_heart";
    GameObject& player = BuildPlayer(root);
    GameObject& rig = BuildCameraRig(root);
    LinkPlayer(player, rig, {&left, &right, &jump, heartSprite, nullptr});
}

class PlayerTest : public ::testing::Test {
  protected:
    /// One physics step per frame.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        ResetRunState();
        UserData().SetCurrentWorld(1);
        static const bool once = [] {
            SpriteLibrary::use(std::make_shared<const ArtLibrary>(
                ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets")));
            Templates::add(kTestLevel, BuildTestLevel);
            return true;
        }();
        (void)once;
        AssembleGameWorld(world);
        physics = world.subsystem<PhysicsSystem>();

        ground = &staticBox("Ground", {20, 0.16f}, {60, 0.32f}, Layers::Tile);
        GameObject& sfx = world.createObject("SoundManager");
        auto* sm = sfx.addComponent<SoundManager>();
        for (int i = 0; i < SoundManager::kRing; ++i)
            sm->efxSource[size_t(i)] = sfx.addComponent<AudioSource>();
    }

    void TearDown() override {
        if (allowErrors) return;
        for (const auto& line : Log::captured()) EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
    }
    bool allowErrors = false;

    /// Copies the level's frame in (call it after changing what the runner's set-up reads).
    void start() {
        level = world.instantiate(*world.loadTemplate(kTestLevel), {0, 0, 0});
        ASSERT_NE(level, nullptr);
        playerGo = world.find(objname::Player);
        ASSERT_NE(playerGo, nullptr);
        player = playerGo->getComponent<Player>();
        rb = playerGo->getComponent<Rigidbody2D>();
        camera = player->playerCamera.get();
        ASSERT_TRUE(player && rb && camera);
        probe = world.find(objname::GameManager)->getComponent<GameManagerProbe>();
        frames(1);  // set-up before the first frame
        settle();
    }
    /// Lets the runner come to rest on the ground.
    void settle() {
        for (int i = 0; i < 100 && !(player->b_isJumping == false && std::abs(rb->velocity().y) < 1e-4f); ++i)
            frames(1);
    }

    void frames(int n) { world.frames(n, kStep); }
    void seconds(float s) { frames(int(s / kStep + 0.5f)); }

    GameObject& object(const std::string& name, Vec2 at) {
        GameObject& go = world.createObject(name);
        go.transform().setPosition(at);
        return go;
    }
    BoxCollider2D& staticBox(const std::string& name, Vec2 center, Vec2 size, int layer = Layers::Tile) {
        GameObject& go = object(name, center);
        go.setLayer(layer);
        auto* box = go.addComponent<BoxCollider2D>();
        box->size = size;
        return *box;
    }

    // Controls, as a key would hold them.
    static HolderId key(int n) { return holder::make(holder::Source::Script, uint64_t(n)); }
    void press(const char* control) { input().press(control, key(controlIndex(control))); }
    void release(const char* control) { input().release(key(controlIndex(control))); }
    InputSystem& input() { return *world.subsystem<InputSystem>(); }
    static int controlIndex(std::string_view c) { return c == "left" ? 1 : c == "right" ? 2 : 3; }

    /// Names of the clips the sound-effects player was last handed, in ring order.
    bool soundPlayed(std::string_view name) const {
        SoundManager* sm = SoundManager::instance.get();
        if (!sm) return false;
        for (const auto& s : sm->efxSource)
            if (s && s->getClip() && s->getClip()->name == name) return true;
        return false;
    }

    Vec3 pos() const { return playerGo->transform().position(); }
    const std::string& clip() const { return player->anim->currentClip(); }

    World world;
    PhysicsSystem* physics = nullptr;
    BoxCollider2D* ground = nullptr;
    GameObject* level = nullptr;
    GameObject* playerGo = nullptr;
    Player* player = nullptr;
    Rigidbody2D* rb = nullptr;
    Camera* camera = nullptr;
    GameManagerProbe* probe = nullptr;
};

}  // namespace hl::test
