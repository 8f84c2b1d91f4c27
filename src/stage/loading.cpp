#include "stage/loading.h"

#include "frame/world.h"
#include "game/scene_names.h"
#include "levels/level_file.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "player/player_water.h"

namespace hl {

std::string loading::NextLoadingText(const std::string& text) {
    if (text == "LOADING" || text == "LOADING...") return "LOADING.";
    if (text == "LOADING.") return "LOADING..";
    if (text == "LOADING..") return "LOADING...";
    return text;
}

void loading::onStart() {
    // The level's backgrounds are painted on another thread while this panel shows, not in the level's
    // first frame. Which world's they are is the level's rule (Player, PlayerWater); painting one set too
    // many costs only that thread's time. A world that draws nothing (headless replays, the solver) never
    // needs them.
    const RenderSystem* drawing = world().subsystem<RenderSystem>();
    const std::optional<LevelId> id = ParseLevelName(str);
    if (id && drawing && drawing->target()) {
        std::vector<std::string> names;
        for (const char* part : {"_bgA", "_bgB", "_bgC"})
            names.push_back("world" + std::to_string(id->world) + part);
        if (DefaultWaterLevel(id->world, id->level))
            names.insert(names.end(), {PlayerWater::kLayerA, PlayerWater::kLayerB});
        SpriteLibrary::paintAhead(std::move(names));
    }
    startSequence(LoadNext());
}

Sequence loading::LoadNext() {
    co_await wait(0.5f);
    co_await world().loadSceneAsync(str);
}

void loading::onFrame() {
    if (!textLoading_mode) return;
    l_time += world().time().deltaTime;
    if (!(l_time > 0.3f)) return;
    if (Label* lb = loadingLb.get()) lb->setText(NextLoadingText(lb->getText()));
    l_time = 0;
}

void OpenLevel(World& world, int worldNumber, int level) {
    loading::str = LevelSceneName(worldNumber, level);
    world.loadScene(scene::Loading);
}

}  // namespace hl
