/*
 * Runs the main menu: it shows the saved progress and settings and turns clicks into saved
 * changes, sliding panels or a change of scene. onCreate finds the music object and fades in;
 * onStart fills the widgets from the record and then binds the controls. To leave, a handler
 * starts the fade and a sequence that loads the next scene half a second later. Settings are
 * written to the record first and then applied from it to the music and the click sounds. Rewards
 * also go through the record before the life label is redrawn.
 */
#include "frontend/gamemenu.h"

#include "frame/world.h"
#include "frontend/menu_layout.h"
#include "game/messages.h"
#include "game/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_library.h"
#include "platform/services/local_games_service.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_play_sound.h"
#include "services/RewardAdManager.h"
#include "stage/loading.h"

namespace hl {

void gamemenu::describe(ClassBuilder<gamemenu>& c) {
    c.name("gamemenu");
    c.field("snd_life", &gamemenu::snd_life);
    c.field("choiceNumber", &gamemenu::choiceNumber);
    for (auto [name, m] : {std::pair{"OnClickStart", &gamemenu::OnClickStart},
                           {"OnClickOption", &gamemenu::OnClickOption},
                           {"OnClickLeaderboard", &gamemenu::OnClickLeaderboard},
                           {"OnClickBack1", &gamemenu::OnClickBack1},
                           {"OnClickBack2", &gamemenu::OnClickBack2},
                           {"OnChangeSound", &gamemenu::OnChangeSound},
                           {"OnChangeMusic", &gamemenu::OnChangeMusic},
                           {"OnClickCredits", &gamemenu::OnClickCredits},
                           {"OnClickInitial", &gamemenu::OnClickInitial},
                           {"OnClickYes", &gamemenu::OnClickYes},
                           {"OnClickNo", &gamemenu::OnClickNo},
                           {"OnClickAds", &gamemenu::OnClickAds},
                           {"OnChangeMusicVolume", &gamemenu::OnChangeMusicVolume},
                           {"OnChangeSoundVolume", &gamemenu::OnChangeSoundVolume},
                           {"OnClickInApp", &gamemenu::OnClickInApp},
                           {"OnClickBack3", &gamemenu::OnClickBack3},
                           {"SendReward", &gamemenu::SendReward}})
        c.method(name, m);
    c.method(msg::ChoiceLife, &gamemenu::ChoiceLife);
    c.method("CheckChoiceLife", &gamemenu::CheckChoiceLife);
    // startSequence finds these by name, so each string must stay equal to the one used at its
    // call, such as "WaitStart" in OnClickStart.
    c.method("WaitStart", &gamemenu::WaitStart);
    c.method("WaitCredits", &gamemenu::WaitCredits);
    c.method("WaitBack1", &gamemenu::WaitBack1);
    c.method("MoveBack", &gamemenu::MoveBack);
}

void gamemenu::onCreate() {
    bgm_obj = world().find(objname::bgm_obj);
    // The object is switched off, not destroyed, and bgm_obj keeps hold of it, so OnChangeMusic
    // can turn the same one on again.
    if (bgm_obj && !user.LoadMusic()) bgm_obj->setActive(false);
    world().time().targetFrameRate = 60;
    Tween::FadeIn(world(), 0.5f);
    if (GameObject* b = bonusLife.get()) {
        // Remembers where the bonus sign rests. CheckChoiceLife lets the tweens carry it away and
        // needs this position to put it back.
        bonus_pos = b->transform().position();
        tween_pos = b->getComponents<TweenPosition>();
    }
}

void gamemenu::ShowTime(float seconds) {
    if (Label* lb = timeLb.get()) lb->setText(ClockText(seconds));
}

void gamemenu::onStart() {
    // World and level are read before InitScreen, which picks the picture from these two fields.
    user_current_world = user.LoadCurrentWorld();
    user_current_level = user.LoadCurrentLevel();
    InitScreen();
    user_total_time = user.LoadTotalTime();
    ShowTime(user_total_time);
    if (Label* lb = lifeLb.get()) lb->setText(std::to_string(user.LoadTotalLife()));
    if (Label* lb = stageLb.get())
        lb->setText("LEVEL " + LevelSceneName(user_current_world, user_current_level));
    LoadVolume();
    LoadButtonSound();

    // Buttons that were not assigned are skipped, so a menu without one of them still starts. The
    // member pointer is captured by value because the parameter does not outlive this call.
    auto bind = [this](const Ref<Button>& b, void (gamemenu::*m)()) {
        if (Button* button = b.get()) button->onClick.add(*this, [this, m] { (this->*m)(); });
    };
    bind(startBtn, &gamemenu::OnClickStart);
    bind(optionsBtn, &gamemenu::OnClickOption);
    bind(leaderboardsBtn, &gamemenu::OnClickLeaderboard);
    bind(backBtn1, &gamemenu::OnClickBack1);
    bind(backBtn2, &gamemenu::OnClickBack2);
    bind(creditsBtn, &gamemenu::OnClickCredits);
    bind(initalBtn, &gamemenu::OnClickInitial);
    bind(yesBtn, &gamemenu::OnClickYes);
    bind(noBtn, &gamemenu::OnClickNo);
    bind(adsBtn, &gamemenu::OnClickAds);
    bind(inappBtn, &gamemenu::OnClickInApp);
    if (Toggle* t = soundToggle.get()) t->onChange.add(*this, [this] { OnChangeSound(); });
    if (Toggle* t = musicToggle.get()) t->onChange.add(*this, [this] { OnChangeMusic(); });
    if (Slider* s = musicSlider.get()) s->onChange.add(*this, [this] { OnChangeMusicVolume(); });
    if (Slider* s = soundSlider.get()) s->onChange.add(*this, [this] { OnChangeSoundVolume(); });
}

std::string gamemenu::LevelPictureName(int world, int level) {
    // Sprite names take no "-" (it marks frame ranges), so world 1 level 2 is "screenshot1_2".
    return "screenshot" + std::to_string(world) + "_" + std::to_string(level);
}

// Uses the level's own picture if the sprite library has it, and otherwise the block tile of that
// world: for world 3 that is "world3_tile_block".
std::string gamemenu::ScreenSpriteFor(int world, int level) {
    const std::string name = LevelPictureName(world, level);
    if (SpriteLibrary::current().has(name)) return name;
    return "world" + std::to_string(world) + "_tile_block";
}

// Hides the screens and then shows the one for the current world, so it can be called again after
// the progress changes, as OnClickYes does.
void gamemenu::InitScreen() {
    for (auto& o : screenObj)
        if (GameObject* go = o.get()) go->setActive(false);
    const int w = user_current_world;
    // A world outside 1 to 8 leaves them hidden; without this check the index below could run past
    // the array.
    if (w < 1 || w > 8) return;
    // Two worlds share a screen: 1 and 2 give index 0, 3 and 4 give 1, 7 and 8 give 3.
    const size_t i = size_t((w - 1) / 2);
    if (GameObject* go = screenObj[i].get()) go->setActive(true);
    if (UISprite* s = screenSprite[i].get()) {
        s->spriteName = ScreenSpriteFor(w, user_current_level);
        // A level picture is 128x72 pixels shown at one pixel a canvas unit; the tile that stands in for a
        // level without one keeps its own size.
        const bool picture = s->spriteName.starts_with("screenshot");
        const float scale = s->transform().localScale().x;
        // The transform's scale multiplies the size, so it is divided out first: at a scale of 2
        // the size is 64 by 36 and the picture still covers 128 by 72. A scale of 0 would divide
        // by zero and takes the other branch.
        s->size = picture && scale != 0 ? Vec2{128 / scale, 72 / scale} : Vec2{0, 0};
    }
}

void gamemenu::LoadVolume() {
    // The toggles show the opposite of the record: a toggle that is on means muted, hence the
    // negation below.
    user_music = user.LoadMusic();
    user_sound = user.LoadSound();
    // Redrawn from the record without calling the change actions back.
    if (Toggle* t = musicToggle.get()) t->set(!user_music, false);
    if (Toggle* t = soundToggle.get()) t->set(!user_sound, false);
    if (Slider* s = musicSlider.get()) s->set(user.LoadMusicVolume(), false);
    if (Slider* s = soundSlider.get()) s->set(user.LoadSoundVolume(), false);
}

// Applies the sound setting to the click sounds of the menu's controls. It has to run again after
// each change to the setting or the volume, because every UIPlaySound keeps its own copy.
void gamemenu::LoadButtonSound() {
    const bool on = user.LoadSound();
    const float volume = user.LoadSoundVolume();
    auto apply = [&](Behaviour* control) {
        if (!control) return;
        if (auto* click = control->gameObject().getComponent<UIPlaySound>()) {
            click->setEnabled(on);
            // The volume is left alone while sound is off; switching sound on runs this again and
            // brings it up to date.
            if (on) click->volume = volume;
        }
    };
    for (const Ref<Button>* b : {&optionsBtn, &leaderboardsBtn, &startBtn, &backBtn1, &backBtn2, &creditsBtn,
                                 &yesBtn, &noBtn, &initalBtn, &adsBtn, &controlsBtn})
        apply(b->get());
    apply(soundToggle.get());
    apply(musicToggle.get());
}

// --- navigation --------------------------------------------------------------------------------------------

void gamemenu::OnClickStart() {
    // Starting a level is the one way out that destroys the music object here; the credits and
    // title handlers leave it alone.
    world().destroy(bgm_obj.get());
    Tween::FadeOut(world(), 0.5f);
    startSequence("WaitStart");
}

Sequence gamemenu::WaitStart() {
    co_await wait(0.5f);
    // Set before the load, so the loading scene finds the name of the level it has to open.
    loading::str = LevelSceneName(user_current_world, user_current_level);
    world().loadScene(scene::Loading);
}

void gamemenu::OnClickCredits() {
    Tween::FadeOut(world(), 0.5f);
    startSequence("WaitCredits");
}

Sequence gamemenu::WaitCredits() {
    co_await wait(0.5f);
    co_await world().loadSceneAsync(scene::Credits);
}

void gamemenu::OnClickBack1() {
    Tween::FadeOut(world(), 0.5f);
    startSequence("WaitBack1");
}

Sequence gamemenu::WaitBack1() {
    co_await wait(0.5f);
    co_await world().loadSceneAsync(scene::Title);
}

void gamemenu::OnClickOption() {
    if (GameObject* o = optionUI.get()) {
        // Activated before it moves, otherwise the slide would not be seen.
        o->setActive(true);
        MovePanel(*o, -0.3f, -0.1f, 0.5f);
    }
    if (GameObject* m = mainUI.get()) MovePanel(*m, 0.5f, -2, 0.5f);
    if (GameObject* b = bottomUI.get()) MovePanel(*b, 0, -3, 0.5f);
}

void gamemenu::OnClickBack2() {
    if (GameObject* o = optionUI.get()) MovePanel(*o, -0.3f, 2, 1);
    if (GameObject* m = mainUI.get()) MovePanel(*m, 0.55f, 0.5f, 1);
    if (GameObject* b = bottomUI.get()) MovePanel(*b, 0, -0.7f, 1);
}

// Swaps the options for the question about erasing the record; OnClickNo swaps them back.
void gamemenu::OnClickInitial() {
    if (GameObject* o = optionUI.get()) MovePanel(*o, -0.3f, 2, 0.5f);
    if (GameObject* i = initialUI.get()) MovePanel(*i, 0.55f, 0, 0.5f);
}

void gamemenu::OnClickNo() {
    if (GameObject* o = optionUI.get()) MovePanel(*o, -0.3f, -0.1f, 0.5f);
    if (GameObject* i = initialUI.get()) MovePanel(*i, 0.5f, -2, 0.5f);
}

void gamemenu::OnClickYes() {
    // The record is reset first, since the calls that follow read their values from it.
    user.Init();
    LoadVolume();
    LoadButtonSound();
    // Both fields must be set before InitScreen, which would otherwise show the picture of the old
    // level.
    user_current_world = 1;
    user_current_level = 1;
    if (Label* lb = stageLb.get()) lb->setText("LEVEL 1-1");
    if (Label* lb = lifeLb.get()) lb->setText(std::to_string(user.LoadTotalLife()));
    if (Label* lb = timeLb.get()) lb->setText("00 : 00 : 00");
    InitScreen();
    // Answering yes closes the question the same way as no, so the options come back in both
    // cases.
    OnClickNo();
}

// This page replaces the panels by activation instead of sliding, so OnClickBack3 finds them where
// they were.
void gamemenu::OnClickInApp() {
    if (GameObject* m = mainUI.get()) m->setActive(false);
    if (GameObject* b = bottomUI.get()) b->setActive(false);
    if (GameObject* i = inappUI.get()) i->setActive(true);
}

void gamemenu::OnClickBack3() {
    if (GameObject* m = mainUI.get()) m->setActive(true);
    if (GameObject* b = bottomUI.get()) b->setActive(true);
    if (GameObject* i = inappUI.get()) i->setActive(false);
}

void gamemenu::OnClickLeaderboard() {
    LocalGamesService& service = LocalGamesService::of(world());
    if (service.IsAuthenticated()) service.ShowLeaderboardUI();
}

void gamemenu::OnClickAds() {
    if (RewardAdManager* ads = rewardAdManager.get()) ads->ShowRewardAd();
}

// --- settings ----------------------------------------------------------------------------------------------

void gamemenu::OnChangeSound() {
    // An on toggle means muted, so value true saves 0 and false saves 1.
    user.SetSound(soundToggle && !soundToggle->value ? 1 : 0);
    LoadButtonSound();
}

void gamemenu::OnChangeMusic() {
    if (musicToggle && musicToggle->value) {
        if (GameObject* bgm = bgm_obj.get()) bgm->setActive(false);
        user.SetMusic(0);
        return;
    }
    user.SetMusic(1);
    if (GameObject* bgm = bgm_obj.get()) {
        bgm->setActive(true);
        if (auto* music = bgm->getComponent<AudioSource>()) {
            music->setVolume(user.LoadMusicVolume());
            // Activating the object may already have started the track; the check keeps it from
            // starting over.
            if (!music->isPlaying()) music->Play();
        }
    }
}

void gamemenu::OnChangeMusicVolume() {
    if (Slider* s = musicSlider.get()) user.SetMusicVolume(s->value);
    // The volume is read back from the record, so the music plays at what was saved, even when
    // there is no slider.
    if (GameObject* bgm = bgm_obj.get())
        if (auto* music = bgm->getComponent<AudioSource>()) music->setVolume(user.LoadMusicVolume());
}

void gamemenu::OnChangeSoundVolume() {
    if (Slider* s = soundSlider.get()) user.SetSoundVolume(s->value);
    LoadButtonSound();
}

// --- rewards -----------------------------------------------------------------------------------------------

void gamemenu::SendReward() {
    // Adds with saturation, so a very large saved total cannot overflow into a negative number of
    // lives.
    const int lives = addSaturating(user.LoadTotalLife(), 3);
    user.SetTotalLife(lives);
    if (Label* lb = lifeLb.get()) lb->setText(std::to_string(lives));
    if (user.LoadSound())
        if (AudioSystem* audio = AudioSystem::current(); audio && snd_life.clip)
            audio->mixer().playOneShot(snd_life.clip, user.LoadSoundVolume());
}

// Storing a number other than 0 is what ends the wait in CheckChoiceLife, where 0 stands for no
// choice yet.
void gamemenu::ChoiceLife(int choice_number) {
    choiceNumber = choice_number;
}

void gamemenu::SetMenuButtons(bool enabled) {
    for (const Ref<Button>* b : {&optionsBtn, &leaderboardsBtn, &startBtn, &backBtn1, &adsBtn, &inappBtn})
        if (Button* button = b->get()) button->isEnabled = enabled;
}

// Opens the choice panel, waits frame by frame for ChoiceLife to store a number, then grants that
// many lives and plays the bonus animation. With 5 lives and a choice of 3 the record becomes 8
// and the labels read "3UP" and "YOU RECEIVED LIFE +3".
Sequence gamemenu::CheckChoiceLife() {
    GameObject* panel = choiceLifePanel.get();
    // A second start while the panel is up would wait for the same press and grant the lives twice.
    if (!panel || panel->activeSelf()) co_return;
    panel->setActive(true);
    // The menu's buttons stay off until the sequence is nearly done, so the player cannot start a
    // level halfway through the grant.
    SetMenuButtons(false);
    while (choiceNumber == 0) co_await nextFrame();

    const int lives = addSaturating(user.LoadTotalLife(), choiceNumber);
    // Saved before the animation, so leaving during the three seconds that follow does not lose
    // the lives.
    user.SetTotalLife(lives);
    if (Label* lb = lifeLb.get()) lb->setText(std::to_string(lives));
    if (Label* lb = bonusLifeLb.get()) lb->setText(std::to_string(choiceNumber) + "UP");
    if (Label* lb = rewardLb.get()) lb->setText("YOU RECEIVED LIFE +" + std::to_string(choiceNumber));
    for (TweenPosition* t : tween_pos) t->setEnabled(true);
    co_await wait(3);

    for (TweenPosition* t : tween_pos) {
        t->setEnabled(false);
        // A reset moves the sign to the start of its tween. The saved position is written after
        // the loop so that it has the last word.
        t->ResetToBeginning();
    }
    if (GameObject* b = bonusLife.get()) b->transform().setPosition(bonus_pos);
    // Fetched again instead of using `panel`, because the object may have gone during the frames
    // that were waited.
    if (GameObject* p = choiceLifePanel.get()) p->setActive(false);
    co_await wait(0.5f);

    SetMenuButtons(true);
    if (GameObject* r = rewardUI.get()) Tween::MoveTo(*r, {0, -0.87f * kMenuUnit, 0}, 2);
    startSequence("MoveBack");
    // Cleared at the end so that the next run waits for a new choice; a number left here would be
    // granted at once.
    choiceNumber = 0;
}

Sequence gamemenu::MoveBack() {
    // Waits for the two-second slide started in CheckChoiceLife, so the reward message arrives in
    // place before it is moved off again.
    co_await wait(2);
    if (GameObject* r = rewardUI.get()) MovePanel(*r, 0, -1.3f, 2);
}

}  // namespace hl
