#include "stage/loading.h"

#include "frame/world.h"
#include "game/scene_names.h"
#include "platform/audio/audio_system.h"
#include "state/user_data.h"

namespace hl {

std::string loading::NextLoadingText(const std::string& text) {
    if (text == "LOADING" || text == "LOADING...") return "LOADING.";
    if (text == "LOADING.") return "LOADING..";
    if (text == "LOADING..") return "LOADING...";
    return text;
}

void loading::onStart() {
    // The level picks its song from the record when it starts; asked for now, it is rendered in the
    // background during these seconds instead of on the main thread then.
    if (AudioSystem* audio = AudioSystem::current())
        audio->prefer("snd_music" + std::to_string(UserData().LoadMusicNumber()));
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
