// The stage manager's table, its set-up, the ready sequence, the countdown and the coin watcher.

#include <algorithm>

#include "frame/events.h"
#include "frame/world.h"
#include "game/SoundManager.h"
#include "game/messages.h"
#include "game/sound_effects.h"
#include "game/tags.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_play_sound.h"
#include "platform/ui/ui_touch_area.h"
#include "stage/manager.h"
#include "stage/stage_rules.h"

namespace hl {
namespace {

constexpr Color kYellow{1, 1, 0, 1};

}  // namespace

// The strings registered here are the names used at run time: startSequence and stopSequence take
// them for the timed sequences, and bindButtons hands the OnClick names to the buttons. Changing a
// string here means changing those callers too. Working state such as currentTime is not
// registered.
void manager::describe(ClassBuilder<manager>& c) {
    c.name("manager");
    c.field("player", &manager::player);
    c.field("startTime", &manager::startTime);
    c.field("snd_count", &manager::snd_count);
    c.field("snd_button", &manager::snd_button);
    c.field("snd_firework", &manager::snd_firework);
    c.field("timeIcon", &manager::timeIcon);
    c.field("timeLb2", &manager::timeLb2);
    c.field("moneyLb2", &manager::moneyLb2);
    c.field("lifeLb2", &manager::lifeLb2);
    c.field("levelLb", &manager::levelLb);
    c.field("loading_text", &manager::loading_text);
    c.field("loadingPanel", &manager::loadingPanel);
    c.field("loadingObj", &manager::loadingObj);
    c.field("readyObj", &manager::readyObj);
    c.field("bottomRight", &manager::bottomRight);
    c.field("bottomLeft", &manager::bottomLeft);
    c.field("topLeft", &manager::topLeft);
    c.field("pause_obj", &manager::pause_obj);
    c.field("left_obj", &manager::left_obj);
    c.field("right_obj", &manager::right_obj);
    c.field("jump_obj", &manager::jump_obj);
    c.field("top_left_obj", &manager::top_left_obj);
    c.field("left_y", &manager::left_y);
    c.field("right_y", &manager::right_y);
    c.field("jump_y", &manager::jump_y);
    c.field("top_left_y", &manager::top_left_y);
    c.field("top_right_y", &manager::top_right_y);
    c.field("lifeObj", &manager::lifeObj);
    c.field("pausePanel", &manager::pausePanel);
    c.field("stageclearPanel", &manager::stageclearPanel);
    c.field("gameoverPanel", &manager::gameoverPanel);
    c.field("cerimoni", &manager::cerimoni);
    c.field("firework", &manager::firework);
    c.field("totalTimeLb", &manager::totalTimeLb);
    c.field("levelTimeLb", &manager::levelTimeLb);
    c.field("pauseBtn1", &manager::pauseBtn1);
    c.field("homeBtn1", &manager::homeBtn1);
    c.field("homeBtn2", &manager::homeBtn2);
    c.field("homeBtn3", &manager::homeBtn3);
    c.field("nextBtn", &manager::nextBtn);
    c.field("restartBtn1", &manager::restartBtn1);
    c.field("restartBtn3", &manager::restartBtn3);
    c.field("resumeBtn", &manager::resumeBtn);
    c.field("blackScreen", &manager::blackScreen);
    c.field("camera2d", &manager::camera2d);
    c.field("hudLevelLb", &manager::hudLevelLb);
    c.field("hudLifeLb", &manager::hudLifeLb);
    c.field("livesLeftLb", &manager::livesLeftLb);
    c.field("pauseSoonBtn", &manager::pauseSoonBtn);
    c.field("pauseSoonObj", &manager::pauseSoonObj);
    c.field("splitLb", &manager::splitLb);
    c.field("assistMarkLb", &manager::assistMarkLb);
    c.field("speedRunTimer", &manager::speedRunTimer);

    c.method("ReadyGame", &manager::ReadyGame);
    c.method("DOCountdown", &manager::DOCountdown);
    c.method("CheckMoney", &manager::CheckMoney);
    c.method(msg::CheckChoiceLife, &manager::CheckChoiceLife);
    c.method("StageClear", &manager::StageClear);
    c.method("StageAllClear", &manager::StageAllClear);
    c.method(msg::GameOver, &manager::GameOver);
    c.method(msg::SendGameOver, &manager::SendGameOver);
    c.method("OnClickPause", &manager::OnClickPause);
    c.method("OnClickResume", &manager::OnClickResume);
    c.method("OnClickHome", &manager::OnClickHome);
    c.method("OnClickRestart", &manager::OnClickRestart);
    c.method("OnClickNext", &manager::OnClickNext);
    c.method("OnClickPauseSoon", &manager::OnClickPauseSoon);
}

AudioSource* manager::musicSource() const {
    return gameObject().getComponent<AudioSource>();
}

// The HUD groups and the pause button stay hidden until ReadyGame switches them on. The labels
// read the record directly, because the working copies are filled later, in onStart.
void manager::onCreate() {
    setActive(bottomRight, false);
    setActive(bottomLeft, false);
    setActive(topLeft, false);
    setActive(pause_obj, false);
    setActive(speedRunTimer, speedRun_.TimerShown());

    totalMoney = 0;
    // The flag is static and can still hold the last level's value; it stays off until ReadyGame
    // loads the player's setting.
    isSound = false;

    const int lives = user.LoadTotalLife();
    const std::string worldText = std::to_string(user.LoadCurrentWorld());
    const std::string levelText = std::to_string(user.LoadCurrentLevel());
    if (levelLb) levelLb->setText("LEVEL  " + worldText + " - " + levelText);
    if (hudLevelLb) hudLevelLb->setText("WORLD " + worldText + "-" + levelText);
    if (lifeLb2) lifeLb2->setText(std::to_string(lives));
    if (hudLifeLb) hudLifeLb->setText(std::to_string(lives));
    if (loading_text) {
        // A value moves the text left by that amount; without one it stays where the scene put it.
        if (const auto shift = LifeTextShift(lives)) {
            const Vec3 at = loading_text->transform().position();
            loading_text->transform().setPosition({at.x - *shift, at.y, 0});
        }
    }
    if (moneyLb2) moneyLb2->setText(std::to_string(user.LoadCurrentMoney()));
}

// While the level runs the end is the current game time; once levelEndedAt_ is stamped the result
// stands still. Started at 12.0 and ended at 47.5, it gives 35.5, however much later an end
// sequence asks.
double manager::levelSeconds() const {
    if (!running_) return 0;
    const double end = levelEndedAt_ >= 0 ? levelEndedAt_ : world().time().time;
    return std::max(0.0, end - levelStartedAt_);
}

void manager::onStart() {
    // The slower game's assist slows the level's own time; the ready and end panels keep theirs.
    assists_ = speedRun_.LoadAssists();
    // Full speed gives 0.85, and a speed of 0.5 would give 0.425. ReadyGame and OnClickResume both
    // apply this value, so it must be set before either runs.
    scaleTime = 0.85f * assists_.speed();
    world().time().targetFrameRate = 60;
    const int enemy = Layers::nameToLayer(tag::ENEMY);
    // Ignoring the layer against itself lets enemies pass through one another.
    Physics2D::IgnoreLayerCollision(enemy, enemy);

    bindButtons();

    // From here on the level works on these copies. CheckMoney and the end sequences change them
    // and write them back to the record.
    user_current_world = user.LoadCurrentWorld();
    user_current_level = user.LoadCurrentLevel();
    user_current_money = user.LoadCurrentMoney();
    user_total_life = user.LoadTotalLife();
    user_total_time = user.LoadTotalTime();
    // BeginLevel takes the saved total time and the assists, so both are loaded above. The clock
    // value kept next is the base to which gameSeconds adds this attempt.
    speedRun_.BeginLevel(user_total_time, assists_);
    runClockAtStart_ = speedRun_.RunClock();

    const int music = user.LoadMusicNumber();
    snd_bgm = ClipNamed("snd_music" + std::to_string(music));
    // The tracks rotate from 1 to 8 with each level start: 3 plays now and 4 is saved for the next
    // start, while 8 or more saves 1.
    user.SetMusicNumber(music < 8 ? music + 1 : 1);

    snd_clear = ClipNamed("snd_levelclear");
    snd_gameover = ClipNamed("snd_gameover");
    snd_life = ClipNamed("snd_life");

    isMusic = user.LoadMusic();
    sfxVolume = user.LoadSoundVolume();
    // The setting is read from the record here because isSound is still false at this point.
    setClickSounds(user.LoadSound(), user.LoadSoundVolume());

    // The player stays inactive until ReadyGame sends the matching Activate.
    if (player) world().sendMessage(*player, msg::UnActivate);
    currentMoney = user.LoadCurrentMoney();

    world().time().timeScale = 1;
    startSequence("ReadyGame");
}

// The volume is written only when switching on, so switching off leaves each component's old
// volume in place. Unset buttons are skipped.
void manager::setClickSounds(bool on, float volume) {
    for (const Ref<Button>& b :
         {pauseBtn1, homeBtn1, homeBtn2, homeBtn3, restartBtn1, restartBtn3, nextBtn, resumeBtn}) {
        if (!b) continue;
        for (UIPlaySound* s : b->gameObject().getComponents<UIPlaySound>()) {
            s->setEnabled(on);
            if (on) s->volume = volume;
        }
    }
}

// Only the input is switched, not the objects: after a clear the controls must still be visible
// while they slide away.
void manager::setTouchAreas(bool on) {
    for (const Ref<GameObject>& go : {left_obj, right_obj, jump_obj, pause_obj}) {
        if (!go) continue;
        for (UITouchArea* area : go->getComponents<UITouchArea>()) area->setEnabled(on);
    }
}

// The pause button is not part of these groups, so callers that show or hide the whole HUD switch
// pause_obj themselves.
void manager::setGroups(bool on) {
    setActive(bottomRight, on);
    setActive(bottomLeft, on);
    setActive(topLeft, on);
}

// Does nothing without a SoundManager. isSound is not checked here; a caller that depends on it
// has to test it first.
void manager::playSfx(const AudioClipRef& clip) {
    if (SoundManager::instance) SoundManager::instance->RandomizeSfx(ResolveClip(clip));
}

void manager::playAtManager(const AudioClipRef& clip) {
    // A 2D level has no listener position to pan by: a clip "at the manager" is a plain one-shot.
    const ClipPtr c = ResolveClip(clip);
    if (!c) return;
    if (AudioSystem* audio = world().subsystem<AudioSystem>()) audio->mixer().playOneShot(c, sfxVolume);
}

// Takes 2.5 s of waiting: loadingObj goes after 2 s, readyObj and the whole panel 0.5 s later.
// Everything after the last wait happens in one go, so no other sequence sees a half-started
// level.
Sequence manager::ReadyGame() {
    totalMoney = 0;
    co_await wait(2.0f);
    setActive(loadingObj, false);
    co_await wait(0.5f);
    setActive(readyObj, false);
    setActive(loadingPanel, false);
    world().time().timeScale = scaleTime;

    if (isMusic) {
        if (AudioSource* music = musicSource()) {
            music->setVolume(user.LoadMusicVolume());
            music->setClip(ResolveClip(snd_bgm));
            music->Play();
        }
    }

    setGroups(true);
    setActive(pause_obj, true);
    setTouchAreas(true);
    isSound = user.LoadSound();

    if (player) world().sendMessage(*player, msg::Activate);
    state = STATE::INGAME;
    // From here playing() is true and the focus pause may act. The start time is stamped in the
    // same step, since levelSeconds measures from it as soon as running_ is set.
    running_ = true;
    levelStartedAt_ = world().time().time;
    GameEvents::emit("level started", world().sceneName());

    startSequence("DOCountdown");
    startSequence("CheckMoney");
    // This has to come last: OnClickPause hides the groups, pauses the music and sets the time
    // scale to 0, and the steps above would undo all of that.
    if (pauseSoon_) OnClickPause();
}

// The second is counted at the start of a pass. With a startTime of 150 the label shows 149 at
// once, and pass 150, due 149 s after the first, reaches 0.
Sequence manager::DOCountdown() {
    // Each wait is measured from when the pass was due, not from when the frame woke it, so the late
    // wake-ups of 150 passes (up to a frame each) do not add up to a second of extra play.
    double due = world().time().time;
    for (;;) {
        currentTime += 1;
        if (assists_.noCountdown) {
            // The clock does not run out: it counts the level's time up instead, with no warning to give.
            timeRemaining = startTime;
            if (timeLb2) {
                timeLb2->color = kYellow;
                timeLb2->setText(FormatGrouped(currentTime));
            }
            due += 1.0;
            co_await wait(float(due - world().time().time));
            continue;
        }
        timeRemaining = startTime - currentTime;
        // With a startTime of 150 the warning begins at pass 141, when 9 are left, and sounds on
        // each pass down to and including 0.
        if (timeRemaining < 10) {
            if (isSound) playAtManager(snd_count);
            if (timeIcon) Tween::ShakeScale(*timeIcon, {0.001f, 0.001f, 0}, 0.001f);
        } else if (timeLb2) {
            timeLb2->color = kYellow;
        }
        // A fractional startTime can step past zero: 150.5 leaves -0.5 at pass 151, which is shown
        // as 0.
        if (timeLb2) timeLb2->setText(FormatGrouped(std::max(timeRemaining, 0.0f)));

        if (timeRemaining <= 0) {
            // GameOver compares timeRemaining with exactly 0 to learn that the time is up, so a
            // negative rest must be levelled here.
            timeRemaining = 0;
            // The level's time as played ends with the clock, not 2 s later with the game over.
            if (levelEndedAt_ < 0) levelEndedAt_ = world().time().time;
            if (player) world().sendMessage(*player, msg::TimeOutCharacter);
            // A clear or a game over that begins during this wait stops the sequence by name, so
            // the time-out does not start a second ending.
            co_await wait(2.0f);
            startSequence(msg::GameOver);
            stopSequence("DOCountdown");
            co_return;
        }
        // A pass due at 10.0 that woke at 10.02 makes the next one due at 11.0 and waits only 0.98
        // s.
        due += 1.0;
        co_await wait(float(due - world().time().time));
    }
}

// Polls two static flags every 0.1 s and clears each after handling it, so the labels can lag an
// event by about that long. Both end sequences stop it by name.
Sequence manager::CheckMoney() {
    for (;;) {
        if (increaseLife) {
            setActive(lifeObj, true);
            if (isSound) playSfx(snd_life);
            user_total_life = addSaturating(user_total_life, 1);
            // The life is saved at once, so it is kept even if the player leaves through the pause
            // panel before the level ends.
            user.SetTotalLife(user_total_life);
            if (hudLifeLb) hudLifeLb->setText(std::to_string(user_total_life));
            increaseLife = false;
            GameEvents::emit("extra life", std::to_string(user_total_life));
        }
        if (increaseMoney) {
            // The label takes the running total, not an increment, so several coins between two
            // polls still show the right count.
            if (moneyLb2) moneyLb2->setText(std::to_string(currentMoney));
            increaseMoney = false;
            GameEvents::emit("coins", std::to_string(currentMoney));
        }
        co_await wait(0.1f);
    }
}

}  // namespace hl
