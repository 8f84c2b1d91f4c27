#include "stage/start_manager.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "levels/level_builder.h"

namespace hl {

const char* StartManager::LevelDataFor(int world, int level) {
    return DefaultWaterLevel(world, level) ? kLevelDataWater : kLevelData;
}

void StartManager::onCreate() {
    stage_obj = world().find(objname::StageData);
    if (stage_obj)
        stage_obj->setActive(false);
    else
        Log::error("level scene '" + world().sceneName() + "' has no object named 'StageData'");

    // The level's own file says whether it is played under water; a scene without one goes by its number.
    const LevelInfo* info = stage_obj ? stage_obj->getComponent<LevelInfo>() : nullptr;
    const char* name = info ? (info->water ? kLevelDataWater : kLevelData)
                            : LevelDataFor(user.LoadCurrentWorld(), user.LoadCurrentLevel());
    if (GameObject* tpl = world().loadTemplate(name))
        level_obj = world().instantiate(*tpl, kLevelDataPosition, Quat::identity());
}

void StartManager::onStart() {
    if (stage_obj) stage_obj->setActive(true);
}

}  // namespace hl
