#include "stage/level_data.h"

#include "frame/messages.h"
#include "frame/scenes.h"
#include "frame/world.h"
#include "stage/start_manager.h"

namespace hl {
namespace {

// The objects the level's scripts find by name. The stage manager, the runner and the swimmer, the camera
// rig and the display are added to them as those scripts join the game.
void BuildLevelData(GameObject& root) {
    World& w = root.world();
    w.createObject(std::string(objname::GameManager), &root);
    auto& player = w.createObject(std::string(objname::Player), &root);
    player.setTag("Player");
    w.createObject("Main Camera", &root);
}

}  // namespace

void RegisterLevelDataTemplates() {
    Templates::add(StartManager::kLevelData, BuildLevelData);
    Templates::add(StartManager::kLevelDataWater, BuildLevelData);
}

}  // namespace hl
