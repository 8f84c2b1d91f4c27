#include "stage/stage_scenes.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/scene_names.h"
#include "levels/level_builder.h"
#include "platform/ui/label.h"
#include "stage/level_data.h"
#include "stage/level_unavailable.h"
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
    auto& start = w.createObject("StartManager");
    start.addComponent<StartManager>();
    auto& stage = w.createObject(std::string(objname::StageData));
    const size_t logged = Log::captured().size();
    if (!LoadLevelInto(w, stage, id.world, id.level)) {
        // The reasons are in the log, as file:line:column. Nothing of the broken level may run: no stage
        // manager, no countdown, no life to lose; the player is told which level and why.
        w.destroy(start);
        w.destroy(stage);
        std::string reason;
        const auto& lines = Log::captured();
        for (size_t i = logged; i < lines.size() && reason.empty(); ++i)
            if (lines[i].rfind("error: ", 0) == 0) reason = lines[i];
        ShowLevelUnavailable(w, id, reason);
    }
}

}  // namespace

void RegisterStageScenes() {
    RegisterLevelDataTemplates();
    Scenes::add(std::string(scene::Loading), BuildLoadingScene);
    for (int world = 1; world <= kWorldCount; ++world)
        for (int level = 1; level <= kLevelsPerWorld; ++level)
            Scenes::add(LevelSceneName(world, level),
                        [id = LevelId{world, level}](World& w) { BuildLevelScene(w, id); });
}

}  // namespace hl
