// The pause panel's and the end panels' buttons, and the pause when the app loses focus or goes to the
// background.

#include "frame/world.h"
#include "game/scene_names.h"
#include "platform/backend/backend.h"
#include "stage/loading.h"
#include "stage/manager.h"

namespace hl {

void manager::bindButtons() {
    struct Binding {
        const Ref<Button>& button;
        const char* action;
    };
    for (const Binding& b : {Binding{pauseBtn1, "OnClickPause"}, Binding{homeBtn1, "OnClickHome"},
                             Binding{homeBtn2, "OnClickHome"}, Binding{homeBtn3, "OnClickHome"},
                             Binding{restartBtn1, "OnClickRestart"}, Binding{restartBtn3, "OnClickRestart"},
                             Binding{nextBtn, "OnClickNext"}, Binding{resumeBtn, "OnClickResume"},
                             Binding{pauseSoonBtn, "OnClickPauseSoon"}})
        if (b.button) b.button->onClick.add(gameObject(), b.action);
}

void manager::OnClickPause() {
    paused_ = true;
    world().time().targetFrameRate = 30;
    if (isMusic)
        if (AudioSource* music = musicSource()) music->Pause();
    setGroups(false);
    // The pause button goes with the other controls: nothing of the level's own shows over a full panel.
    setActive(pause_obj, false);
    setActive(pausePanel, true);
    world().time().timeScale = 0;
}

void manager::OnClickPauseSoon() {
    pauseSoon_ = !pauseSoon_;
    setActive(pauseSoonObj, pauseSoon_);
}

void manager::OnClickResume() {
    Time& t = world().time();
    if (t.timeScale == 0 && isSound) {
        t.timeScale = scaleTime;
        playSfx(snd_button);
    }
    t.targetFrameRate = 60;
    if (isMusic)
        if (AudioSource* music = musicSource()) music->UnPause();
    isSound = user.LoadSound();
    setGroups(true);
    setActive(pause_obj, true);
    setActive(pausePanel, false);
    t.timeScale = scaleTime;
    paused_ = false;
}

void manager::leaveThroughBlackScreen() {
    if (blackScreen && camera2d) blackScreen->transform().setPosition(camera2d->transform().position());
}

void manager::OnClickHome() {
    leaveThroughBlackScreen();
    Time& t = world().time();
    if (t.timeScale == 0 && isSound) {
        t.timeScale = 1;
        playSfx(snd_button);
    }
    t.timeScale = 1;
    temp_time = 0;
    world().loadScene(scene::Title);
}

void manager::OnClickRestart() {
    leaveThroughBlackScreen();
    Time& t = world().time();
    if (t.timeScale == 0 && isSound) {
        t.timeScale = 1;
        playSfx(snd_button);
    }
    t.timeScale = 1;
    temp_time = 0;
    loading::str = LevelSceneName(user_current_world, user_current_level);
    world().loadScene(scene::Loading);
}

void manager::OnClickNext() {
    leaveThroughBlackScreen();
    world().time().timeScale = 1;
    temp_time = 0;
    // After a clear the working copies already name the next level.
    loading::str = LevelSceneName(user_current_world, user_current_level);
    world().loadScene(scene::Loading);
}

void manager::onFrame() {
    // A phone call, a minimised window or a click elsewhere must not cost the player the level: pause as the
    // pause button does, and stay paused until the player resumes.
    if (!playing() || paused_) return;
    const BackendLink* link = world().subsystem<BackendLink>();
    const Backend* backend = link ? link->backend() : nullptr;
    if (backend && (!backend->focused() || backend->inBackground())) OnClickPause();
}

}  // namespace hl
