// The game's world as every run assembles it: its subsystems locked while frames run, its physics settings
// restored at each scene load.

#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/log.h"
#include "frame/scenes.h"
#include "frame/script.h"
#include "frame/world.h"
#include "game/game_world.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/services/local_games_service.h"

namespace hl::test {
namespace {

struct Late : Subsystem {};

// Asks for things from inside a physics step, as a stage clear asks the games service whether it is signed in.
struct StepAsker : Script<StepAsker> {
    static void describe(ClassBuilder<StepAsker>& c) { c.name("StepAsker"); }
    LocalGamesService* seen = nullptr;
    bool addLate = false;
    void onPhysicsStep() override {
        seen = &LocalGamesService::of(world());
        if (addLate) world().addSubsystem(std::make_unique<Late>());
    }
};

struct GameWorldTest : ::testing::Test {
    GameWorldTest() {
        Log::setEcho(false);
        Log::clearCaptured();
        AssembleGameWorld(world);
    }
    World world;
};

TEST_F(GameWorldTest, ServicesAskedForDuringAFrameAreTheAssembledOnes) {
    auto* asker = world.createObject("asker").addComponent<StepAsker>();
    LocalGamesService* assembled = world.subsystem<LocalGamesService>();
    ASSERT_NE(assembled, nullptr);
    world.frames(3);
    EXPECT_EQ(asker->seen, assembled);
}

TEST_F(GameWorldTest, AddingASubsystemDuringAFrameIsAClearError) {
    world.createObject("asker").addComponent<StepAsker>()->addLate = true;
    try {
        world.frames(3);  // the second frame holds the first physics step
        FAIL() << "a subsystem was added during a frame";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("added during a frame"), std::string::npos) << e.what();
    }
    EXPECT_EQ(world.subsystem<Late>(), nullptr);
    // The lock is released with the frame that threw: the world can still be set up between frames.
    world.addSubsystem(std::make_unique<Late>());
    EXPECT_NE(world.subsystem<Late>(), nullptr);
}

TEST_F(GameWorldTest, ASceneLoadBringsBackTheGamesGravity) {
    Scenes::add("gravity-test", [](World& w) { w.createObject("nothing"); });
    EXPECT_EQ(Physics2D::gravity().y, kGameGravity.y);
    Physics2D::setGravity({0, 0});  // a death stops gravity for its animation ...
    world.loadSceneNow("gravity-test");  // ... and a load before it ends must not keep that
    EXPECT_EQ(Physics2D::gravity().x, kGameGravity.x);
    EXPECT_EQ(Physics2D::gravity().y, kGameGravity.y);
}

}  // namespace
}  // namespace hl::test
