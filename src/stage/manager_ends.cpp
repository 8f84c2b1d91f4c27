// The three ends of a level: the stage clear, the all clear after world 8 level 10, and the game over.

#include "frame/events.h"
#include "frame/log.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/pause_broadcast.h"
#include "game/scene_names.h"
#include "game/tags.h"
#include "platform/render/camera.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_system.h"
#include "stage/leaderboards.h"
#include "stage/manager.h"
#include "stage/speed_run_text.h"
#include "stage/best_runs.h"
#include "stage/run_recorder.h"
#include "stage/run_watch.h"
#include "stage/stage_rules.h"

namespace hl {
namespace {

std::vector<Ref<GameObject>> tagged(World& w, std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* go : w.findWithTag(tag)) out.emplace_back(go);
    return out;
}

/// Slides a control out of view from its resting height (relative to its anchored group) over 0.5 s.
void slideTo(const Ref<GameObject>& go, float height) {
    if (!go) return;
    const Vec3 at = go->transform().localPosition();
    TweenOptions options;
    options.local = true;
    Tween::MoveTo(*go, {at.x, height, 0}, 0.5f, options);
}

}  // namespace

void manager::silenceMusic(const AudioClipRef& clip) {
    AudioSource* music = musicSource();
    if (isMusic || isSound) {
        if (music) {
            if (isMusic) music->setVolume(user.LoadMusicVolume());
            if (isSound) music->setVolume(sfxVolume);
            music->setLoop(false);
            music->Pause();
        }
        playSfx(clip);
    } else if (music) {
        music->Pause();
    }
}

Sequence manager::CheckChoiceLife() {
    // The flag sends this on every entry; each clear advances the saved level, so only the first counts, and
    // none once a game over has begun.
    if (ended_) co_return;
    ended_ = true;
    if (levelEndedAt_ < 0) levelEndedAt_ = world().time().time;
    KeepClearedRun(world(), currentTime);

    world().time().timeScale = 1;
    stopSequence("DOCountdown");
    stopSequence("CheckMoney");
    silenceMusic(snd_clear);
    setTouchAreas(false);

    slideTo(left_obj, left_y - 5);
    slideTo(right_obj, right_y - 5);
    slideTo(jump_obj, jump_y - 5);
    slideTo(pause_obj, top_right_y + 5);
    slideTo(top_left_obj, top_left_y + 5);

    Vec3 cam{};
    if (Camera* main = Camera::main(world())) cam = main->transform().position();
    const Quat rot = transform().rotation();
    if (cerimoni) world().instantiate(*cerimoni, {cam.x, cam.y + 0.5f, 0}, rot);
    if (firework) {
        world().instantiate(*firework, {cam.x - 1.2f, cam.y - 0.2f, 0}, rot);
        world().instantiate(*firework, {cam.x + 1.2f, cam.y - 0.2f, 0}, rot);
    }
    if (isSound) playAtManager(snd_firework);

    if (run_watch::watching()) {
        // A watched run shows its clear and leaves the record, the boards and the next level alone; its bar
        // offers the way on.
        GameEvents::emit("watched run clear", world().sceneName() + " in " + FormatLevelTime(currentTime));
        co_return;
    }
    startSequence(IsLastLevel(user_current_world, user_current_level) ? "StageAllClear" : "StageClear");
    co_await nextFrame();
}

float manager::recordClearSplit() {
    speedRun_.AddLevelTime(float(levelSeconds()));
    const float split = speedRun_.RecordSplit(user_current_world, user_current_level);
    const bool shown = speedRun_.TimerShown();
    if (Label* lb = splitLb.get()) {
        lb->gameObject().setActive(shown);
        const auto index = SplitIndex(user_current_world, user_current_level);
        const std::optional<float> best = index ? speedRun_.BestSplits()[size_t(*index)] : std::nullopt;
        if (best) {
            lb->setText("SPLIT " + FormatTimer(split) + "  " + FormatSplitDiff(double(split) - *best));
            lb->color = SplitDiffColor(double(split) - *best);
        } else {
            lb->setText("SPLIT " + FormatTimer(split));
            lb->color = kSplitAhead;
        }
    }
    if (Label* mark = assistMarkLb.get()) mark->gameObject().setActive(speedRun_.RunAssisted());
    return split;
}

Sequence manager::StageClear() {
    Log::line("Clear");
    world().time().timeScale = 1;
    if (stageclearPanel) stageclearPanel->setActive(true);
    // A player on keys or a pad goes on with one press: the focus starts on NEXT, not on HOME.
    if (UISystem* ui = UISystem::of(world()); ui && nextBtn) ui->focus().set(nextBtn.get());

    const int coins = addSaturating(totalMoney, user.LoadTotalMoney());
    user_total_time += currentTime;
    user_current_money = currentMoney;
    user.SetCurrentMoney(user_current_money);
    user.SetTotalLife(user_total_life);
    user.SetTotalTime(user_total_time);
    user.SetTotalMoney(coins);

    if (Leaderboards::signedIn()) {
        Leaderboards::Report(coins, leaderboard::leaderboard_coin);
        Leaderboards::Report(user_total_life, leaderboard::leaderboard_life);
    }

    if (totalTimeLb) totalTimeLb->setText(FormatTotalTime(user_total_time));
    if (levelTimeLb) levelTimeLb->setText(FormatLevelTime(currentTime));
    recordClearSplit();

    const LevelStep next = NextLevel(user_current_world, user_current_level);
    user_current_world = next.world;
    user_current_level = next.level;
    user.SetCurrentWorld(user_current_world);
    user.SetCurrentLevel(user_current_level);
    GameEvents::emit("stage clear", world().sceneName() + " in " + FormatLevelTime(currentTime));

    co_await wait(1.0f);
}

