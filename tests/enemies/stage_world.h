#pragma once
// A headless stage for the stage-object and enemy tests: physics, audio (clips by name, silent), visibility
// through a render system and a main camera, the game's own art, the sound-effects player with its ten
// sources, ground tagged "TILE", and a stand-in for the player: a dynamic body tagged "Player" whose script
// writes down the messages the contract sends it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_templates.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/SoundManager.h"
#include "game/messages.h"
#include "game/object_pool.h"
#include "game/pause_broadcast.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "state/run_state.h"
#include "game/game_world.h"

namespace hl::test {

/// What the player stand-in was told, in order: "PlayerDead(0)", "PlayerDead(1)", "Attack".
struct PlayerProbe : Script<PlayerProbe> {
    std::vector<std::string> heard;
    static void describe(ClassBuilder<PlayerProbe>& c) {
        c.name("TestPlayerProbe");
        c.method(msg::PlayerDead, &PlayerProbe::PlayerDead);
        c.method(msg::Attack, &PlayerProbe::Attack);
    }
    void PlayerDead(bool bullet) { heard.push_back(std::string("PlayerDead(") + (bullet ? "1" : "0") + ")"); }
    void Attack() { heard.push_back("Attack"); }
};

inline void UseGameArt() {
    static const bool loaded = [] {
        SpriteLibrary::use(std::make_shared<const ArtLibrary>(
            ArtLibrary::load(std::string(HEARTLEAP_SOURCE_DIR) + "/assets")));
        return true;
    }();
    (void)loaded;
}

struct StageWorld : ::testing::Test {
    static constexpr float kFrame = 1.0f / 50.0f;  // one physics step per frame

    StageWorld() {
        Log::setEcho(false);
        Log::clearCaptured();
        ResetRunState();
        ManagerRunState::sfxVolume = 0.8f;
        UseGameArt();
        RegisterEnemyTemplates();
        AssembleGameWorld(world);
        audio = world.subsystem<AudioSystem>();
        physics = world.subsystem<PhysicsSystem>();
        {
            World::BuildScope scope(world);
            auto& sm = world.createObject("SoundManager");
            sounds = sm.addComponent<SoundManager>();
            for (int i = 0; i < SoundManager::kRing; ++i)
                sounds->efxSource[size_t(i)] =
                    world.createObject("sfx" + std::to_string(i), &sm).addComponent<AudioSource>();
            cameraObject = &world.createObject("Main Camera");
            cameraObject->setTag("MainCamera");
            cameraObject->transform().setPosition({0, 1.6f, -10});
            cameraObject->addComponent<Camera>();
        }
    }
    ~StageWorld() override { SoundManager::instance.reset(); }

    void step(int n = 1) { world.frames(n, kFrame); }
    void seconds(float s) { step(int(s / kFrame + 0.5f)); }

    /// Solid ground whose top is y = 0, from x = -20 to 20.
    GameObject& ground() {
        GameObject& g = world.createObject("ground");
        g.setTag(tag::TILE);
        g.setLayer(Layers::Tile);
        g.transform().setPosition({0, -0.5f});
        g.addComponent<BoxCollider2D>()->size = {40, 1};
        return g;
    }
    /// A "TILE2" turning marker, a trigger one tile wide.
    GameObject& marker(float x, float y = 0.16f) {
        GameObject& m = world.createObject("marker");
        m.setTag(tag::TILE2);
        m.transform().setPosition({x, y});
        auto* box = m.addComponent<BoxCollider2D>();
        box->size = {0.32f, 0.32f};
        box->isTrigger = true;
        return m;
    }
    /// The player stand-in, 0.2 x 0.3 with its pivot at its centre, gravity off unless asked.
    Rigidbody2D& player(Vec2 at, Vec2 velocity = {}, bool gravity = false) {
        GameObject& p = world.createObject(std::string(objname::Player));
        p.setTag(tag::Player);
        p.setLayer(Layers::PlayerLayer);
        p.transform().setPosition(at);
        auto* rb = p.addComponent<Rigidbody2D>();
        rb->setFreezeRotation(true);
        rb->setGravityScale(gravity ? 1.0f : 0.0f);
        rb->setVelocity(velocity);
        p.addComponent<BoxCollider2D>()->size = {0.2f, 0.3f};
        probe = p.addComponent<PlayerProbe>();
        playerBody = rb;
        return *rb;
    }
    GameObject* spawn(std::string_view name, Vec3 at) {
        GameObject* t = world.loadTemplate(name);
        return t ? world.instantiate(*t, at) : nullptr;
    }
    template <class T>
    T& spawnScript(std::string_view name, Vec3 at) {
        GameObject* go = spawn(name, at);
        EXPECT_NE(go, nullptr) << name;
        T* t = go ? go->getComponent<T>() : nullptr;
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    /// Slots of the sound-effects player last given that clip: the plays of it so far (up to ten).
    int sounded(std::string_view clip) const {
        int n = 0;
        for (const auto& s : sounds->efxSource)
            if (s && s->getClip() && s->getClip()->name == clip) ++n;
        return n;
    }
    int activeNamed(std::string_view name) const {
        int n = 0;
        for (GameObject* go : world.allObjects())
            if (go->name() == name && go->activeInHierarchy()) ++n;
        return n;
    }
    std::vector<std::string> heard() const { return probe ? probe->heard : std::vector<std::string>{}; }

    World world;
    AudioSystem* audio = nullptr;
    PhysicsSystem* physics = nullptr;
    SoundManager* sounds = nullptr;
    GameObject* cameraObject = nullptr;
    Rigidbody2D* playerBody = nullptr;
    PlayerProbe* probe = nullptr;
};

}  // namespace hl::test
