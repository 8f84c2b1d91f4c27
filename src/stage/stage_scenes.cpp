#include "stage/stage_scenes.h"

#include "frame/messages.h"
#include "frame/world.h"
#include "platform/ui/label.h"
#include "stage/level_data.h"
#include "stage/level_names.h"
#include "stage/loading.h"
#include "stage/start_manager.h"

namespace hl {
namespace {

void BuildLoadingScene(World& w) {
    auto& screen = w.createObject("LoadingScreen");
    auto& label = w.createObject("LoadingLabel", &screen);
    auto* lb = label.addComponent<Label>();
    lb->setText("LOADING");
    auto* script = screen.addComponent<loading>();
    script->loadingLb = lb;
}

void BuildLevelScene(World& w, LevelId id) {
    // StartManager first: its creation hook must hold the content back before the content's own hooks run.
    w.createObject("StartManager").addComponent<StartManager>();
    auto& stage = w.createObject(std::string(objname::StageData));
    (void)stage;
    (void)id;
}

}  // namespace

void RegisterStageScenes() {
    RegisterLevelDataTemplates();
    Scenes::add(loading::kSceneName, BuildLoadingScene);
    for (int world = 1; world <= kWorldCount; ++world)
        for (int level = 1; level <= kLevelsPerWorld; ++level)
            Scenes::add(LevelSceneName(world, level),
                        [id = LevelId{world, level}](World& w) { BuildLevelScene(w, id); });
}

}  // namespace hl
