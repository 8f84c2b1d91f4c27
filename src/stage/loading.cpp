#include "stage/loading.h"

#include "frame/world.h"
#include "game/scene_names.h"

namespace hl {

std::string loading::NextLoadingText(const std::string& text) {
    if (text == "LOADING" || text == "LOADING...") return "LOADING.";
    if (text == "LOADING.") return "LOADING..";
    if (text == "LOADING..") return "LOADING...";
    return text;
}

void loading::onStart() {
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
