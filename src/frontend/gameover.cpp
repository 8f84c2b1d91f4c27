/*
 * Starts the closing music if music is on, writes the fresh run's values and fades in while the
 * screen is created. Start() then hooks up the exit button, and its press runs Wait(), which fades
 * out and loads the next scene.
 */
#include "frontend/gameover.h"

#include "frame/world.h"
#include "game/scene_names.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_play_sound.h"

namespace hl {

void gameover::onCreate() {
    if (gameover_mode) {
        if (user.LoadMusic())
            if (AudioSource* music = snd_gameover.get()) {
                music->setVolume(user.LoadMusicVolume());
                music->Play();
            }
        user.SetCurrentWorld(1);
        user.SetCurrentLevel(1);
        user.SetTotalTime(0);
        user.SetTotalLife(5);
        user.SetCurrentMoney(0);
    }
    Tween::FadeIn(world(), 1);
}

Sequence gameover::Start() {
    if (Button* b = exitBtn.get()) {
        if (auto* click = b->gameObject().getComponent<UIPlaySound>()) {
            click->setEnabled(user.LoadSound());
            click->volume = user.LoadSoundVolume();
        }
        b->onClick.add(*this, [this] { OnClickExit(); });
    }
    co_await wait(1);
}

void gameover::OnClickExit() {
    // One way out: a second press during the fade would queue a second load.
    if (leaving_) return;
    leaving_ = true;
    // The sequence is found by its name, so "Wait" must stay registered in describe().
    startSequence("Wait");
}

Sequence gameover::Wait() {
    Tween::FadeOut(world(), 0.5f);
    // Lasts as long as the fade, so the load begins only once the screen is dark.
    co_await wait(0.5f);
    co_await world().loadSceneAsync(gameover_mode ? scene::Title : scene::MainMenu);
}

}  // namespace hl
