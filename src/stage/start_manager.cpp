#include "stage/start_manager.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"

namespace hl {

const char* StartManager::LevelDataFor(int world, int level) {
    return world == 2 && (level == 4 || level == 8) ? kLevelDataWater : kLevelData;
}

void StartManager::onCreate() {
    stage_obj = world().find(objname::StageData);
    if (stage_obj)
        stage_obj->setActive(false);
    else
        Log::error("level scene '" + world().sceneName() + "' has no object named 'StageData'");

    const char* name = LevelDataFor(user.LoadCurrentWorld(), user.LoadCurrentLevel());
    if (GameObject* tpl = world().loadTemplate(name))
        level_obj = world().instantiate(*tpl, kLevelDataPosition, Quat::identity());
}

void StartManager::onStart() {
    if (stage_obj) stage_obj->setActive(true);
}

}  // namespace hl
