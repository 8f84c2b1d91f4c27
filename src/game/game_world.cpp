#include "game/game_world.h"

#include "frame/layers.h"
#include "game/control_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_games_service.h"
#include "platform/services/local_purchases.h"
#include "platform/ui/ui_system.h"
#include "state/record_flush.h"

namespace hl {

void AssembleGameWorld(World& world, GameWorldParts parts) {
    world.addSubsystem(std::make_unique<RecordFlush>());
    PhysicsSystem& physics = world.addSubsystem(std::make_unique<PhysicsSystem>());
    // Enemies meet the player through their trigger areas only: a solid foot that also blocked the runner
    // would pin a blinking (unhurtable) player against a walker it should pass through. Feet do not meet
    // other enemies either, as enemies pass through each other.
    for (int other : {Layers::PlayerLayer, Layers::EnemyFoot, Layers::Enemy})
        physics.IgnoreLayerCollision(Layers::EnemyFoot, other);
    physics.setDefaultGravity(kGameGravity);
    world.addSubsystem(std::make_unique<AudioSystem>(parts.clips));
    UISystem::install(world);
    InputSystem::install(world);
    for (auto& keeper : parts.runKeepers) world.addSubsystem(std::move(keeper));
    world.addSubsystem(std::make_unique<RecordedBindings>());
    if (parts.stepObserver) world.addSubsystem(std::move(parts.stepObserver));
    world.addSubsystem(std::make_unique<RenderSystem>());
    LocalGamesService::of(world);
    LocalAds::of(world);
    LocalPurchases::of(world);
}

}  // namespace hl
