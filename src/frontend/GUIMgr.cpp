#include "frontend/GUIMgr.h"

#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_play_sound.h"

namespace hl {

void GUIMgr::onCreate() {
    Tween::FadeIn(world(), 0.5f);
}

void GUIMgr::StartMusic(GameObject* bgm) {
    if (!bgm) return;
    bgm->setActive(true);
    if (auto* music = bgm->getComponent<AudioSource>()) {
        music->setVolume(user.LoadMusicVolume());
        if (!music->isPlaying()) music->Play();
    }
    world().keepAcrossLoads(*bgm);
}

void GUIMgr::onStart() {
    GameObject* bgm = world().find(objname::bgm_obj);
    if (user.LoadMusic())
        StartMusic(bgm);
    else if (bgm)
        bgm->setActive(false);

    if (user.EnsureFirstRun()) {
        // The record now says music on (at 0.5): the very first start is greeted by the title song too,
        // although the object was switched off a moment ago while the record was still empty.
        StartMusic(bgm);
    }

    if (Button* b = playBtn.get())
        if (auto* click = b->gameObject().getComponent<UIPlaySound>()) {
            click->setEnabled(user.LoadSound());
            click->volume = user.LoadSoundVolume();
        }
    world().time().targetFrameRate = 60;
    if (Button* b = playBtn.get()) b->onClick.add(*this, [this] { OnClickPlay(); });
}

void GUIMgr::OnClickPlay() {
    if (isClick) return;
    isClick = true;
    Log::line("clickPlay");
    Tween::FadeOut(world(), 0.5f);
    startSequence("Wait");
}

Sequence GUIMgr::Wait() {
    co_await wait(0.3f);
    world().loadScene(scene::MainMenu);
}

}  // namespace hl