Sequence manager::StageAllClear() {
    world().time().timeScale = 1;
    isSound = false;

    user.SetTotalMoney(addSaturating(totalMoney, user.LoadTotalMoney()));
    user_total_time += currentTime;
    user_current_money = currentMoney;
    user.SetCurrentMoney(user_current_money);
    user.SetTotalLife(user_total_life);
    user.SetTotalTime(0);
    user.SetCurrentWorld(1);
    user.SetCurrentLevel(1);
    user.SetClearTime(user_total_time);

    const int lives = user.LoadTotalLife();
    recordClearSplit();
    // The record is the fastest run: a slower one leaves it standing (0 means no run has cleared yet), and a
    // run made with an assist never stands above one made without.
    const auto best =
        NewBestTime(user.LoadBestTime(), speedRun_.BestAssisted(), user_total_time, speedRun_.RunAssisted());
    speedRun_.RecordAllClear(best.has_value());
    if (best) {
        user.SetBestTime(*best);
        // The board takes the time with the runs of this attempt, which it plays again before it believes it.
        if (Leaderboards::signedIn()) Leaderboards::ReportSpeedRun((long long)(*best), AttemptRunFiles());
    }
    if (Leaderboards::signedIn()) {
        Leaderboards::Report(totalMoney, leaderboard::leaderboard_coin);
        Leaderboards::Report(lives, leaderboard::leaderboard_life);
    }
    GameEvents::emit("all clear", FormatTotalTime(user_total_time));

    co_await wait(5.0f);
    Tween::FadeOut(world(), 0.5f);
    co_await wait(0.5f);
    co_await world().loadSceneAsync(scene::Ending);
}

void manager::SendGameOver() {
    startSequence(msg::GameOver);
}

Sequence manager::GameOver() {
    world().time().timeScale = 1;
    stopSequence("DOCountdown");
    stopSequence("CheckMoney");
    // A level plays its game over once, and none at all once the runner has reached the flag: the clear has
    // charged nothing and saved the next level, and a hazard that catches the runner afterwards must not undo it.
    if (isPlayed || ended_) co_return;
    isPlayed = true;
    ended_ = true;
    if (levelEndedAt_ < 0) levelEndedAt_ = world().time().time;

    silenceMusic(snd_gameover);

    user_total_life -= 1;
    // A count already at 0 or below (an old or tampered record) ends the run too.
    const bool lastLife = NoLifeLeft(user_total_life);
    if (lastLife) {
        user_total_life = 0;
        user.SetTotalLife(10);
        user.SetCurrentMoney(0);
        user.SetCurrentLevel(1);
        user.SetCurrentWorld(1);
        user.SetTotalTime(0);
    } else {
        user_total_time += currentTime;
        speedRun_.AddLevelTime(float(levelSeconds()));
        user_current_money = currentMoney;
        user.SetCurrentMoney(user_current_money);
        user.SetTotalLife(user_total_life);
        user.SetTotalTime(user_total_time);
    }

    const int coins = addSaturating(totalMoney, user.LoadTotalMoney());
    user.SetTotalMoney(coins);
    if (Leaderboards::signedIn()) {
        Leaderboards::Report(coins, leaderboard::leaderboard_coin);
        Leaderboards::Report(user_total_life, leaderboard::leaderboard_life);
    }
    GameEvents::emit(lastLife ? "game over" : "life lost", std::to_string(user_total_life));

    enemy_objects = tagged(world(), tag::ENEMY);
    object_objects = tagged(world(), tag::OBJECT);
    bullet_objects = tagged(world(), tag::BULLET);
    create_objects = tagged(world(), tag::CREATE);
    PauseBroadcast(world());

    setTouchAreas(false);
    setActive(bottomLeft, false);
    setActive(topLeft, false);
    setActive(bottomRight, false);
    setActive(pause_obj, false);

    // The panel waits until the player has left the view: fallen below 0, or stood timed out.
    while (!isPaused) {
        const bool gone = !player || player->transform().position().y < 0;
        if (gone || timeRemaining == 0) isPaused = true;
        co_await nextFrame();
    }
    isSound = false;

    if (!lastLife) {
        if (livesLeftLb)
            livesLeftLb->setText(std::to_string(user_total_life) +
                                 (user_total_life == 1 ? " LIFE LEFT" : " LIVES LEFT"));
        if (gameoverPanel) gameoverPanel->setActive(true);
        co_await wait(3.0f);
        allAudioSources.clear();
        for (GameObject* go : world().allObjects()) {
            if (!go->activeInHierarchy()) continue;
            for (AudioSource* src : go->getComponents<AudioSource>()) {
                src->Stop();
                allAudioSources.emplace_back(src);
            }
        }
        state = STATE::END;
    } else {
        co_await wait(3.0f);
        co_await world().loadSceneAsync(scene::GameOver);
    }
}

}  // namespace hl
